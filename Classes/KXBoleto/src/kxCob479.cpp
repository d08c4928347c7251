/*
 * Combines beneficiary code, nosso número and one digit into the free field, and prints the same
 * digit on the slip.
 */
#include "kxCob479.h"

TkxBanco479::TkxBanco479() : TkxRegraBancoBase("479", "Bank Boston", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco479::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, 8), 9, false);
}

QString TkxBanco479::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The number takes 14 positions here though its digit is computed at width 8; 9 + 14 + 1 + 1 =
    // 25.
    return F(Cedente(ATitulo).CodigoCedente, 9) + F(ATitulo.NossoNumero, 14) + CalcularDigitoNossoNumero(ATitulo)
        + QLatin1Char('8');
}

void TkxBanco479::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    // Both codes are printed as stored, with no fixed width.
    AAgenciaCodigoCedente = conta.CodigoAgencia + QLatin1Char('/') + Cedente(ATitulo).CodigoCedente;
    ANossoNumero = B(ATitulo.NossoNumero, 14) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = L(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
