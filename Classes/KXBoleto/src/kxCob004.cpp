/*
 * Derives the slip data of bank 004 from a title, its account and its beneficiary. The nosso
 * número has width 7 in the check digit, the barcode and the printed text; changing it in one
 * place alone would make them disagree.
 */
#include "kxCob004.h"

TkxBanco004::TkxBanco004() : TkxRegraBancoBase("004", "BANCO DO NORDESTE", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco004::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, 7), 9, false);
}

QString TkxBanco004::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // The widths add up to the 25 positions of the free field: 4 + 7 + 1 + 7 + 1 + 2 + 3. The
    // check digit in it is the one the slip prints.
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1) + F(ATitulo.NossoNumero, 7)
        + F(CalcularDigitoNossoNumero(ATitulo), 1) + F(ATitulo.Carteira, 2) + QStringLiteral("000");
}

void TkxBanco004::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('-') + conta.DigitoAgencia + QLatin1Char('/')
        + F(cedente.CodigoCedente, 7) + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero, 7) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
