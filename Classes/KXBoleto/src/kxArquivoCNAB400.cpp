/*
 * Writes remittance files and reads return files made of 400-character records. For a remittance,
 * GerarRemessa gives Remessa400 one callback for the header and one for the details, and these lay
 * out the fields by position. For a return, LerRetorno prepares the collection and passes
 * LerDetalhe to LerRetorno400, which uses it for the fields particular to this layout. The small
 * tables at the top translate between the enumerations and the codes in the records, with separate
 * tables for each direction. The functions keep no state between calls.
 */
#include "kxArquivoCNAB400.h"

#include "kxCodigosCNAB.h"
#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRegistroCNAB.h"
#include "kxboleto/kxCobranca.h"

using namespace kxCNAB;

namespace {

// Positions in the records are 1-based and inclusive. The field chains of Header and Detalhe run
// from 1 to 400 without gap or overlap, so resizing one field means moving its neighbours.
constexpr int Largura = 400;

// Yields no value for an occurrence missing from the table, and GerarRemessa turns that into an
// error. These codes are valid for remittances only: "09" asks for a protest here, while 9 in a
// return means toRetornoBaixado.
std::optional<QString> CodigoOcorrencia(TTipoOcorrencia AValor)
{
    return kxCodigoDe<TTipoOcorrencia>({
                                           {toRemessaRegistrar, "01"},
                                           {toRemessaBaixar, "02"},
                                           {toRemessaConcederAbatimento, "04"},
                                           {toRemessaCancelarAbatimento, "05"},
                                           {toRemessaAlterarVencimento, "06"},
                                           {toRemessaAlterarNumeroControle, "08"},
                                           {toRemessaProtestar, "09"},
                                           {toRemessaCancelarInstrucaoProtesto, "18"},
                                           {toRemessaDispensarJuros, "47"},
                                       },
                                       AValor);
}

// Several species share a code, so the translation cannot be undone exactly:
// edNotaPromissoriaRural is written as "02", which EspecieLida reads as edNotaPromissoria. A
// species outside the table becomes "99" and, unlike an unknown occurrence, does not stop the
// file.
QString CodigoEspecie(TEspecieDocumento AValor)
{
    return kxCodigoDe<TEspecieDocumento>({
                                             {edDuplicataMercantil, "01"},
                                             {edDuplicataMercantialIndicacao, "01"},
                                             {edNotaPromissoria, "02"},
                                             {edNotaPromissoriaRural, "02"},
                                             {edNotaSeguro, "03"},
                                             {edMensalidadeEscolar, "04"},
                                             {edRecibo, "05"},
                                             {edContrato, "06"},
                                             {edCosseguros, "07"},
                                             {edDuplicataServico, "08"},
                                             {edDuplicataServicoIndicacao, "08"},
                                             {edLetraCambio, "09"},
                                             {edNotaDebito, "13"},
                                         },
                                         AValor)
        .value_or(QStringLiteral("99"));
}

TTipoOcorrencia OcorrenciaLida(qint64 ACodigo)
{
    // Each row is a first code, a last code and the result, both ends included: 16 and 17 give
    // toRetornoComandoRecusado, and 26 to 30 give toRetornoDebitoTarifas. The ranges do not
    // overlap, so the order of the rows does not matter. Codes in the gaps, such as 31 or 47, end
    // as toRetornoOutrasOcorrencias.
    return kxValorDe<TTipoOcorrencia>({
                                          {2, 2, toRetornoRegistroConfirmado},
                                          {3, 3, toRetornoRegistroRecusado},
                                          {6, 6, toRetornoLiquidado},
                                          {8, 8, toRetornoLiquidado},
                                          {9, 9, toRetornoBaixado},
                                          {11, 11, toRetornoTituloEmSer},
                                          {12, 12, toRetornoAbatimentoConcedido},
                                          {13, 13, toRetornoAbatimentoCancelado},
                                          {14, 14, toRetornoVencimentoAlterado},
                                          {16, 17, toRetornoComandoRecusado},
                                          {19, 19, toRetornoRecebimentoInstrucaoProtestar},
                                          {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
                                          {23, 23, toRetornoEncaminhadoACartorio},
                                          {32, 32, toRetornoProtestado},
                                          {34, 34, toRetornoDespesasProtesto},
                                          {45, 45, toRetornoDespesasProtesto},
                                          {35, 35, toRetornoDespesasSustacaoProtesto},
                                          {46, 46, toRetornoDespesasSustacaoProtesto},
                                          {26, 30, toRetornoDebitoTarifas},
                                          {33, 33, toRetornoDebitoTarifas},
                                          {36, 44, toRetornoDebitoTarifas},
                                          {48, 48, toRetornoDebitoTarifas},
                                          {51, 56, toRetornoDebitoTarifas},
                                      },
                                      ACodigo, toRetornoOutrasOcorrencias);
}

// A blank or unknown species is "other".
TEspecieDocumento EspecieLida(const QString &ACodigo)
{
    // The conversion is decimal, so "08" is 8 despite its leading zero. The flag is needed because
    // toInt also returns 0 on failure; a number outside the table, such as 99, reaches edOutros
    // through the default instead.
    bool ok = false;
    const int codigo = ACodigo.toInt(&ok);
    if (!ok)
        return edOutros;
    return kxValorDe<TEspecieDocumento>({
                                            {1, 1, edDuplicataMercantil},
                                            {2, 2, edNotaPromissoria},
                                            {3, 3, edNotaSeguro},
                                            {4, 4, edMensalidadeEscolar},
                                            {5, 5, edRecibo},
                                            {6, 6, edContrato},
                                            {7, 7, edCosseguros},
                                            {8, 8, edDuplicataServico},
                                            {9, 9, edLetraCambio},
                                            {13, 13, edNotaDebito},
                                        },
                                        codigo, edOutros);
}

QString Inscricao(TTipoInscricao ATipo)
{
    // Static, so the array is set up once and not on both calls that Detalhe makes for every
    // title.
    static const QString codigos[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    return kxCodigoInscricao(ATipo, codigos);
}

QString Header(const TkxRegraBanco &ABanco, const TkxCobranca &ACobranca)
{
    // The first title speaks for the whole file: its beneficiary and account fill the header, so
    // the collection must hold at least one title and the titles should share that account.
    const TkxTitulo &t = *ACobranca.Titulos().Items(0);
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    // The closing field is the record's number in the file. The header is fixed at 000001, and
    // Detalhe counts on from there.
    return TkxRegistroCNAB(Largura)
        .Literal(1, 11, "01REMESSA01")
        .A(12, 26, QStringLiteral("COBRANCA"))
        .N(27, 30, conta.CodigoAgencia)
        .Literal(31, 32, "00")
        .N(33, 37, conta.NumeroConta)
        .A(38, 38, conta.DigitoConta)
        .Brancos(39, 46)
        .A(47, 76, cedente.Nome)
        .N(77, 79, conta.Banco()->Codigo())
        .A(80, 94, ABanco.GetNomeBanco())
        .DDMMAA(95, 100, ACobranca.DataArquivo)
        .Brancos(101, 394)
        .Literal(395, 400, "000001")
        .Texto();
}

// Here i is the title's index from 0. AOcorrencia arrives already translated, so this function
// needs no path for an unsupported occurrence.
QString Detalhe(const TkxTitulo &t, int i, const QString &AOcorrencia)
{
    // The owned persons and the account are created on first use, so these dereferences need no
    // null test; a part that was never filled in simply shows its default values.
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    const TkxPessoa &sacado = *t.Sacado();
    // The record number is i + 2 because the header takes 1: the title at index 0 is written as
    // 000002. In position 150 only adSim gives "A"; every other value gives "N".
    return TkxRegistroCNAB(Largura)
        .Literal(1, 1, "1")
        .N(2, 3, Inscricao(cedente.TipoInscricao))
        .Inscricao(4, 17, cedente.NumeroCPFCGC, kxMensagensCNAB::CampoCedente)
        .N(18, 21, conta.CodigoAgencia)
        .Literal(22, 23, "00")
        .N(24, 28, conta.NumeroConta)
        .A(29, 29, conta.DigitoConta)
        .Brancos(30, 37)
        .A(38, 62, t.SeuNumero)
        .N(63, 70, t.NossoNumero)
        .Zeros(71, 83)
        .N(84, 86, t.Carteira)
        .Brancos(87, 107)
        .Literal(108, 108, "I")
        .Campo(109, 110, AOcorrencia)
        .A(111, 120, t.NumeroDocumento)
        .DDMMAA(121, 126, t.DataVencimento)
        .Valor(127, 139, t.ValorDocumento)
        .N(140, 142, conta.Banco()->Codigo())
        .Zeros(143, 147)
        .Campo(148, 149, CodigoEspecie(t.EspecieDocumento))
        .Literal(150, 150, t.AceiteDocumento == adSim ? "A" : "N")
        .DDMMAA(151, 156, t.DataDocumento)
        .Brancos(157, 160)
        .Valor(161, 173, t.ValorMoraJuros)
        .DDMMAAOuZeros(174, 179, t.DataDesconto)
        .Valor(180, 192, t.ValorDesconto)
        .Valor(193, 205, t.ValorIOF)
        .Valor(206, 218, t.ValorAbatimento)
        .N(219, 220, Inscricao(sacado.TipoInscricao))
        .Inscricao(221, 234, sacado.NumeroCPFCGC, kxMensagensCNAB::CampoSacado)
        .A(235, 264, sacado.Nome)
        .Brancos(265, 274)
        .Endereco(275, 12, sacado, kxMensagensCNAB::CampoCEPSacado) // 275-351
        .Brancos(352, 394)
        .Numero(395, 400, i + 2)
        .Texto();
}

// The bank's own fields of a return detail.
void LerDetalhe(const TkxLeitorCNAB &d, TkxTitulo &t)
{
    // The title is not const here, so these references lead to its own beneficiary and account,
    // and the assignments below change the title itself.
    TkxCedente &cedente = *t.Cedente();
    TkxContaBancaria &conta = *cedente.ContaBancaria();
    // The account number and its digit also serve as the beneficiary code and its digit. They are
    // stored in the account first because the next assignments copy them from there.
    conta.NumeroConta = d.Texto(24, 28);
    cedente.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = d.Texto(29, 29);
    cedente.DigitoCodigoCedente = conta.DigitoConta;
    t.NossoNumero = d.Texto(63, 70);
    // Return and remittance records place some fields differently: the carteira is read from 83-85
    // here but written to 84-86, and the species is read from 174-175 but written to 148-149.
    // Positions must not be carried over from Detalhe.
    t.Carteira = d.Texto(83, 85);
    t.TipoOcorrencia = OcorrenciaLida(d.Inteiro(109, 110));
    t.EspecieDocumento = EspecieLida(d.Texto(174, 175));
    // No registration type is read for the payer. Without this line a new person's default,
    // tiPessoaFisica, would stand and claim something the record did not say.
    t.Sacado()->TipoInscricao = tiOutro;
}

} // namespace

bool TkxArquivoCNAB400::GerarRemessa(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, QStringList &Remessa)
{
    // The header callback captures by reference, so it may be used only while this call runs. The
    // detail callback captures nothing and works from the title and index it receives.
    Remessa400(
        ABanco, ACobranca, Remessa, [&] { return Header(ABanco, ACobranca); },
        [](const TkxTitulo &t, int i) {
            // Translated before the record is begun, so a title with an unsupported occurrence
            // raises an error naming its NossoNumero and SeuNumero instead of producing a line
            // with a wrong code.
            const std::optional<QString> ocorrencia = CodigoOcorrencia(t.TipoOcorrencia);
            if (!ocorrencia)
                throw EkxCobranca::Formatada(kxMensagensCNAB::OcorrenciaInvalida, {t.NossoNumero, t.SeuNumero});
            // The inner lambda borrows t, i and ocorrencia, which end with this callback, so it
            // has to be run before DoTitulo returns.
            return DoTitulo(t, [&] { return Detalhe(t, i, *ocorrencia); });
        });
    // There is no false result here; a failure leaves as an exception.
    return true;
}

bool TkxArquivoCNAB400::LerRetorno(const TkxRegraBanco &ABanco, TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno)
{
    // Has to come before the reading, since both calls work on the same collection and the same
    // reader.
    IniciarRetorno(ACobranca, ARetorno);
    // LerDetalhe goes along as a plain function without state, so whatever it reads must be stored
    // in the title it is given. An occurrence it does not know does not stop the reading.
    LerRetorno400(ABanco, ACobranca, ARetorno, {kxMensagensCNAB::NaoERetorno, 109, 296, LerDetalhe});
    return true;
}
