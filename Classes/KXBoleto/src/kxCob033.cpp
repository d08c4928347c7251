/*
 * Derives the slip data of bank 033 from a title. The nosso número has two widths on the slip,
 * chosen by its length, and the check digit is computed at the width that is printed: 7 characters
 * stay at 7, while 8 go to 12. The barcode uses 12 in both cases.
 */
#include "kxCob033.h"

namespace {

// A nosso número longer than 7 characters is printed with 12 digits.
int LarguraNossoNumero(const TkxTitulo &ATitulo)
{
    return ATitulo.NossoNumero.size() > 7 ? 12 : 7;
}

} // namespace

TkxBanco033::TkxBanco033() : TkxRegraBancoBase("033", "Santander", TkxArquivosBanco::Indisponiveis) {}

QString TkxBanco033::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, LarguraNossoNumero(ATitulo)), 9, false);
}

QString TkxBanco033::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // Twelve digits either way: five zeros and seven digits are the same text.
    return QLatin1Char('9') + F(Cedente(ATitulo).CodigoCedente, 7) + F(ATitulo.NossoNumero, 12)
        + CalcularDigitoNossoNumero(ATitulo) + QLatin1Char('0') + F(ATitulo.Carteira, 3);
}

void TkxBanco033::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const QString &codigoCedente = Cedente(ATitulo).CodigoCedente;
    // A code of up to 7 characters is printed at width 7, a longer one at 9, so 8 characters also
    // take 9.
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/') + F(codigoCedente, codigoCedente.size() > 7 ? 9 : 7);
    ANossoNumero = F(ATitulo.NossoNumero, LarguraNossoNumero(ATitulo)) + QLatin1Char('-')
        + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = F(ATitulo.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = kxAparar(conta.UsoBanco);
}
