/*
 * Derives the check digit, the free field of the barcode and the printed texts of a slip from one
 * title. The length of the agreement code decides the width of the nosso número, and all three
 * take that width from LarguraNossoNumero, so that the digit printed belongs to the number
 * printed.
 */
#include "kxCob001.h"

namespace {

// A seven-character agreement gives the nosso número 17 digits, any other 11.
int LarguraNossoNumero(const TkxCedente &ACedente)
{
    return ACedente.CodigoConvenio.size() == 7 ? 17 : 11;
}

} // namespace

TkxBanco001::TkxBanco001() : TkxRegraBancoBase("001", "Banco do Brasil SA", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco001::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, LarguraNossoNumero(Cedente(ATitulo))), 9, false);
}

QString TkxBanco001::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxCedente &cedente = Cedente(ATitulo);
    // Both forms fill the 25 positions of the free field: 6 + 17 + 2 here, with no branch or
    // beneficiary code, and 11 + 4 + 8 + 2 below.
    if (LarguraNossoNumero(cedente) == 17)
        return QStringLiteral("000000") + F(ATitulo.NossoNumero, 17) + F(ATitulo.Carteira, 2);
    return F(ATitulo.NossoNumero, 11) + F(Conta(ATitulo).CodigoAgencia, 4) + F(cedente.CodigoCedente, 8)
        + F(ATitulo.Carteira, 2);
}

void TkxBanco001::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('-') + conta.DigitoAgencia + QLatin1Char('/')
        + F(cedente.CodigoCedente, 8) + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero, LarguraNossoNumero(cedente));
    // The check digit is added only when the account has ImprimirDigitoBoleto at 1.
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
