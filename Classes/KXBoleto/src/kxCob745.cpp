/*
 * Computes bank 745's nosso-número digit, barcode free field and slip boxes; one digit routine
 * feeds both the barcode and the printed number, so the two agree.
 */
#include "kxCob745.h"

TkxBanco745::TkxBanco745() : TkxRegraBancoBase("745", "CITIBANK", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco745::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11Peso9(F(ATitulo.NossoNumero, 11));
}

QString TkxBanco745::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The widths are 1 + 3 + 9 + 11 and one check digit, 25 in all.
    return QLatin1Char('3') + F(ATitulo.Carteira, 3) + F(Cedente(ATitulo).CodigoConvenio, 9)
        + F(ATitulo.NossoNumero, 11) + CalcularDigitoNossoNumero(ATitulo);
}

void TkxBanco745::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(Cedente(ATitulo).CodigoConvenio, 9);
    // The digit covers eleven digits; the slip shows the last ten.
    ANossoNumero = F(ATitulo.NossoNumero, 10) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    // Other document kinds leave the caller's text in AEspecieDocumento, and the unnamed portfolio
    // argument is never written.
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = QStringLiteral("DM");
    else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = QStringLiteral("DMI");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
