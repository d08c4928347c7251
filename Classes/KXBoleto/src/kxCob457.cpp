#include "kxCob457.h"

#include "kxCob237.h"

TkxBanco457::TkxBanco457() : TkxRegraBancoBase("457", "UY3", TkxArquivosBanco::NaoGera) {}

QString TkxBanco457::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return TkxBanco237::DigitoSemCorrespondente(ATitulo);
}

QString TkxBanco457::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    return TkxBanco237::CampoLivreSemCorrespondente(ATitulo);
}

void TkxBanco457::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    AAgenciaCodigoCedente = TkxBanco237::AgenciaCodigoCedenteImpressos(ATitulo);
    ANossoNumero = F(ATitulo.Carteira, 2) + QLatin1Char('/') + F(ATitulo.NossoNumero, 11) + QLatin1Char('-')
        + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = Conta(ATitulo).UsoBanco;
}
