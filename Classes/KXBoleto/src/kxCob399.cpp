/*
 * Splits its rules by whether the title is registered: digit, free field and slip text each test
 * CobrancaRegistrada. Registered titles use a 10-position number and the account; unregistered
 * ones use the beneficiary code and the Julian date.
 */
#include "kxCob399.h"

namespace {

bool Registrada(const TkxTitulo &ATitulo)
{
    return ATitulo.CobrancaRegistrada != 0;
}

// Correspondent 637 with a one-character account digit: a six-digit account
// followed by that digit.
bool ContaSeisDigitos(const TkxContaBancaria &AConta)
{
    // The size test matters because the digit is then appended as stored: 6 + 1 positions equal
    // the 5 + 2 of the other form, so the free field keeps its length.
    return AConta.BancoCorrespondente == QLatin1String("637") && AConta.DigitoConta.size() == 1;
}

} // namespace

TkxBanco399::TkxBanco399() : TkxRegraBancoBase("399", "HSBC", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco399::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    if (Registrada(ATitulo))
        return Modulo11(F(ATitulo.NossoNumero, 10), 7, false);
    return Modulo11(ATitulo.NossoNumero, 9, false);
}

QString TkxBanco399::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    if (!Registrada(ATitulo)) {
        // The unregistered nosso número carries three characters beyond the number.
        const QString &nn = ATitulo.NossoNumero;
        // A 10-character number passes on its first 7. The lower bound of 0 is needed because
        // left() returns the whole string for a negative count. Widths are 7 + 13 + 4 + 1 = 25.
        return F(Cedente(ATitulo).CodigoCedente, 7) + F(nn.left(qMax<qsizetype>(0, nn.size() - 3)), 13)
            + F(ATitulo.DataJuliana, 4) + QLatin1Char('2');
    }
    const QString nn = F(ATitulo.NossoNumero, 10);
    // The empty separator gives the account as 7 unbroken positions; the slip passes a dash
    // instead.
    return nn + Modulo11(nn, 7, false) + F(conta.CodigoAgencia, 4) + ContaImpressa(conta, QString())
        + QStringLiteral("001");
}

QString TkxBanco399::ContaImpressa(const TkxContaBancaria &AConta, const QString &ASeparador)
{
    if (ContaSeisDigitos(AConta))
        return F(AConta.NumeroConta, 6) + ASeparador + AConta.DigitoConta;
    return F(AConta.NumeroConta, 5) + ASeparador + F(AConta.DigitoConta, 2);
}

void TkxBanco399::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    AEspecieDocumento.clear();
    // Past this point the value is exactly 1. On the early return the other outputs keep what the
    // caller put in them, and ACarteira is left untouched in both cases.
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    const TkxContaBancaria &conta = Conta(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + ContaImpressa(conta, QStringLiteral("-"));
    ANossoNumero = F(ATitulo.NossoNumero, 10) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    AUsoBanco = kxAparar(conta.UsoBanco);
}
