#pragma once

#include <QByteArrayView>
#include <QString>

#include <compare>
#include <optional>
#include <utility>

namespace zorva::productimport {

// An exact decimal number: units × 10^-scale. Weights, tares and quantities
// of the supplier files are written in grams or thousandths; keeping them
// exact lets "053500" × 0.001 be 53.5 and not a neighbour of it, and lets the
// zero tests of the layouts compare values instead of rounded doubles.
class Decimal
{
public:
    constexpr Decimal() = default;
    Decimal(qint64 units, int scale = 0);

    // Parses a number in the Brazilian format: an optional sign, digits and
    // an optional decimal comma with more digits ("21,358", "053500", "-1").
    // No blanks, no thousands separators; at most 18 digits in all. The
    // text in UTF-16 or in UTF-8 (a supplier file's line as read).
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(QByteArrayView text);

    // The value × 10^-places (× 0.001 is milesimos(): places 3).
    Decimal shifted(int places) const;
    Decimal milesimos() const { return shifted(3); }

    bool isZero() const { return m_units == 0; }
    double toDouble() const;
    // The value as units × 10^-scale with units below 2^53 either way and a
    // scale of 0 to 22 (what toDouble() divides exactly); nothing otherwise.
    std::optional<std::pair<qint64, int>> unidades() const;
    // Plain text with a decimal point and no trailing zeros ("53.5", "0", "-2").
    QString toString() const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b);
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

private:
    using Units = __int128;
    Decimal(Units units, int scale, bool);
    template<typename Texto>
    static std::optional<Decimal> parseTexto(Texto text);
    static void align(const Decimal &a, const Decimal &b, Units &ua, Units &ub, int &scale);

    Units m_units = 0;
    int m_scale = 0;
};

} // namespace zorva::productimport
