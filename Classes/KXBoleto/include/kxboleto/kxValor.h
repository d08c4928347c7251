#pragma once
// Amounts of the bank-slip family: an exact count of ten-thousandths of the
// currency unit (four decimal places), never a floating value. Arithmetic
// whose result leaves that range (about ±922 trillion) raises EkxCobranca
// instead of wrapping.

#include <QtGlobal>
#include <QtNumeric>

#include <compare>

class TkxValor
{
public:
    static constexpr qint64 Escala = 10000;

    constexpr TkxValor() = default;

    static constexpr TkxValor DeDezMilesimos(qint64 AValor) { return TkxValor(AValor); }
    static TkxValor DeCentavos(qint64 ACentavos)
    {
        qint64 r = 0;
        if (qMulOverflow(ACentavos, qint64(100), &r))
            ForaDoLimite();
        return TkxValor(r);
    }

    constexpr qint64 DezMilesimos() const { return FValor; }
    // Whole cents, the fraction of a cent rounded half away from zero. The
    // rounding never leaves the 64-bit range, so callers can check the
    // range on the result.
    constexpr qint64 CentavosArredondados() const
    {
        const qint64 centavos = FValor / 100;
        const qint64 resto = FValor % 100;
        return resto >= 50 ? centavos + 1 : resto <= -50 ? centavos - 1 : centavos;
    }

    constexpr auto operator<=>(const TkxValor &) const = default;
    TkxValor operator+(TkxValor AOutro) const
    {
        qint64 r = 0;
        if (qAddOverflow(FValor, AOutro.FValor, &r))
            ForaDoLimite();
        return TkxValor(r);
    }
    TkxValor operator-(TkxValor AOutro) const
    {
        qint64 r = 0;
        if (qSubOverflow(FValor, AOutro.FValor, &r))
            ForaDoLimite();
        return TkxValor(r);
    }

private:
    [[noreturn]] static void ForaDoLimite();

    constexpr explicit TkxValor(qint64 AValor) : FValor(AValor) {}
    qint64 FValor = 0;
};
