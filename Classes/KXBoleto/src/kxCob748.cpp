/*
 * Builds bank 748's digit, free field and slip boxes around a five-digit beneficiary code that can
 * fall back to the account number. The nosso-número digit goes into the free field, which then
 * gets a second digit of its own.
 */
#include "kxCob748.h"

TkxBanco748::TkxBanco748() : TkxRegraBancoBase("748", "SICREDI", TkxArquivosBanco::NaoGera) {}

QString TkxBanco748::CodigoBeneficiario(const TkxTitulo &ATitulo)
{
    const QString codigo = F(Cedente(ATitulo).CodigoCedente, 5);
    return codigo != QLatin1String("00000") ? codigo : F(Conta(ATitulo).NumeroConta, 5);
}

QString TkxBanco748::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The digit covers 4 + 2 + 5 + 8 = 19 digits, so changing the branch, post or beneficiary
    // changes it too.
    return Modulo11(F(conta.CodigoAgencia, 4) + F(conta.PostoAgencia, 2) + CodigoBeneficiario(ATitulo)
                        + F(ATitulo.NossoNumero, 8),
                    9, false);
}

QString TkxBanco748::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString campo = QLatin1Char(ATitulo.CobrancaRegistrada == 1 ? '1' : '3') + F(ATitulo.Carteira, 1)
        + F(ATitulo.NossoNumero + CalcularDigitoNossoNumero(ATitulo), 9) + F(conta.CodigoAgencia, 4)
        + F(conta.PostoAgencia, 2) + CodigoBeneficiario(ATitulo) + QStringLiteral("10");
    // The 24 digits before it (1 + 1 + 9 + 4 + 2 + 5 + 2) are complete only here, and this digit
    // makes 25.
    return campo + Modulo11(campo, 9, false);
}

void TkxBanco748::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString &nn = ATitulo.NossoNumero;
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('.') + conta.PostoAgencia + QLatin1Char('.')
        + F(Cedente(ATitulo).CodigoCedente, 5);
    // The split counts from the left of the stored text and so relies on eight digits: 24200001
    // prints as 24/200001, a hyphen and the digit.
    ANossoNumero = F(nn.mid(0, 2), 2) + QLatin1Char('/') + F(nn.mid(2, 6), 6) + QLatin1Char('-')
        + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoFormatado(ATitulo, 7, AUsoBanco);
}
