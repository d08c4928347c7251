/*
 * Derives one digit from the 8-position nosso número and uses it in the free field and on the
 * slip. The bar code identifies the account, while the printed line shows the beneficiary code.
 */
#include "kxCob422.h"

TkxBanco422::TkxBanco422() : TkxRegraBancoBase("422", "Banco Safra", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco422::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    // Bank 237 applies this same formula when 422 is its correspondent, so the two must change
    // together.
    return Modulo11Digito(F(ATitulo.NossoNumero, 8), 9, false);
}

QString TkxBanco422::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The account number is followed by the beneficiary code's digit, not the account's. Widths
    // are 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25.
    return QLatin1Char('7') + F(conta.CodigoAgencia, 5) + F(conta.NumeroConta, 8)
        + F(Cedente(ATitulo).DigitoCodigoCedente, 1) + F(ATitulo.NossoNumero, 8)
        + F(CalcularDigitoNossoNumero(ATitulo), 1) + QLatin1Char('2');
}

void TkxBanco422::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 5) + QLatin1Char('/') + F(cedente.CodigoCedente, 8)
        + QLatin1Char('-') + F(cedente.DigitoCodigoCedente, 1);
    ANossoNumero = F(ATitulo.NossoNumero, 8) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
