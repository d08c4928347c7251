/*
 * Builds the slip around a digit taken over number, branch and beneficiary code together.
 * DigitoAgenciaCedente supplies that digit to both the free field and the printed branch line, so
 * the two stay equal.
 */
#include "kxCob347.h"

#include <QHash>

namespace {

QString EspecieImpressa(TEspecieDocumento AEspecie)
{
    // Built once, on the first call. A kind missing from the table yields an empty string, so the
    // slip shows no document kind for it.
    static const QHash<int, QString> especies = {
        {edDuplicataMercantil, QStringLiteral("01")},
        {edDuplicataMercantialIndicacao, QStringLiteral("01")},
        {edDuplicataServico, QStringLiteral("08")},
        {edDuplicataServicoIndicacao, QStringLiteral("08")},
        {edNotaSeguro, QStringLiteral("03")},
        {edRecibo, QStringLiteral("05")},
    };
    return especies.value(AEspecie);
}

} // namespace

TkxBanco347::TkxBanco347()
    : TkxRegraBancoBase("347", "SUDAMERIS", TkxArquivosBanco::IndisponiveisRetornoDizRemessa)
{
}

QString TkxBanco347::DigitoAgenciaCedente(const TkxTitulo &ATitulo)
{
    // The order number, branch, code is part of the formula, since Modulo10 weighs digits by
    // position; the free field places the same parts in another order.
    return Modulo10(F(ATitulo.NossoNumero, 13) + F(Conta(ATitulo).CodigoAgencia, 4)
                    + F(Cedente(ATitulo).CodigoCedente, 7));
}

// Neither the free field nor the printed number carries this digit.
QString TkxBanco347::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.Carteira, 2) + F(ATitulo.NossoNumero, 6), 9, false);
}

QString TkxBanco347::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The digit sits between the beneficiary code and the number: 4 + 7 + 1 + 13 = 25 positions.
    return F(Conta(ATitulo).CodigoAgencia, 4) + F(Cedente(ATitulo).CodigoCedente, 7) + DigitoAgenciaCedente(ATitulo)
        + F(ATitulo.NossoNumero, 13);
}

void TkxBanco347::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    ANossoNumero = F(ATitulo.NossoNumero, 13);
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('.') + F(Cedente(ATitulo).CodigoCedente, 7)
        + QLatin1Char('.') + DigitoAgenciaCedente(ATitulo);
    ACarteira = L(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieImpressa(ATitulo.EspecieDocumento);
    AUsoBanco = kxAparar(conta.UsoBanco);
}
