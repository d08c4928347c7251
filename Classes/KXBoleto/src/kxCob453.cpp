/*
 * Ties the nosso número to the contract: type, number and digit of the contract enter both the
 * check digit and the free field, while the slip prints the account instead.
 */
#include "kxCob453.h"

TkxBanco453::TkxBanco453() : TkxRegraBancoBase("453", "BANCO RURAL", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco453::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const int resto = Modulo10Pesos(F(conta.CodigoAgencia, 4) + F(conta.TipoContrato, 2) + F(conta.NumeroContrato, 7)
                                    + F(conta.DigitoContrato, 1) + F(ATitulo.NossoNumero, 7))
                          .toInt();
    // The outer modulus turns the 10 of an exact division into 0: remainder 3 gives 7, remainder 0
    // gives 10 % 10 = 0. Without it the digit could take two positions.
    return QString::number((10 - resto) % 10);
}

QString TkxBanco453::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The branch enters with three digits here and with four in the digit.
    return QLatin1Char('0') + F(conta.CodigoAgencia, 3) + F(conta.TipoContrato, 2) + F(conta.NumeroContrato, 7)
        + F(conta.DigitoContrato, 1) + F(ATitulo.NossoNumero, 7) + F(CalcularDigitoNossoNumero(ATitulo), 1)
        + QStringLiteral("000");
}

void TkxBanco453::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char(' ') + F(conta.TipoConta, 2) + QLatin1Char('.')
        + F(conta.NumeroConta, 7) + QLatin1Char('-') + conta.DigitoConta;
    ANossoNumero = F(ATitulo.NossoNumero, 7) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    // Fixed text: the title's own Carteira is neither printed nor used in the digit or free field.
    ACarteira = QStringLiteral("CV");
    AEspecieDocumento = QStringLiteral("DM");
    // Passed with width 10, where other banks trim it through kxAparar.
    AUsoBanco = F(conta.UsoBanco, 10);
}
