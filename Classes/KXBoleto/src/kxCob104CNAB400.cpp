// Bank 104's 400-position remittance (registrations only) and return.
#include "kxCob104.h"

#include "kxCodigosCNAB.h"
#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRegistroCNAB.h"
#include "kxboleto/kxCobranca.h"

using namespace kxCNAB;

namespace {

// Width of each record built here. Positions in the chains below count from 1 and include both
// ends, and the fields follow one another without a gap up to 400, so widening one field means
// moving all those after it.
constexpr int Largura = 400;

// Maps a return code to the program's occurrence. The meanings belong to this layout alone: code 2
// is a write-off here but a confirmed registration in the 240-position return, and code 6 is
// changed data here but a payment there. The two tables can't be merged.
TTipoOcorrencia OcorrenciaLida(qint64 ACodigo)
{
    // Each row holds the first and last code of a range, both included, so 6 to 12 all give
    // toRetornoDadosAlterados. A code in no row, such as 13, falls to toRetornoOutrasOcorrencias
    // instead of stopping the reading.
    return kxValorDe<TTipoOcorrencia>({
                                          {1, 1, toRetornoRegistroConfirmado},
                                          {2, 2, toRetornoBaixado},
                                          {23, 24, toRetornoBaixado},
                                          {3, 3, toRetornoAbatimentoConcedido},
                                          {4, 4, toRetornoAbatimentoCancelado},
                                          {5, 5, toRetornoVencimentoAlterado},
                                          {6, 12, toRetornoDadosAlterados},
                                          {30, 30, toRetornoDadosAlterados},
                                          {20, 20, toRetornoTituloEmSer},
                                          {21, 22, toRetornoLiquidado},
                                          {25, 25, toRetornoProtestado},
                                          {26, 26, toRetornoEncaminhadoACartorio},
                                          {27, 27, toRetornoProtestoSustado},
                                          {28, 29, toRetornoProtestoOuSustacaoEstornado},
                                          {31, 32, toRetornoDebitoTarifas},
                                          {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
                                          {99, 99, toRetornoRegistroRecusado},
                                      },
                                      ACodigo, toRetornoOutrasOcorrencias);
}

// Serves both beneficiary (2-3) and payer (219-220), each two digits wide. The 240-position layout
// needs two tables, as its third code differs between the two.
QString Inscricao(TTipoInscricao ATipo)
{
    static const QString codigos[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    return kxCodigoInscricao(ATipo, codigos);
}

QString Header(const TkxCobranca &ACobranca)
{
    // The collection needs at least one title: agency, account and name come from the first one's
    // beneficiary and stand for the whole file.
    const TkxTitulo &t = *ACobranca.Titulos().Items(0);
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    return TkxRegistroCNAB(Largura)
        .Literal(1, 11, "01REMESSA01")
        .A(12, 26, QStringLiteral("COBRANCA"))
        .N(27, 30, conta.CodigoAgencia)
        .N(31, 41, conta.NumeroConta)
        .A(42, 42, conta.DigitoConta)
        .Brancos(43, 46)
        .A(47, 76, cedente.Nome)
        .N(77, 79, conta.Banco()->Codigo())
        .A(80, 94, QStringLiteral("C ECON FEDERAL"))
        .DDMMAA(95, 100, ACobranca.DataArquivo)
        .Brancos(101, 389)
        .Numero(390, 394, ACobranca.NumeroArquivo)
        .Literal(395, 400, "000001")
        .Texto();
}

// Species, acceptance and the amounts of interest, discount, IOF and rebate
// are not sent: the bank takes them as fixed.
QString Detalhe(const TkxTitulo &t, int i, const QString &ADigitoNossoNumero)
{
    const TkxCedente &cedente = *t.Cedente();
    const TkxContaBancaria &conta = *cedente.ContaBancaria();
    const TkxPessoa &sacado = *t.Sacado();
    return TkxRegistroCNAB(Largura)
        .Literal(1, 1, "1")
        .N(2, 3, Inscricao(cedente.TipoInscricao))
        .Inscricao(4, 17, cedente.NumeroCPFCGC, kxMensagensCNAB::CampoCedente)
        .N(18, 21, conta.CodigoAgencia)
        .N(22, 32, conta.NumeroConta)
        .A(33, 33, conta.DigitoConta)
        .Brancos(34, 35)
        .Literal(36, 37, "00")
        .A(38, 62, t.SeuNumero)
        .N(63, 72, t.NossoNumero)
        .N(73, 73, ADigitoNossoNumero)
        .Brancos(74, 76)
        // Line breaks become blanks in the field formatting: two per break.
        .A(77, 106, t.Instrucoes.join(QStringLiteral("\r\n")))
        .N(107, 108, t.Carteira)
        .Literal(109, 110, "01")
        .A(111, 120, t.SeuNumero)
        .DDMMAA(121, 126, t.DataVencimento)
        .Valor(127, 139, t.ValorDocumento)
        .N(140, 142, conta.Banco()->Codigo())
        .Zeros(143, 147)
        .Literal(148, 149, "09")
        .Literal(150, 150, "N")
        .DDMMAA(151, 156, t.DataDocumento)
        .Brancos(157, 160)
        .Zeros(161, 173)
        .Zeros(174, 179)
        .Zeros(180, 192)
        .Zeros(193, 205)
        .Zeros(206, 218)
        .N(219, 220, Inscricao(sacado.TipoInscricao))
        .Inscricao(221, 234, sacado.NumeroCPFCGC, kxMensagensCNAB::CampoSacado)
        .A(235, 274, sacado.Nome)
        .Endereco(275, 12, sacado, kxMensagensCNAB::CampoCEPSacado) // 275-351
        .Zeros(352, 357)
        .Zeros(358, 367)
        .Brancos(368, 389)
        .Literal(390, 391, "00")
        .Literal(392, 393, "00")
        .Literal(394, 394, "1")
        .Numero(395, 400, i + 2)
        .Texto();
}

// The bank's own fields of a return detail; the beneficiary code and the
// payer's kind are not in this layout.
void LerDetalhe(const TkxLeitorCNAB &d, TkxTitulo &t)
{
    // The account goes into the beneficiary held by the title, so that object and its account must
    // exist before this runs.
    TkxContaBancaria &conta = *t.Cedente()->ContaBancaria();
    conta.NumeroConta = d.Texto(22, 32);
    conta.DigitoConta = d.Texto(33, 33);
    // Ten positions without the check digit, the same place the remittance writes them; the digit
    // at 73 is not read.
    t.NossoNumero = d.Texto(63, 72);
    // The same three positions are read twice, as a number for the table and as text for the
    // reason. With "021" the title becomes toRetornoLiquidado and keeps "021" as its reason text,
    // so a filled reason does not by itself mean a refusal.
    t.TipoOcorrencia = OcorrenciaLida(d.Inteiro(80, 82));
    t.MotivoRejeicaoComando = d.Texto(80, 82);
    t.Carteira = d.Texto(107, 108);
}

} // namespace

// Remessa400 drives the work and calls back for the header and for each title's detail; this
// method supplies only what is particular to the bank.
bool TkxBanco104::GerarRemessaCNAB400(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    Remessa400(
        *this, ACobranca, Remessa, [&] { return Header(ACobranca); },
        [](const TkxTitulo &t, int i) {
            // This layout only registers titles: another command sent as a
            // registration would register the title anew.
            if (t.TipoOcorrencia != toRemessaRegistrar)
                throw EkxCobranca::Formatada(kxMensagensCNAB::OcorrenciaInvalida, {t.NossoNumero, t.SeuNumero});
            // Computed outside DoTitulo, so an error raised by the digit calculation does not pass
            // through that wrapper, unlike one raised by a field in Detalhe.
            const QString digito = t.DigitoNossoNumero();
            return DoTitulo(t, [&] { return Detalhe(t, i, digito); });
        });
    // A refused title leaves as an exception, so the result is never false.
    return true;
}

bool TkxBanco104::LerRetornoCNAB400(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const
{
    // Has to run before any field is interpreted, as in the 240-position reader; it receives the
    // expected layout and the message for a wrong record size.
    IniciarRetorno(ACobranca, ARetorno, laCNAB400, kxMensagensCNAB::TamanhoDiferente400);
    // LerDetalhe is handed over as a callback and fills in just the fields whose place is this
    // bank's own.
    LerRetorno400(*this, ACobranca, ARetorno, {kxMensagensCNAB::NaoERetorno400, 390, 294, LerDetalhe});
    return true;
}
