/*
 * Derives the slip data of bank 104 and directs its remittance and return files to the code for
 * the right layout. A remittance follows the layout set in ACobranca. A return ignores that
 * setting: its layout is told by the record length and then written back to ACobranca.
 */
#include "kxCob104.h"

#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRetornoCNAB.h"
#include "kxboleto/kxCobranca.h"

#include <QHash>

namespace {

// Either form gives 7 positions, which keeps the free field at its length. A seven-position code
// takes the place of the check digit, which is then left out of the barcode, though FormatarBoleto
// still prints it.
QString CedenteCodigoBarras(const TkxCedente &ACedente)
{
    if (ACedente.Cedente7posicoes)
        return FormatarCampo(ACedente.CodigoCedente, 7, false, QLatin1Char('0'));
    return FormatarCampo(ACedente.CodigoCedente, 6, false, QLatin1Char('0'))
        + FormatarCampo(ACedente.DigitoCodigoCedente, 1, false, QLatin1Char('0'));
}

// A kind that is not in the table gives an empty text, so the slip shows none. The table is built
// once, on the first call.
QString EspecieImpressa(TEspecieDocumento AEspecie)
{
    static const QHash<int, QString> especies = {
        {edApoliceSeguro, QStringLiteral("AP")},
        {edCheque, QStringLiteral("CH")},
        {edDuplicataMercantil, QStringLiteral("DM")},
        {edDuplicataMercantialIndicacao, QStringLiteral("DMI")},
        {edDuplicataRural, QStringLiteral("DR")},
        {edDuplicataServico, QStringLiteral("DS")},
        {edDuplicataServicoIndicacao, QStringLiteral("DSI")},
        {edFatura, QStringLiteral("FAT")},
        {edLetraCambio, QStringLiteral("LC")},
        {edMensalidadeEscolar, QStringLiteral("ME")},
        {edNotaCreditoComercial, QStringLiteral("NCC")},
        {edNotaCreditoExportacao, QStringLiteral("NCE")},
        {edNotaCreditoIndustrial, QStringLiteral("NCI")},
        {edNotaCreditoRural, QStringLiteral("NCR")},
        {edNotaDebito, QStringLiteral("ND")},
        {edNotaPromissoria, QStringLiteral("NP")},
        {edNotaPromissoriaRural, QStringLiteral("NPR")},
        {edNotaSeguro, QStringLiteral("NS")},
        {edParcelaConsorcio, QStringLiteral("PC")},
        {edRecibo, QStringLiteral("RC")},
        {edTriplicataMercantil, QStringLiteral("TM")},
        {edTriplicataServico, QStringLiteral("TS")},
    };
    return especies.value(AEspecie);
}

} // namespace

TkxBanco104::TkxBanco104() : TkxRegraBancoBase("104", "Caixa Econ. Federal", TkxArquivosBanco::Proprios) {}

QString TkxBanco104::CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const
{
    return Modulo11(F(ATitulo.NossoNumero, 17), 9, false);
}

QString TkxBanco104::GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const
{
    // The nosso número enters scrambled: N3-N5, N1, N6-N8, N2, N9-N17.
    const QString n = F(ATitulo.NossoNumero, 17);
    // For 12345678901234567 the pieces are 345, 1, 678, 2 and 901234567. With the 7 positions of
    // the beneficiary they make 24.
    const QString campo = CedenteCodigoBarras(Cedente(ATitulo)) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3)
        + n.mid(1, 1) + n.mid(8, 9);
    // The 25th position is a digit over all 24 before it, beneficiary included, so it must be
    // computed last. It is not the digit of the nosso número, which appears only in the printed
    // text.
    return campo + Modulo11(campo, 9, false);
}

void TkxBanco104::FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const
{
    const TkxContaBancaria &conta = Conta(ATitulo);
    const TkxCedente &cedente = Cedente(ATitulo);
    // The width follows the same flag as CedenteCodigoBarras, so the slip and the barcode show the
    // code at the same size.
    AAgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + QLatin1Char('/')
        + F(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6) + QLatin1Char('-') + cedente.DigitoCodigoCedente;
    ANossoNumero = F(ATitulo.NossoNumero, 17) + QLatin1Char('-') + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = L(ATitulo.Carteira, 2);
    AEspecieDocumento = EspecieImpressa(ATitulo.EspecieDocumento);
    AUsoBanco = kxAparar(conta.UsoBanco);
}

bool TkxBanco104::GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    switch (ACobranca.LayoutArquivo) {
    case laCNAB240:
        return GerarRemessaCNAB240(ACobranca, Remessa);
    case laCNAB400:
        return GerarRemessaCNAB400(ACobranca, Remessa);
    // No file is made for this layout: the result is false and Remessa is left as it came.
    case laOutro:
        break;
    }
    return false;
}

bool TkxBanco104::LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const
{
    kxCNAB::IniciarRetorno(ACobranca, ARetorno);
    const TLayoutArquivo layout = kxCNAB::LayoutDoRetorno(ARetorno.Tamanho());
    // Stored before the choice is made, so the caller's earlier layout is replaced even when the
    // length is refused below.
    ACobranca.LayoutArquivo = layout;
    switch (layout) {
    case laCNAB240:
        return LerRetornoCNAB240(ACobranca, ARetorno);
    case laCNAB400:
        return LerRetornoCNAB400(ACobranca, ARetorno);
    case laOutro:
        break;
    }
    // A length that matches neither layout is an error carrying that length, unlike GerarRemessa,
    // which answers false for laOutro.
    throw EkxCobranca::Formatada(kxMensagensCNAB::TamanhoInvalido, {QString::number(ARetorno.Tamanho())});
}
