/*
 * Lays out the printed fields, while digit and free field come from the Bradesco scheme it
 * inherits.
 */
#include "kxCob329.h"

TkxBanco329::TkxBanco329() : TkxRegraBradescoPadrao("329", "QI SCD", TkxArquivosBanco::NaoGera) {}

void TkxBanco329::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    // Unlike bank 237's printed form, the branch stands here without its digit.
    AAgenciaCodigoCedente = F(Conta(ATitulo).CodigoAgencia, 4) + QLatin1Char('/')
        + TkxBanco237::CodigoCedenteImpresso(ATitulo) + QLatin1Char('-') + Cedente(ATitulo).DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero.left(11), 11) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    // The caller's AUsoBanco is read before it is overwritten.
    AUsoBanco = UsoBancoFormatado(ATitulo, 7, AUsoBanco);
}
