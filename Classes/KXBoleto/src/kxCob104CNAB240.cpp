// Bank 104's 240-position remittance (one batch of P and Q segments per
// title) and return (T and U segments).
#include "kxCob104.h"

#include "kxCodigosCNAB.h"
#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxRegistroCNAB.h"
#include "kxRetornoCNAB.h"
#include "kxTitulosLidos.h"
#include "kxboleto/kxCobranca.h"

#include <cmath>

using namespace kxCNAB;

namespace {

constexpr int Largura = 240;

std::optional<QString> CodigoMovimento(TTipoOcorrencia AValor)
{
    return kxCodigoDe<TTipoOcorrencia>({
                                           {toRemessaRegistrar, "01"},
                                           {toRemessaBaixar, "02"},
                                           {toRemessaConcederAbatimento, "04"},
                                           {toRemessaCancelarAbatimento, "05"},
                                           {toRemessaAlterarVencimento, "06"},
                                           {toRemessaConcederDesconto, "07"},
                                           {toRemessaCancelarDesconto, "08"},
                                           {toRemessaProtestar, "09"},
                                           {toRemessaCancelarInstrucaoProtesto, "10"},
                                           {toRemessaDispensarJuros, "31"},
                                           {toRemessaAlterarNomeEnderecoSacado, "31"},
                                       },
                                       AValor);
}

QString CodigoEspecie(TEspecieDocumento AValor)
{
    return kxCodigoDe<TEspecieDocumento>({
                                             {edCheque, "01"},
                                             {edDuplicataMercantil, "02"},
                                             {edDuplicataMercantialIndicacao, "03"},
                                             {edDuplicataServico, "04"},
                                             {edDuplicataServicoIndicacao, "05"},
                                             {edDuplicataRural, "06"},
                                             {edLetraCambio, "07"},
                                             {edNotaCreditoComercial, "08"},
                                             {edNotaCreditoExportacao, "09"},
                                             {edNotaCreditoIndustrial, "10"},
                                             {edNotaCreditoRural, "11"},
                                             {edNotaPromissoria, "12"},
                                             {edNotaPromissoriaRural, "13"},
                                             {edTriplicataMercantil, "14"},
                                             {edTriplicataServico, "15"},
                                             {edNotaSeguro, "16"},
                                             {edRecibo, "17"},
                                             {edFatura, "18"},
                                             {edNotaDebito, "19"},
                                             {edApoliceSeguro, "20"},
                                             {edMensalidadeEscolar, "21"},
                                             {edParcelaConsorcio, "22"},
                                         },
                                         AValor)
        .value_or(QStringLiteral("99"));
}

QString CodigoEmissao(TEmissaoBoleto AValor)
{
    return kxCodigoDe<TEmissaoBoleto>({
                                          {ebBancoEmite, "11"},
                                          {ebClienteEmite, "22"},
                                          {ebBancoReemite, "41"},
                                          {ebBancoNaoReemite, "52"},
                                      },
                                      AValor)
        .value_or(QStringLiteral("22"));
}

TTipoOcorrencia OcorrenciaLida(qint64 ACodigo)
{
    return kxValorDe<TTipoOcorrencia>({
                                          {2, 2, toRetornoRegistroConfirmado},
                                          {3, 3, toRetornoRegistroRecusado},
                                          {30, 30, toRetornoRegistroRecusado},
                                          {6, 6, toRetornoLiquidado},
                                          {17, 17, toRetornoLiquidado},
                                          {9, 9, toRetornoBaixado},
                                          {12, 12, toRetornoRecebimentoInstrucaoConcederAbatimento},
                                          {13, 13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
                                          {14, 14, toRetornoRecebimentoInstrucaoAlterarVencimento},
                                          {19, 19, toRetornoRecebimentoInstrucaoProtestar},
                                          {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
                                          {23, 23, toRetornoEncaminhadoACartorio},
                                          {24, 24, toRetornoRetiradoDeCartorio},
                                          {25, 25, toRetornoProtestado},
                                          {26, 26, toRetornoComandoRecusado},
                                          {27, 27, toRetornoRecebimentoInstrucaoAlterarDados},
                                          {28, 28, toRetornoDebitoTarifas},
                                          {36, 36, toRetornoRecebimentoInstrucaoConcederDesconto},
                                          {37, 37, toRetornoRecebimentoInstrucaoCancelarDesconto},
                                          {43, 43, toRetornoProtestoOuSustacaoEstornado},
                                          {44, 44, toRetornoBaixaOuLiquidacaoEstornada},
                                          {45, 45, toRetornoDadosAlterados},
                                      },
                                      ACodigo, toRetornoOutrasOcorrencias);
}

QString InscricaoCedente(TTipoInscricao ATipo)
{
    static const QString codigos[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return kxCodigoInscricao(ATipo, codigos);
}

QString InscricaoSacado(TTipoInscricao ATipo)
{
    static const QString codigos[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    return kxCodigoInscricao(ATipo, codigos);
}

// Modulo 11 of agency and account, weights 2 to 9, in its digit form.
QString DigitoAgenciaConta(const TkxContaBancaria &AConta)
{
    return Modulo11(N(AConta.CodigoAgencia, 5) + N(AConta.NumeroConta, 12), 9, false);
}

// Whole days from the due date to a later date, fractions dropped.
qint64 Dias(TkxDataHora AVencimento, TkxDataHora AData)
{
    const double dias = std::trunc(AData - AVencimento);
    return std::isfinite(dias) && std::fabs(dias) < 1e15 ? qint64(dias) : std::numeric_limits<qint64>::max();
}

// A record of the batch (number 1) of type ATipo, positions 1-8 written.
TkxRegistroCNAB RegistroDoLote(const char *ATipo)
{
    TkxRegistroCNAB r(Largura);
    r.Literal(1, 3, "104").Numero(4, 7, 1).Literal(8, 8, ATipo);
    return r;
}

// Agency, its digit, account, its digit and the agency-account digit: the 20
// positions from ADe.
TkxRegistroCNAB &AgenciaConta(TkxRegistroCNAB &r, int ADe, const TkxContaBancaria &AConta)
{
    return r.N(ADe, ADe + 4, AConta.CodigoAgencia)
        .N(ADe + 5, ADe + 5, AConta.DigitoAgencia)
        .N(ADe + 6, ADe + 17, AConta.NumeroConta)
        .N(ADe + 18, ADe + 18, AConta.DigitoConta)
        .Campo(ADe + 19, ADe + 19, DigitoAgenciaConta(AConta));
}

// The beneficiary as both headers carry it from position 18: kind, CPF or
// CNPJ (14 positions in the file header, 15 in the batch header), code, four
// blanks, agency and account, name.
TkxRegistroCNAB &Cedente(TkxRegistroCNAB &r, int ALarguraInscricao, const TkxCedente &ACedente)
{
    const int codigo = 19 + ALarguraInscricao;
    r.Campo(18, 18, InscricaoCedente(ACedente.TipoInscricao))
        .Inscricao(19, codigo - 1, ACedente.NumeroCPFCGC, kxMensagensCNAB::CampoCedente)
        .N(codigo, codigo + 15, ACedente.CodigoCedente)
        .Brancos(codigo + 16, codigo + 19);
    return AgenciaConta(r, codigo + 20, *ACedente.ContaBancaria()).A(codigo + 40, codigo + 69, ACedente.Nome);
}

QString HeaderArquivo(const TkxCobranca &ACobranca)
{
    TkxRegistroCNAB r(Largura);
    r.Literal(1, 3, "104").Literal(4, 7, "0000").Literal(8, 8, "0").Brancos(9, 17);
    return Cedente(r, 14, *ACobranca.Titulos().Items(0)->Cedente()) // 18-102
        .A(103, 132, QStringLiteral("CAIXA ECONOMICA FEDERAL"))
        .Brancos(133, 142)
        .Literal(143, 143, "1")
        .DDMMAAAA(144, 151, ACobranca.DataArquivo)
        .HHMMSS(152, 157, ACobranca.DataArquivo)
        .Numero(158, 163, ACobranca.NumeroArquivo)
        .Literal(164, 166, "030")
        .Zeros(167, 171)
        .Brancos(172, 191)
        .A(192, 211, ACobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())
        .Brancos(212, 240)
        .Texto();
}

QString HeaderLote(const TkxCobranca &ACobranca)
{
    TkxRegistroCNAB r = RegistroDoLote("1");
    r.Literal(9, 9, "R").Literal(10, 11, "01").Literal(12, 13, "00").Literal(14, 16, "020").Brancos(17, 17);
    return Cedente(r, 15, *ACobranca.Titulos().Items(0)->Cedente()) // 18-103
        .Brancos(104, 143)
        .Brancos(144, 183)
        .Numero(184, 191, ACobranca.NumeroArquivo)
        .DDMMAAAA(192, 199, ACobranca.DataArquivo)
        .Brancos(200, 207)
        .Brancos(208, 240)
        .Texto();
}

QString SegmentoP(const TkxTitulo &t, int i, const QString &AMovimento)
{
    const TkxContaBancaria &conta = *t.Cedente()->ContaBancaria();
    const bool juros = t.ValorMoraJuros > TkxValor();
    const bool desconto = t.ValorDesconto > TkxValor();
    const bool protesto = t.DataProtesto > t.DataVencimento;
    const bool baixa = t.DataBaixa > t.DataVencimento;
    const qint64 diasProtesto = protesto ? Dias(t.DataVencimento, t.DataProtesto) : 0;
    const qint64 diasBaixa = baixa ? Dias(t.DataVencimento, t.DataBaixa) : 0;
    // A longer count would be cut to its last digits and send another term.
    if (diasProtesto > 99)
        throw EkxCobranca::Formatada(kxMensagensCNAB::PrazoProtestoLongo,
                                     {QString::number(diasProtesto), t.NossoNumero, t.SeuNumero});
    if (diasBaixa > 999)
        throw EkxCobranca::Formatada(kxMensagensCNAB::PrazoBaixaLongo,
                                     {QString::number(diasBaixa), t.NossoNumero, t.SeuNumero});
    return DoTitulo(t, [&] {
        TkxRegistroCNAB r = RegistroDoLote("3");
        r.Numero(9, 13, 2 * qint64(i) + 1).Literal(14, 14, "P").Brancos(15, 15).Campo(16, 17, AMovimento);
        return AgenciaConta(r, 18, conta) // 18-37
            .Brancos(38, 46)
            .N(47, 57, t.NossoNumero)
            .Literal(58, 60, "111")
            .Campo(61, 62, CodigoEmissao(t.EmissaoBoleto))
            .N(63, 73, t.SeuNumero)
            .Brancos(74, 77)
            .DDMMAAAA(78, 85, t.DataVencimento)
            .Valor(86, 100, t.ValorDocumento)
            .Zeros(101, 105)
            .Brancos(106, 106)
            .Campo(107, 108, CodigoEspecie(t.EspecieDocumento))
            .Literal(109, 109, t.AceiteDocumento == adSim ? "A" : "N")
            .DDMMAAAA(110, 117, t.DataDocumento)
            .Literal(118, 118, juros ? "1" : "4")
            .DDMMAAAAOuZeros(119, 126, juros ? t.DataMoraJuros : 0)
            .Valor(127, 141, juros ? t.ValorMoraJuros : TkxValor())
            .Literal(142, 142, desconto ? "1" : "0")
            .DDMMAAAAOuZeros(143, 150, desconto ? t.DataDesconto : 0)
            .Valor(151, 165, desconto ? t.ValorDesconto : TkxValor())
            .Valor(166, 180, t.ValorIOF)
            .Valor(181, 195, t.ValorAbatimento)
            .A(196, 220, t.SeuNumero)
            .Literal(221, 221, protesto ? "1" : "3")
            .Numero(222, 223, diasProtesto)
            .Literal(224, 224, baixa ? "1" : "2")
            .Numero(225, 227, diasBaixa)
            .Literal(228, 229, "09")
            .Brancos(230, 240)
            .Texto();
    });
}

QString SegmentoQ(const TkxTitulo &t, int i, const QString &AMovimento)
{
    const TkxPessoa &sacado = *t.Sacado();
    return DoTitulo(t, [&] {
        return RegistroDoLote("3")
            .Numero(9, 13, 2 * qint64(i) + 2)
            .Literal(14, 14, "Q")
            .Brancos(15, 15)
            .Campo(16, 17, AMovimento)
            .N(18, 18, InscricaoSacado(sacado.TipoInscricao))
            .Inscricao(19, 33, sacado.NumeroCPFCGC, kxMensagensCNAB::CampoSacado)
            .A(34, 73, sacado.Nome)
            .Endereco(74, 15, sacado, kxMensagensCNAB::CampoCEPSacado) // 74-153
            .Literal(154, 154, "0")
            .Zeros(155, 169)
            .Brancos(170, 209)
            .Brancos(210, 212)
            .Brancos(213, 232)
            .Brancos(233, 240)
            .Texto();
    });
}

QString TrailerLote(qsizetype ALinhas)
{
    return RegistroDoLote("5")
        .Brancos(9, 17)
        .Numero(18, 23, ALinhas)
        .Zeros(24, 29)
        .Zeros(30, 46)
        .Brancos(47, 69)
        .Zeros(70, 75)
        .Zeros(76, 92)
        .Brancos(93, 123)
        .Brancos(124, 240)
        .Texto();
}

QString TrailerArquivo(qsizetype ALinhas)
{
    return TkxRegistroCNAB(Largura)
        .Literal(1, 3, "104")
        .Literal(4, 7, "9999")
        .Literal(8, 8, "9")
        .Brancos(9, 17)
        .Numero(18, 23, 1)
        .Numero(24, 29, ALinhas)
        .Brancos(30, 35)
        .Brancos(36, 240)
        .Texto();
}

// The beneficiary fields of the file header, given to every title read.
struct CedenteLido
{
    explicit CedenteLido(const TkxLeitorCNAB &h)
        : Banco(h.Texto(1, 3)),
          Tipo(kxInscricaoLida(h.Texto(18, 18), "1", "2")),
          Inscricao(h.Texto(19, 32)),
          Codigo(h.Texto(33, 48)),
          Agencia(h.Texto(53, 57)),
          DigitoAgencia(h.Texto(58, 58)),
          Conta(h.Texto(59, 70)),
          DigitoConta(h.Texto(71, 71)),
          Nome(h.Aparado(73, 102))
    {
    }

    void Aplicar(TkxTitulo &t) const
    {
        TkxCedente &c = *t.Cedente();
        TkxContaBancaria &conta = *c.ContaBancaria();
        conta.Banco()->SetCodigo(Banco);
        c.TipoInscricao = Tipo;
        c.NumeroCPFCGC = Inscricao;
        c.CodigoCedente = Codigo;
        conta.CodigoAgencia = Agencia;
        conta.DigitoAgencia = DigitoAgencia;
        conta.NumeroConta = Conta;
        conta.DigitoConta = DigitoConta;
        c.Nome = Nome;
    }

    QString Banco;
    TTipoInscricao Tipo;
    QString Inscricao, Codigo, Agencia, DigitoAgencia, Conta, DigitoConta, Nome;
};

void LerSegmentoT(QStringView ARegistro, TkxTitulo &t)
{
    const TkxLeitorCNAB s(ARegistro, Largura);
    t.TipoOcorrencia = OcorrenciaLida(s.Inteiro(16, 17));
    t.NossoNumero = s.Texto(47, 56);
    t.SeuNumero = s.Texto(59, 69);
    t.DataVencimento = s.DataDDMMAAAA(74, 81);
    t.ValorDocumento = s.Valor(82, 96);
    t.Sacado()->TipoInscricao = kxInscricaoLida(s.Texto(133, 133), "1", "2");
    t.Sacado()->NumeroCPFCGC = s.Texto(134, 148);
    t.Sacado()->Nome = s.Aparado(149, 188);
    t.ValorDespesaCobranca = s.Valor(199, 213);
    t.MotivoRejeicaoComando = s.Texto(214, 223);
}

void LerSegmentoU(QStringView ARegistro, TkxTitulo &t)
{
    const TkxLeitorCNAB s(ARegistro, Largura);
    t.ValorMoraJuros = s.Valor(18, 32);
    t.ValorDesconto = s.Valor(33, 47);
    t.ValorAbatimento = s.Valor(48, 62);
    t.ValorIOF = s.Valor(63, 77);
    t.ValorOutrasDespesas = s.Valor(108, 122, true);
    t.ValorOutrosCreditos = s.Valor(123, 137, true);
    t.DataCredito = s.DataDDMMAAAA(146, 153);
}

// The titles of the return: a T segment and the U right after it, with the
// beneficiary of the file header.
class Titulos240 final : public TkxTitulosLidos
{
public:
    explicit Titulos240(const TkxLeitorCNAB &AHeader) : FCedente(AHeader) {}

    void Preencher(QStringView ASegmentoT, QStringView ASegmentoU, TkxTitulo &t) const override
    {
        FCedente.Aplicar(t);
        LerSegmentoT(ASegmentoT, t);
        LerSegmentoU(ASegmentoU, t);
    }

private:
    CedenteLido FCedente;
};

// The record types of the layout after the file header (0): batch header
// (1), the batch's initial records (2), details (3), its final records (4),
// batch trailer (5) and file trailer (9).
constexpr QStringView TiposDeRegistro = u"123459";
// The segments of a collection return's detail: T and U for every title,
// optionally Y after them.
constexpr QStringView Segmentos = u"TUY";

// A batch header of a collection return: a record of type 1 whose service
// is "T01". A detail holding those letters is none.
bool LoteDeCobranca(QChar ATipo, const TkxLeitorCNAB &ARegistro)
{
    return ATipo == u'1' && ARegistro.Texto(9, 11) == QLatin1String("T01");
}

// The refusal of the current record where a collection batch's header
// belongs: the first batch's, or a later one's.
EkxCobranca LoteInvalido(const TkxRetornoCNAB &ARetorno)
{
    return EkxCobranca::Formatada(kxMensagensCNAB::CampoNaLinha,
                                  {QString::number(ARetorno.Linha()), QString::fromUtf8(kxMensagensCNAB::LoteInvalido)});
}

} // namespace

bool TkxBanco104::GerarRemessaCNAB240(TkxCobranca &ACobranca, QStringList &Remessa) const
{
    Remessa.clear();
    const TkxTituloList &titulos = TitulosDaRemessa(ACobranca);
    const auto verificarBanco = [this](const TkxTitulo &t) {
        if (!DoBanco(t, Codigo()))
            throw EkxCobranca::Formatada(kxMensagensCNAB::TituloDeOutroBanco240,
                                         {t.NossoNumero, Codigo(), GetNomeBanco()});
    };
    verificarBanco(*titulos.Items(0));
    // The headers carry the first title's beneficiary: a value they refuse
    // names that title.
    Remessa.append(DoTitulo(*titulos.Items(0), [&] { return HeaderArquivo(ACobranca); }));
    Remessa.append(DoTitulo(*titulos.Items(0), [&] { return HeaderLote(ACobranca); }));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkxTitulo &t = *titulos.Items(i);
        verificarBanco(t);
        const std::optional<QString> movimento = CodigoMovimento(t.TipoOcorrencia);
        if (!movimento)
            throw EkxCobranca::Formatada(kxMensagensCNAB::OcorrenciaInvalida, {t.NossoNumero, t.SeuNumero});
        Remessa.append(SegmentoP(t, i, *movimento));
        Remessa.append(SegmentoQ(t, i, *movimento));
    }
    Remessa.append(TrailerLote(Remessa.size()));
    Remessa.append(TrailerArquivo(Remessa.size() + 1));
    return true;
}

bool TkxBanco104::LerRetornoCNAB240(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const
{
    IniciarRetorno(ACobranca, ARetorno, laCNAB240, kxMensagensCNAB::TamanhoDiferente240);

    const TkxLeitorCNAB header(ARetorno.Registro(), Largura);
    if (header.Caractere(143) != u'2')
        throw EkxCobranca(ACobranca.NomeArquivo + QString::fromUtf8(kxMensagensCNAB::NaoERetorno240));
    if (header.Texto(1, 3) != Codigo())
        throw EkxCobranca::Formatada(kxMensagensCNAB::RetornoDeOutroBanco, {Codigo(), GetNomeBanco()});
    if (header.Caractere(8) != u'0')
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::HeaderInvalido240));
    auto lidos = std::make_unique<Titulos240>(header);

    TkxFimDoRetorno fim(ARetorno);
    if (!ARetorno.ProximoRegistro())
        throw EkxCobranca(QString::fromUtf8(kxMensagensCNAB::LoteInvalido));
    const QString linhaLote = ARetorno.Registro();
    const TkxLeitorCNAB lote(linhaLote, Largura);
    if (!LoteDeCobranca(TipoDoRegistro(ARetorno, 8, TiposDeRegistro, fim), lote))
        throw LoteInvalido(ARetorno);
    ExigirContagem(ARetorno, 4, 1, kxMensagensCNAB::LoteDoRegistroErrado, 4);
    LerCampos(ARetorno, [&] {
        ACobranca.NumeroArquivo = int(lote.Inteiro(184, 191, true));
        ACobranca.DataArquivo = lote.DataDDMMAAAA(192, 199);
    });

    // Every record to the end of the file, batch after batch: one title per
    // T segment with the U on the next line, and nothing else; a T or a U
    // without the other would give a title without its amounts or without
    // its own main record, so it is refused, and so is a detail of another
    // segment letter (a damaged one, or in lower case, would pass its title
    // over). Every batch is a collection batch, and its records (types 2 to
    // 4) stand between its header and its trailer. Every other record of a
    // type of the layout (batch headers and trailers, records of types 2 and
    // 4, Y segments) is passed over; a batch's trailer may be missing, the
    // file's may not (ExigirTrailer). A batch trailer counts its batch's
    // records, its header and itself included (positions 18-23), and the
    // file trailer the file's batches (18-23) and records (24-29): a count
    // that is not what the file holds is refused, as a record or batch
    // missing or doubled on the way; so is a record that does not carry its
    // batch's number (positions 4-7: the n-th batch is n) or a detail that
    // does not carry its place among its batch's details (9-13), which
    // tells a detail missing where another is doubled, the counts alike.
    // Each segment is read into a work title
    // as it comes; the collection gets the titles only when all were read.
    TkxTitulo trabalho;
    // A batch header was read and its trailer not yet.
    bool noLote = true;
    // The batches so far, and the records of the current batch (of none,
    // after a batch trailer).
    qint64 lotes = 1;
    qint64 registrosDoLote = 1;
    qint64 detalhesDoLote = 0;
    // The line of the T segment whose U comes next; 0 when none.
    qint64 linhaT = 0;
    const auto semU = [](qint64 ALinha) {
        return EkxCobranca::Formatada(kxMensagensCNAB::SegmentoTSemU, {QString::number(ALinha)});
    };
    while (ARetorno.ProximoRegistro()) {
        const QString &registro = ARetorno.Registro();
        const QChar tipo = TipoDoRegistro(ARetorno, 8, TiposDeRegistro, fim);
        const QChar segmento = tipo == u'3' ? TkxLeitorCNAB(registro, Largura).Caractere(14) : QChar(u' ');
        if (tipo == u'3' && !Segmentos.contains(segmento))
            throw TipoInvalido(ARetorno, segmento, 14);
        if (linhaT > 0 && segmento != u'U')
            throw semU(linhaT);
        if (linhaT == 0 && segmento == u'U')
            throw EkxCobranca::Formatada(kxMensagensCNAB::SegmentoUSemT, {QString::number(ARetorno.Linha())});
        if (tipo == u'1') {
            if (!LoteDeCobranca(tipo, TkxLeitorCNAB(registro, Largura)))
                throw LoteInvalido(ARetorno);
            noLote = true;
            ++lotes;
            registrosDoLote = 0;
        } else if (tipo == u'5' || tipo == u'9') {
            noLote = false;
        } else if (!noLote && tipo != u' ') {
            throw EkxCobranca::Formatada(kxMensagensCNAB::ForaDoLote, {QString::number(ARetorno.Linha())});
        }
        if (tipo != u' ' && tipo != u'9') {
            ++registrosDoLote;
            detalhesDoLote = tipo == u'1' ? 0 : detalhesDoLote + (tipo == u'3');
            ExigirContagem(ARetorno, 4, lotes, kxMensagensCNAB::LoteDoRegistroErrado, 4);
            if (tipo == u'3')
                ExigirContagem(ARetorno, 9, detalhesDoLote, kxMensagensCNAB::NumeroNoLoteErrado, 5);
        }
        if (tipo == u'5') {
            ExigirContagem(ARetorno, 18, registrosDoLote, kxMensagensCNAB::RegistrosDoLoteErrado);
            registrosDoLote = 0;
        } else if (tipo == u'9') {
            ExigirContagem(ARetorno, 18, lotes, kxMensagensCNAB::LotesDoArquivoErrado);
            ExigirContagem(ARetorno, 24, fim.registros, kxMensagensCNAB::RegistrosDoArquivoErrado);
        }
        if (segmento == u'T') {
            LerCampos(ARetorno, [&] { LerSegmentoT(registro, trabalho); });
            lidos->Guardar(registro);
            linhaT = ARetorno.Linha();
        } else if (segmento == u'U') {
            LerCampos(ARetorno, [&] { LerSegmentoU(registro, trabalho); });
            lidos->GuardarSegundo(registro);
            linhaT = 0;
        }
    }
    if (linhaT > 0)
        throw semU(linhaT);
    ExigirTrailer(ARetorno, fim);
    ACobranca.Titulos().Receber(std::move(lidos));
    return true;
}
