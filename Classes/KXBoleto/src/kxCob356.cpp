/*
 * Reuses bank 275's digit over number, branch and account, passing a different number width for
 * each purpose. The slip shows this digit after the account, and the nosso número is printed
 * without one.
 */
#include "kxCob356.h"

#include "kxCob275.h"

TkxBanco356::TkxBanco356() : TkxRegraBancoBase("356", "Banco Real ABN AMRO", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco356::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return TkxBanco275::DigitoNossoNumeroAgenciaConta(ATitulo, 15);
}

QString TkxBanco356::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // Width 13 is given to the digit and to the number alike, so the digit covers the number as
    // the bar code carries it.
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + TkxBanco275::DigitoNossoNumeroAgenciaConta(ATitulo, 13)
        + F(ATitulo.NossoNumero, 13);
}

void TkxBanco356::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The digit uses width 7 to match the number printed below.
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(conta.NumeroConta, 7) + QLatin1Char('-')
        + TkxBanco275::DigitoNossoNumeroAgenciaConta(ATitulo, 7);
    ANossoNumero = F(ATitulo.NossoNumero, 7);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
