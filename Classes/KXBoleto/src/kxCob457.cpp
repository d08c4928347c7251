/*
 * Prints the slip in the layout bank 237 uses for an account without correspondent and without
 * rule 1, and inherits digit and free field from that scheme.
 */
#include "kxCob457.h"

TkxBanco457::TkxBanco457() : TkxRegraBradescoPadrao("457", "UY3", TkxArquivosBanco::NaoGera) {}

void TkxBanco457::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    AAgenciaCodigoCedente = TkxBanco237::AgenciaCodigoCedenteImpressos(ATitulo);
    ANossoNumero = F(ATitulo.Carteira, 2) + QLatin1Char('/') + F(ATitulo.NossoNumero, 11) + QLatin1Char('-')
        + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    // Copied as stored, without trimming or a default.
    AUsoBanco = Conta(ATitulo).UsoBanco;
}
