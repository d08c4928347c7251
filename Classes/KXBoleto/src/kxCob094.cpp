/*
 * Derives the slip data of bank 094, borrowing the check digit and the printed branch and
 * beneficiary text from TkxBanco237; a change to either there shows on these slips too.
 */
#include "kxCob094.h"

#include "kxCob237.h"

TkxBanco094::TkxBanco094() : TkxRegraBancoBase("094", "Banco FINAXIS", TkxArquivosBanco::NaoGera) {}

QString TkxBanco094::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    // The digit covers the portfolio as well as the number, so the same number in another
    // portfolio may have another digit.
    return TkxBanco237::DigitoP(F(ATitulo.Carteira, 2) + F(ATitulo.NossoNumero, 10));
}

QString TkxBanco094::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // 12 + 10 + 2 + 1 = 25 positions.
    return F(Cedente(ATitulo).CodigoCedente, 12) + F(ATitulo.NossoNumero, 10) + F(ATitulo.Carteira, 2)
        + QLatin1Char('3');
}

void TkxBanco094::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    AAgenciaCodigoCedente = TkxBanco237::AgenciaCodigoCedenteImpressos(ATitulo);
    ANossoNumero = F(ATitulo.NossoNumero.left(10), 10) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = UsoBancoFormatado(ATitulo, 7, AUsoBanco);
}
