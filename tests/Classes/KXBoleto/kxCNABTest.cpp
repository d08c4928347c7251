// The remittance and return records of banks 341, 653 and 104: byte-exact
// against golden files written from the layouts' tables by
// cnab/gerar_goldens.py, the code tables one loop each, the values that the
// records cannot carry, and a round trip per layout through a test-only
// echo that turns a remittance into the bank's return.
#include "KxCNABEco.h"
#include "KxCNABFixture.h"

#include <optional>
#include <vector>

namespace {

// One case of the golden test: the collection is prepared for the bank in the layout and the file
// it writes is compared with `arquivo`.
struct Golden
{
    const char *banco;
    TLayoutArquivo layout;
    const char *arquivo;
};

// Bank 104 stands here twice because it has a writer for each layout; the layout, not the bank
// alone, decides which records come out.
const Golden goldens[] = {
    {"341", laCNAB400, "remessa_341_cnab400.rem"},
    {"653", laCNAB400, "remessa_653_cnab400.rem"},
    {"104", laCNAB240, "remessa_104_cnab240.rem"},
    {"104", laCNAB400, "remessa_104_cnab400.rem"},
};

// Cases are shown by their golden file.
void PrintTo(const Golden &g, std::ostream *os)
{
    *os << g.arquivo;
}

// The first difference of two files, as line and position.
QString PrimeiraDiferenca(const QByteArray &a, const QByteArray &b)
{
    // Only the line feed is cut off, so a carriage return stays in its line and a wrong line
    // ending shows up as a difference at the line's last position.
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype l = 0; l < qMax(la.size(), lb.size()); ++l) {
        // value() gives an empty array past the end, so the longer file can be walked to its last
        // line without checking either list.
        const QByteArray x = la.value(l), y = lb.value(l);
        if (x == y)
            continue;
        qsizetype p = 0;
        // Stops at the first unequal byte or at the end of the shorter line: "ABC" against "ABD"
        // leaves p at 2, reported as position 3, the way the layouts count.
        while (p < x.size() && p < y.size() && x[p] == y[p])
            ++p;
        // Both excerpts go in with a single arg call. Given one after the other, a percent marker
        // inside the first excerpt would be filled with the second.
        return u"linha %1, posição %2: '%3' / '%4'"_s.arg(l + 1).arg(p + 1).arg(QString::fromLatin1(x.mid(p, 20)),
                                                                               QString::fromLatin1(y.mid(p, 20)));
    }
    return QString();
}

} // namespace

// Joins the collection helpers of KxCNABTest with a Golden as parameter, so each layout runs and
// fails as a test of its own.
class KxCNABGolden : public KxCNABTest, public ::testing::WithParamInterface<Golden>
{
};

TEST_P(KxCNABGolden, RemessaIgualAoGolden)
{
    const Golden &g = GetParam();
    TkxCobranca c;
    Preparar(c, QString::fromLatin1(g.banco), g.layout);
    // The beneficiary's number and the second payer's CEP as people type
    // them: every record carries their characters alone.
    for (int i = 0; i < c.Titulos().Count(); ++i)
        c.Titulos().Items(i)->Cedente()->NumeroCPFCGC = u"12.345.678/0001-95"_s;
    // The golden files hold bare characters. A mask that reached a record would lengthen or shift
    // it, and the comparison of the bytes would show it.
    c.Titulos().Items(1)->Sacado()->Endereco()->SetCEP(u"80000-123"_s);
    c.NomeArquivo = Pasta() + u"/remessa.rem"_s;
    ASSERT_TRUE(c.GerarRemessa());
    const QByteArray gerado = Ler(c.NomeArquivo);
    const QByteArray golden = Ler(DadosTeste(QString::fromLatin1(g.arquivo)));
    // Two empty files are equal, so an empty golden file must stop the test before the comparison
    // can pass.
    ASSERT_FALSE(golden.isEmpty());
    // The files are compared whole; the position of the first difference is worked out only to
    // explain a failure.
    EXPECT_TRUE(gerado == golden) << PrimeiraDiferenca(gerado, golden).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, KxCNABGolden, ::testing::ValuesIn(goldens),
                         [](const auto &info) {
                             // The layout is part of the name because the bank is not unique: 104
                             // gives banco104_cnab240 and banco104_cnab400, and test names may not
                             // repeat within a suite.
                             return std::string("banco") + info.param.banco
                                 + (info.param.layout == laCNAB240 ? "_cnab240" : "_cnab400");
                         });

// ---------------------------------------------------------------- code tables

namespace {

// Code of every remittance occurrence per layout ("" = refused).
struct CodigoOcorrencia
{
    TTipoOcorrencia valor;
    const char *cnab400;  // banks 341 and 653, positions 109-110
    const char *cnab240;  // bank 104, segments P and Q, positions 16-17
};

// An occurrence can exist in one layout alone: granting a discount is refused in CNAB400 and is
// "07" in CNAB240, while changing the control number is "08" in CNAB400 and refused in CNAB240.
// Two values may also share a code, as "31" does in CNAB240.
const CodigoOcorrencia ocorrencias[] = {
    {toRemessaRegistrar, "01", "01"},
    {toRemessaBaixar, "02", "02"},
    {toRemessaDebitarEmConta, "", ""},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaConcederDesconto, "", "07"},
    {toRemessaCancelarDesconto, "", "08"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaCancelarInstrucaoProtesto, "18", "10"},
    {toRemessaDispensarJuros, "47", "31"},
    {toRemessaAlterarNomeEnderecoSacado, "", "31"},
    {toRemessaAlterarNumeroControle, "08", ""},
    {toRemessaOutrasOcorrencias, "", ""},
};

struct CodigoEspecie
{
    TEspecieDocumento valor;
    const char *cnab400;  // positions 148-149
    const char *cnab240;  // segment P, positions 107-108
};

// No species is refused: one without a code of its own goes out as "99". Several values fall
// together, and not the same ones in both layouts: the two promissory notes are both "02" in
// CNAB400 but "12" and "13" in CNAB240. The code written therefore does not always lead back to
// the value sent.
const CodigoEspecie especies[] = {
    {edAluguel, "99", "99"},
    {edApoliceSeguro, "99", "20"},
    {edCheque, "99", "01"},
    {edContrato, "06", "99"},
    {edContribuicaoConfederativa, "99", "99"},
    {edCosseguros, "07", "99"},
    {edDividaAtivaEstado, "99", "99"},
    {edDividaAtivaMunicipio, "99", "99"},
    {edDividaAtivaUniao, "99", "99"},
    {edDuplicataMercantil, "01", "02"},
    {edDuplicataMercantialIndicacao, "01", "03"},
    {edDuplicataRural, "99", "06"},
    {edDuplicataServico, "08", "04"},
    {edDuplicataServicoIndicacao, "08", "05"},
    {edFatura, "99", "18"},
    {edLetraCambio, "09", "07"},
    {edMensalidadeEscolar, "04", "21"},
    {edNotaCreditoComercial, "99", "08"},
    {edNotaCreditoExportacao, "99", "09"},
    {edNotaCreditoIndustrial, "99", "10"},
    {edNotaCreditoRural, "99", "11"},
    {edNotaDebito, "13", "19"},
    {edNotaPromissoria, "02", "12"},
    {edNotaPromissoriaRural, "02", "13"},
    {edNotaSeguro, "03", "16"},
    {edOutros, "99", "99"},
    {edParcelaConsorcio, "99", "22"},
    {edRecibo, "05", "17"},
    {edTriplicataMercantil, "99", "14"},
    {edTriplicataServico, "99", "15"},
    {edWarrant, "99", "99"},
};

} // namespace

// Most tests here need one title only, so that a record's line number is fixed: in CNAB400 the
// title is linhas[1]; in CNAB240 its segments P and Q are linhas[2] and linhas[3], after the file
// and batch headers.
class KxCNABCodigos : public KxCNABTest
{
protected:
    // A one-title collection of the bank in the layout.
    void Um(TkxCobranca &c, const QString &banco, TLayoutArquivo layout)
    {
        // Preparar has to come first: it fills the collection with two titles, and the second is
        // then taken out.
        Preparar(c, banco, layout);
        c.Titulos().Delete(1);
    }
    // The collection owns the title, so the reference holds only while `c` lives and keeps that
    // title.
    TkxTitulo &T(TkxCobranca &c) { return *c.Titulos().Items(0); }
};

TEST_F(KxCNABCodigos, OcorrenciasDeRemessa)
{
    // An occurrence added to the enumeration before the last remittance value makes this fail
    // until the table gets its row.
    ASSERT_EQ(std::size(ocorrencias), size_t(toRemessaOutrasOcorrencias) + 1);
    for (const CodigoOcorrencia &o : ocorrencias) {
        for (const char *banco : {"341", "653", "104"}) {
            // Bank 104 is checked in CNAB240 here; its CNAB400 writer accepts a single occurrence
            // and has the next test to itself.
            const bool cnab240 = QLatin1String(banco) == "104"_L1;
            const QString esperado = QString::fromLatin1(cnab240 ? o.cnab240 : o.cnab400);
            TkxCobranca c;
            Um(c, QString::fromLatin1(banco), cnab240 ? laCNAB240 : laCNAB400);
            T(c).TipoOcorrencia = o.valor;
            QStringList linhas;
            // The bank's rule is called directly and fills `linhas`, so the records can be looked
            // at without a file.
            const auto &regra = *TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(banco));
            SCOPED_TRACE(std::string(banco) + " ocorrência " + std::to_string(o.valor));
            // An empty code means that the writer must refuse, and the message must name the title
            // by both its numbers so that the user can find it among many.
            if (esperado.isEmpty()) {
                try {
                    regra.GerarRemessa(c, linhas);
                    ADD_FAILURE() << "aceita";
                } catch (const EkxCobranca &e) {
                    EXPECT_EQ(e.Mensagem(), u"Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SN-0001/A"_s);
                }
                continue;
            }
            ASSERT_TRUE(regra.GerarRemessa(c, linhas));
            // In CNAB240 the code is repeated in both segments of the title and the two must
            // agree; in CNAB400 the title has one record and one code.
            if (cnab240) {
                EXPECT_EQ(Campo(linhas[2], 16, 17), esperado);
                EXPECT_EQ(Campo(linhas[3], 16, 17), esperado);
            } else {
                EXPECT_EQ(Campo(linhas[1], 109, 110), esperado);
            }
        }
    }
}

TEST_F(KxCNABCodigos, OcorrenciaDoBanco104EmCnab400SoRegistra)
{
    // The loop goes on past the remittance values into the return ones, which are not something a
    // remittance may ask for. Everything but toRemessaRegistrar must be refused.
    for (int v = 0; v <= toRetornoOutrasOcorrencias; ++v) {
        TkxCobranca c;
        Um(c, u"104"_s, laCNAB400);
        T(c).TipoOcorrencia = TTipoOcorrencia(v);
        T(c).EspecieDocumento = edNotaPromissoria;
        T(c).AceiteDocumento = adSim;
        QStringList linhas;
        const auto &regra = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
        if (v == toRemessaRegistrar) {
            ASSERT_TRUE(regra.GerarRemessa(c, linhas));
            EXPECT_EQ(Campo(linhas[1], 109, 110), u"01"_s);
            // The species of a promissory note is "09" in this layout, where bank 341 writes "02".
            // The third character is "N" even though the title was set to adSim.
            EXPECT_EQ(Campo(linhas[1], 148, 150), u"09N"_s);
        } else {
            EXPECT_THROW(regra.GerarRemessa(c, linhas), EkxCobranca) << v;
        }
    }
}

// The title's numbers go into the message as they stand, markers and all.
TEST_F(KxCNABCodigos, MensagemComMarcadoresNosNumeros)
{
    TkxCobranca c;
    Um(c, u"341"_s, laCNAB400);
    // If the message were filled one number at a time, the "%1" inside this number could be taken
    // for a place to fill. It has to come out untouched, like the "%s" and "%d".
    T(c).NossoNumero = u"N%1%s"_s;
    T(c).SeuNumero = u"S%d"_s;
    // This occurrence is refused by bank 341, which is the way to get a message holding both
    // numbers.
    T(c).TipoOcorrencia = toRemessaDebitarEmConta;
    QStringList linhas;
    try {
        TkxRegistroBancos::Instancia().PorCodigo(u"341"_s)->GerarRemessa(c, linhas);
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Ocorrência inválida em remessa - Nosso número: N%1%s / Seu número: S%d"_s);
    }
}

TEST_F(KxCNABCodigos, EspeciesDeRemessa)
{
    // Keeps the table as long as the enumeration, so that a new species cannot be left out of the
    // loop.
    ASSERT_EQ(std::size(especies), size_t(edWarrant) + 1);
    for (const CodigoEspecie &e : especies) {
        TkxCobranca c400, c240;
        Um(c400, u"341"_s, laCNAB400);
        Um(c240, u"104"_s, laCNAB240);
        T(c400).EspecieDocumento = e.valor;
        T(c240).EspecieDocumento = e.valor;
        EXPECT_EQ(Campo(Remessa(c400, u"341"_s)[1], 148, 149), QString::fromLatin1(e.cnab400)) << e.valor;
        EXPECT_EQ(Campo(Remessa(c240, u"104"_s)[2], 107, 108), QString::fromLatin1(e.cnab240)) << e.valor;
    }
}

TEST_F(KxCNABCodigos, EmissaoDoBoleto)
{
    // Each value sets two neighbouring positions, compared as one text: ebBancoReemite has to give
    // "4" at position 61 and "1" at position 62.
    const std::pair<TEmissaoBoleto, const char *> emissoes[] = {
        {ebBancoEmite, "11"}, {ebClienteEmite, "22"}, {ebBancoReemite, "41"}, {ebBancoNaoReemite, "52"}};
    for (const auto &[valor, codigo] : emissoes) {
        TkxCobranca c;
        Um(c, u"104"_s, laCNAB240);
        T(c).EmissaoBoleto = valor;
        EXPECT_EQ(Campo(Remessa(c, u"104"_s)[2], 61, 62), QString::fromLatin1(codigo));
    }
}

// Return codes: every number 0-99 through each reader, against the bank's table.
TEST_F(KxCNABCodigos, OcorrenciasDeRetorno)
{
    // The expected table is spelled out here and not taken from the reader, so a code changed in
    // the reader alone is noticed. Numbers without a case must be read as
    // toRetornoOutrasOcorrencias, not refused.
    const auto tabela341 = [](int n) -> TTipoOcorrencia {
        switch (n) {
        case 2: return toRetornoRegistroConfirmado;
        case 3: return toRetornoRegistroRecusado;
        case 6: case 8: return toRetornoLiquidado;
        case 9: return toRetornoBaixado;
        case 11: return toRetornoTituloEmSer;
        case 12: return toRetornoAbatimentoConcedido;
        case 13: return toRetornoAbatimentoCancelado;
        case 14: return toRetornoVencimentoAlterado;
        case 16: case 17: return toRetornoComandoRecusado;
        case 19: return toRetornoRecebimentoInstrucaoProtestar;
        case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23: return toRetornoEncaminhadoACartorio;
        case 32: return toRetornoProtestado;
        case 34: case 45: return toRetornoDespesasProtesto;
        case 35: case 46: return toRetornoDespesasSustacaoProtesto;
        case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40: case 41:
        case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
            return toRetornoDebitoTarifas;
        default: return toRetornoOutrasOcorrencias;
        }
    };
    // The same number can mean something else than in the table above: 12 is an abatement granted
    // there, but here only the receipt of the instruction to grant it, and 17 is a settlement
    // instead of a refused command.
    const auto tabela240 = [](int n) -> TTipoOcorrencia {
        switch (n) {
        case 2: return toRetornoRegistroConfirmado;
        case 3: case 30: return toRetornoRegistroRecusado;
        case 6: case 17: return toRetornoLiquidado;
        case 9: return toRetornoBaixado;
        case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
        case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
        case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
        case 19: return toRetornoRecebimentoInstrucaoProtestar;
        case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
        case 23: return toRetornoEncaminhadoACartorio;
        case 24: return toRetornoRetiradoDeCartorio;
        case 25: return toRetornoProtestado;
        case 26: return toRetornoComandoRecusado;
        case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
        case 28: return toRetornoDebitoTarifas;
        case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
        case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
        case 43: return toRetornoProtestoOuSustacaoEstornado;
        case 44: return toRetornoBaixaOuLiquidacaoEstornada;
        case 45: return toRetornoDadosAlterados;
        default: return toRetornoOutrasOcorrencias;
        }
    };
    // This numbering has little in common with the other two: 6 is a settlement for both of them
    // and changed data here, where settlements are 21 and 22. A reader that picked the wrong table
    // would fail within the first few numbers.
    const auto tabela104 = [](int n) -> TTipoOcorrencia {
        switch (n) {
        case 1: return toRetornoRegistroConfirmado;
        case 2: case 23: case 24: return toRetornoBaixado;
        case 3: return toRetornoAbatimentoConcedido;
        case 4: return toRetornoAbatimentoCancelado;
        case 5: return toRetornoVencimentoAlterado;
        case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
        case 20: return toRetornoTituloEmSer;
        case 21: case 22: return toRetornoLiquidado;
        case 25: return toRetornoProtestado;
        case 26: return toRetornoEncaminhadoACartorio;
        case 27: return toRetornoProtestoSustado;
        case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
        case 31: case 32: return toRetornoDebitoTarifas;
        case 33: return toRetornoBaixaOuLiquidacaoEstornada;
        case 99: return toRetornoRegistroRecusado;
        default: return toRetornoOutrasOcorrencias;
        }
    };
    TkxCobranca c341, c240, c400;
    Preparar(c341, u"341"_s, laCNAB400);
    Preparar(c240, u"104"_s, laCNAB240);
    Preparar(c400, u"104"_s, laCNAB400);
    // The returns are built once; the loop below overwrites only the occurrence, so nothing else
    // changes from one number to the next.
    QStringList r341 = Eco341(Remessa(c341, u"341"_s));
    QStringList r240 = Eco104Cnab240(Remessa(c240, u"104"_s));
    QStringList r400 = Eco104Cnab400(Remessa(c400, u"104"_s));
    const auto &b341 = *TkxRegistroBancos::Instancia().PorCodigo(u"341"_s);
    const auto &b104 = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
    for (int n = 0; n <= 99; ++n) {
        // Codes have a fixed width, so 7 has to be written as "07"; a single character would leave
        // the old second digit in the record.
        const QString dois = QString::number(n).rightJustified(2, u'0');
        Por(r341[1], 109, dois);
        Por(r240[2], 16, dois);
        // This layout's code has three positions, so 7 becomes "007" from position 80 on.
        Por(r400[1], 80, u"0"_s + dois);
        // One collection takes the three readings in turn. Items(0) has to be the title just read
        // each time, so a reader that added to the earlier titles instead of replacing them would
        // be caught.
        TkxCobranca l;
        ASSERT_TRUE(b341.LerRetorno(l, r341));
        EXPECT_EQ(l.Titulos().Items(0)->TipoOcorrencia, tabela341(n)) << n;
        ASSERT_TRUE(b104.LerRetorno(l, r240));
        EXPECT_EQ(l.Titulos().Items(0)->TipoOcorrencia, tabela240(n)) << n;
        ASSERT_TRUE(b104.LerRetorno(l, r400));
        EXPECT_EQ(l.Titulos().Items(0)->TipoOcorrencia, tabela104(n)) << n;
        // The three characters that decide the occurrence are also kept as they came, with the
        // zero in front.
        EXPECT_EQ(l.Titulos().Items(0)->MotivoRejeicaoComando, u"0"_s + dois);
    }
}

TEST_F(KxCNABCodigos, EspeciesDeRetorno)
{
    // "10", "00" and two blanks stand for codes the table does not know; like "99" they are read
    // as edOutros, and the return is still accepted.
    const std::pair<const char *, TEspecieDocumento> especiesLidas[] = {
        {"01", edDuplicataMercantil}, {"02", edNotaPromissoria}, {"03", edNotaSeguro}, {"04", edMensalidadeEscolar},
        {"05", edRecibo}, {"06", edContrato}, {"07", edCosseguros}, {"08", edDuplicataServico},
        {"09", edLetraCambio}, {"13", edNotaDebito}, {"10", edOutros}, {"99", edOutros}, {"  ", edOutros},
        {"00", edOutros}};
    TkxCobranca c;
    Preparar(c, u"341"_s, laCNAB400);
    QStringList r = Eco341(Remessa(c, u"341"_s));
    for (const auto &[codigo, especie] : especiesLidas) {
        // Only the species is overwritten, at position 174 of the first title, and the altered
        // return is read into a fresh collection.
        Por(r[1], 174, QString::fromLatin1(codigo));
        TkxCobranca l;
        ASSERT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(u"341"_s)->LerRetorno(l, r));
        EXPECT_EQ(l.Titulos().Items(0)->EspecieDocumento, especie) << codigo;
    }
}

// ---------------------------------------------------------------- values the records cannot carry

TEST_F(KxCNABCodigos, PrazosDeProtestoEBaixa)
{
    struct Caso { int protesto, baixa; const char *campos; const char *recusa; };
    // The fields are a code and two digits of days for the protest, then a code and three digits
    // for the write-off. A protest after 10 days starts with "1" and "10"; without one it is "3"
    // and "00". A write-off after 120 days is "1" and "120", and without one "2" and "000".
    // Negative terms count as none, and 100 or 1200 days are refused instead of being cut to the
    // field.
    const Caso casos[] = {
        {10, 0, "110200", nullptr},
        {0, 120, "3001120", nullptr},
        {99, 999, "1991999", nullptr},
        {-5, -5, "3002000", nullptr},
        {100, 0, nullptr, "Prazo de protesto de 100 dias não cabe no arquivo remessa (até 99) - Nosso número: 12345678 / Seu número: SN-0001/A"},
        {0, 1200, nullptr, "Prazo de baixa de 1200 dias não cabe no arquivo remessa (até 999) - Nosso número: 12345678 / Seu número: SN-0001/A"},
    };
    for (const Caso &caso : casos) {
        TkxCobranca c;
        Um(c, u"104"_s, laCNAB240);
        TkxTitulo &t = T(c);
        // The title holds dates while the record holds days counted from the due date, so the term
        // is added to it here. Zero stands for no date at all, which is why a term of 0 is not
        // added.
        t.DataProtesto = caso.protesto ? t.DataVencimento + caso.protesto : 0;
        t.DataBaixa = caso.baixa ? t.DataVencimento + caso.baixa : 0;
        QStringList linhas;
        const auto &regra = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
        if (caso.recusa) {
            try {
                regra.GerarRemessa(c, linhas);
                ADD_FAILURE() << caso.protesto << "/" << caso.baixa;
            } catch (const EkxCobranca &e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.recusa));
            }
            continue;
        }
        ASSERT_TRUE(regra.GerarRemessa(c, linhas));
        const QString esperado = QString::fromLatin1(caso.campos);
        // The end follows from the text's length: seven characters cover positions 221 to 227,
        // while the six of the first case stop at 226.
        EXPECT_EQ(Campo(linhas[2], 221, 220 + int(esperado.size())), esperado) << caso.protesto << "/" << caso.baixa;
    }
}

TEST_F(KxCNABCodigos, JurosEDescontoDoSegmentoP)
{
    TkxCobranca c;
    Um(c, u"104"_s, laCNAB240);
    // 150 is in cents. Without a date for the interest, the code "1" must be followed by eight
    // zeros and then the amount in fifteen digits, 24 characters for positions 118 to 141.
    T(c).ValorMoraJuros = TkxValor::DeCentavos(150);
    T(c).DataMoraJuros = 0;
    T(c).ValorDesconto = TkxValor();
    const QString p = Remessa(c, u"104"_s)[2];
    EXPECT_EQ(Campo(p, 118, 141), u"1"_s + QString(8, u'0') + u"000000000000150"_s);
    // A zero discount empties the whole group, code, date and amount alike: 24 zeros from position
    // 142 to 165.
    EXPECT_EQ(Campo(p, 142, 165), u"0"_s + QString(23, u'0'));
}

// Amounts and numbers that would lengthen a record or put a sign in it.
TEST_F(KxCNABCodigos, ValoresForaDoRegistro)
{
    // A minus sign would take up a digit's place, the second amount has 16 digits, and the two
    // dates lie far outside what a date field can show. The order matters: the loop below knows
    // the file number's adjustment by its index, 4.
    const std::function<void(TkxCobranca &)> ajustes[] = {
        [](TkxCobranca &c) { c.Titulos().Items(0)->ValorDocumento = TkxValor::DeCentavos(-1); },
        [](TkxCobranca &c) { c.Titulos().Items(0)->ValorDocumento = TkxValor::DeCentavos(1000000000000000); },
        [](TkxCobranca &c) { c.Titulos().Items(0)->DataDocumento = -800000; },
        [](TkxCobranca &c) { c.Titulos().Items(0)->DataVencimento = 1e300; },
        [](TkxCobranca &c) { c.NumeroArquivo = -1; },
    };
    for (const char *banco : {"341", "104"}) {
        for (TLayoutArquivo layout : {laCNAB240, laCNAB400}) {
            // Bank 341 is exercised in CNAB400 alone.
            if (QLatin1String(banco) == "341"_L1 && layout == laCNAB240)
                continue;
            for (size_t i = 0; i < std::size(ajustes); ++i) {
                TkxCobranca c;
                Um(c, QString::fromLatin1(banco), layout);
                ajustes[i](c);
                QStringList linhas;
                if (QLatin1String(banco) == "341"_L1 && i == 4)
                    continue; // bank 341 does not write the file number
                // The writer has to refuse with EkxCobranca, the error that callers catch; an
                // exception of another type fails the test as well.
                EXPECT_THROW(TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(banco))->GerarRemessa(c, linhas),
                             EkxCobranca)
                    << banco << " " << layout << " " << i;
            }
        }
    }
    // The largest amount that fits is written.
    TkxCobranca c;
    Um(c, u"341"_s, laCNAB400);
    // Thirteen nines fill positions 127 to 139 exactly; one cent more would need a fourteenth
    // digit.
    T(c).ValorDocumento = TkxValor::DeCentavos(9999999999999);
    EXPECT_EQ(Campo(Remessa(c, u"341"_s)[1], 127, 139), u"9999999999999"_s);
}

// Registration numbers and postal codes as people type them, on every
// writer: written without their mask, or refused naming the title and the
// field, with no file written and an earlier one left as it was.
namespace {

// Says into which field of the title the typed text goes, and with it which list of an Escritor
// holds the places to check.
enum class Onde { Cedente, Sacado, CEP };

// A field of a writer: the file's line and the positions.
struct Lugar
{
    // The line counts from 0, as in the list of records, but the positions count from 1 and
    // include both ends: 4 to 17 is 14 characters wide.
    int linha, de, ate;
};

// Each field has a list of places because one value can be written more than once in a file, and
// all of its places have to agree.
struct Escritor
{
    const char *banco;
    TLayoutArquivo layout;
    std::vector<Lugar> cedente, sacado, cep;
};

// The widths differ within CNAB240: the beneficiary's number has 14 positions in the file header
// and 15 in the batch header, and the payer's has 15 in segment Q. CNAB400 gives 14 to both.
const Escritor escritores[] = {
    {"341", laCNAB400, {{1, 4, 17}}, {{1, 221, 234}}, {{1, 327, 334}}},
    {"653", laCNAB400, {{1, 4, 17}}, {{1, 221, 234}}, {{1, 327, 334}}},
    {"104", laCNAB400, {{1, 4, 17}}, {{1, 221, 234}}, {{1, 327, 334}}},
    // The file header, the batch header, the Q segment.
    {"104", laCNAB240, {{0, 19, 32}, {1, 19, 33}}, {{3, 19, 33}}, {{3, 129, 136}}},
};

// What a person typed and what must become of it. One case can be written by one layout and
// refused by another, so it may carry both the text to write and the refusal.
struct CasoMascara
{
    Onde onde;
    const char *digitado;
    // The characters written, zero-filled to each field; refused (recusa,
    // %1 the narrowest field's width) where they do not fit, or always when
    // null.
    const char *escrito;
    const char *recusa = nullptr;
};

// Small letters are written as capitals, and zeros in front do not count: 0011.222.333/0001-81 has
// 16 digits but fits in 14. The payer's number with 15 characters is refused by CNAB400 (%1 is 14)
// and written by CNAB240, while 16 characters are refused by all. The literal with the control
// character is split in two because "\x0109" would be read as one longer escape.
const CasoMascara mascaras[] = {
    {Onde::Cedente, "12345678000195", "12345678000195"},
    {Onde::Cedente, "12.345.678/0001-95", "12345678000195"},
    {Onde::Cedente, "12.ABC.345/01DE-35", "12ABC34501DE35"},
    {Onde::Cedente, "12.abc.345/01de-35", "12ABC34501DE35"},
    {Onde::Sacado, "11.222.333/0001-81", "11222333000181"},
    {Onde::Sacado, "123.456.789-09", "12345678909"},
    {Onde::Sacado, " 11 222 333\t0001 81 ", "11222333000181"},
    // Zeros on the left are filling, also beyond the field.
    {Onde::Sacado, "0011.222.333/0001-81", "11222333000181"},
    {Onde::CEP, "04538-133", "04538133"},
    {Onde::CEP, "50.070 160", "50070160"},
    {Onde::CEP, "89010", "89010"},
    {Onde::Cedente, "12.345.678/0001*95", nullptr,
     "O CPF/CNPJ do cedente \"12.345.678/0001*95\" tem o caractere \"*\", que o arquivo remessa não aceita nesse campo"},
    {Onde::Cedente, "12.345.678/0001-951", "123456780001951",
     "O CPF/CNPJ do cedente \"12.345.678/0001-951\" tem 15 caracteres sem a máscara, mais que os %1 do seu campo no "
     "arquivo remessa"},
    {Onde::Sacado, "11.222.333/0001-811", "112223330001811",
     "O CPF/CNPJ do sacado \"11.222.333/0001-811\" tem 15 caracteres sem a máscara, mais que os %1 do seu campo no "
     "arquivo remessa"},
    {Onde::Sacado, "11.222.333/0001-8112", "1122233300018112",
     "O CPF/CNPJ do sacado \"11.222.333/0001-8112\" tem 16 caracteres sem a máscara, mais que os %1 do seu campo no "
     "arquivo remessa"},
    {Onde::Sacado, "11.ÇBC.333/0001-81", nullptr,
     "O CPF/CNPJ do sacado \"11.ÇBC.333/0001-81\" tem o caractere \"Ç\", que o arquivo remessa não aceita nesse campo"},
    {Onde::Sacado, "123.456.789\x01" "09", nullptr,
     "O CPF/CNPJ do sacado \"123.456.789\uFFFD09\" tem o caractere \"\uFFFD\", que o arquivo remessa não aceita nesse "
     "campo: contém um caractere de controle (código 1)"},
    {Onde::CEP, "0453B-133", nullptr,
     "O CEP do sacado \"0453B133\" tem o caractere \"B\", que o arquivo remessa não aceita nesse campo"},
    {Onde::CEP, "04538-1330", "045381330",
     "O CEP do sacado \"045381330\" tem 9 caracteres sem a máscara, mais que os %1 do seu campo no arquivo remessa"},
};

} // namespace

TEST_F(KxCNABCodigos, InscricoesECepsSemMascara)
{
    for (const Escritor &w : escritores) {
        for (const CasoMascara &caso : mascaras) {
            const QString digitado = QString::fromUtf8(caso.digitado);
            SCOPED_TRACE(std::string(w.banco) + (w.layout == laCNAB240 ? " 240 " : " 400 ") + caso.digitado);
            TkxCobranca c;
            Um(c, QString::fromLatin1(w.banco), w.layout);
            TkxTitulo &t = T(c);
            // Starts at the CEP's places, which the last case of the switch leaves alone; the
            // other two cases point it at their own.
            const std::vector<Lugar> *lugares = &w.cep;
            switch (caso.onde) {
            case Onde::Cedente:
                t.Cedente()->NumeroCPFCGC = digitado;
                lugares = &w.cedente;
                break;
            case Onde::Sacado:
                t.Sacado()->NumeroCPFCGC = digitado;
                lugares = &w.sacado;
                break;
            case Onde::CEP:
                t.Sacado()->Endereco()->SetCEP(digitado);
                break;
            }
            // Finds the narrowest place, since a value has to fit wherever it is written. For the
            // beneficiary in CNAB240 the widths 14 and 15 give 14, and 15 characters are refused
            // although the batch header could hold them. The starting 400 is only a bound above
            // all the widths.
            int largura = 400;
            for (const Lugar &l : *lugares)
                largura = std::min(largura, l.ate - l.de + 1);
            const QString escrito = QString::fromLatin1(caso.escrito);
            c.NomeArquivo = Pasta() + u"/remessa.rem"_s;
            // A case without `escrito` is refused by each writer, whatever the width.
            if (caso.escrito && escrito.size() <= largura) {
                ASSERT_TRUE(c.GerarRemessa());
                const QStringList linhas = QString::fromLatin1(Ler(c.NomeArquivo)).split(u"\r\n"_s);
                // All the places are checked, so a header that kept the mask is found even when
                // the other one is right.
                for (const Lugar &l : *lugares) {
                    const int n = l.ate - l.de + 1;
                    // The filling goes on opposite sides. A registration number gets zeros in
                    // front, 12345678909 becoming 00012345678909, while a short CEP gets them
                    // behind, 89010 becoming 89010000; on the left they would turn it into another
                    // postal code.
                    EXPECT_EQ(Campo(linhas.value(l.linha), l.de, l.ate),
                              caso.onde == Onde::CEP ? escrito.leftJustified(n, u'0') : escrito.rightJustified(n, u'0'));
                }
                continue;
            }
            QString recusa = QString::fromUtf8(caso.recusa);
            // Only the refusals about length state a width; the ones about a character have no
            // marker to fill.
            if (recusa.contains(u"%1"_s))
                recusa = recusa.arg(largura);
            recusa += u" - Nosso número: 12345678 / Seu número: SN-0001/A"_s;
            // An earlier remittance is put in place first, so a writer that opened the file before
            // checking the titles would be caught having emptied it.
            Gravar(c.NomeArquivo, "anterior\r\n");
            // Two attempts with the same title: one over the earlier file, which must keep its
            // content, and one under a free name, which must stay free.
            for (const QString &arquivo : {c.NomeArquivo, Pasta() + u"/nova.rem"_s}) {
                c.NomeArquivo = arquivo;
                try {
                    c.GerarRemessa();
                    ADD_FAILURE() << "escrito";
                } catch (const EkxCobranca &e) {
                    EXPECT_EQ(e.Mensagem(), recusa);
                }
            }
            EXPECT_EQ(Ler(Pasta() + u"/remessa.rem"_s), "anterior\r\n");
            EXPECT_FALSE(QFile::exists(Pasta() + u"/nova.rem"_s));
        }
    }
}

TEST_F(KxCNABCodigos, TituloDeOutroBanco)
{
    struct Caso { const char *banco; TLayoutArquivo layout; const char *mensagem; };
    const Caso casos[] = {
        {"341", laCNAB400, "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {"653", laCNAB400, "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter"},
        {"104", laCNAB400, "Titulo não pertence ao banco 104 - Caixa Econ. Federal"},
        {"104", laCNAB240, "O título (Nosso Número: 9876543210) não pertence ao banco 104 (Caixa Econ. Federal)"},
    };
    for (const Caso &caso : casos) {
        TkxCobranca c;
        Preparar(c, QString::fromLatin1(caso.banco), caso.layout);
        // The second title is the one changed, so the writer has to check each title and not just
        // the first. The CNAB240 message names it by its number, 9876543210; the CNAB400 ones name
        // only the bank.
        c.Titulos().Items(1)->Cedente()->ContaBancaria()->Banco()->SetCodigo(u"237"_s);
        QStringList linhas;
        try {
            TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(caso.banco))->GerarRemessa(c, linhas);
            ADD_FAILURE() << caso.banco;
        } catch (const EkxCobranca &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

TEST_F(KxCNABCodigos, Banco104PorLayout)
{
    const auto &regra = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
    TkxCobranca c;
    Um(c, u"104"_s, laOutro);
    // The line already in the list shows whether a refused layout touches the caller's content.
    QStringList linhas{u"intocada"_s};
    // A layout the bank does not write is answered with false and no exception, unlike the errors
    // in the data.
    EXPECT_FALSE(regra.GerarRemessa(c, linhas));
    EXPECT_EQ(linhas, QStringList{u"intocada"_s});

    c.LayoutArquivo = laCNAB240;
    // Having no titles is an error and not an empty file, so the same call that returned false
    // above has to throw here.
    c.Titulos().Clear();
    try {
        regra.GerarRemessa(c, linhas);
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Não há títulos para gerar remessa"_s);
    }
}

TEST_F(KxCNABCodigos, CamposCortadosComoOsBancosPedem)
{
    TkxCobranca c;
    Um(c, u"104"_s, laCNAB400);
    // Six digits for a field of five: the last five are kept, so 123456 is written as 23456.
    c.NumeroArquivo = 123456;
    T(c).Carteira = u"1"_s;
    T(c).Instrucoes = QStringList{u"PAGAR ATE O VENCIMENTO"_s, u"NAO RECEBER APOS 30 DIAS"_s};
    const QStringList linhas = Remessa(c, u"104"_s);
    EXPECT_EQ(Campo(linhas[0], 390, 394), u"23456"_s);
    // The instructions are joined by two blanks and cut at 30 characters: 22 of the first, the two
    // blanks, and only "NAO RE" of the second.
    EXPECT_EQ(Campo(linhas[1], 77, 106), u"PAGAR ATE O VENCIMENTO  NAO RE"_s);
    EXPECT_EQ(Campo(linhas[1], 107, 108), u"01"_s);
}

// ---------------------------------------------------------------- round trip

TEST_F(KxCNABTest, IdaEVoltaPorLayout)
{
    // The echo is chosen with the layout; 341 and 653 share one because their records have the
    // same positions for what it needs.
    struct Caso { const char *banco; TLayoutArquivo layout; std::function<QStringList(const QStringList &)> eco; };
    const Caso casos[] = {
        {"341", laCNAB400, Eco341}, {"653", laCNAB400, Eco341},
        {"104", laCNAB240, Eco104Cnab240}, {"104", laCNAB400, Eco104Cnab400}};
    for (const Caso &caso : casos) {
        const QString banco = QString::fromLatin1(caso.banco);
        SCOPED_TRACE(banco.toStdString() + (caso.layout == laCNAB240 ? " 240" : " 400"));
        TkxCobranca enviada;
        Preparar(enviada, banco, caso.layout);
        const QStringList retorno = caso.eco(Remessa(enviada, banco));
        TkxCobranca lida;
        // The receiving collection is told the file's name and nothing else. Bank, layout, kind of
        // movement, number and date all have to come out of the file.
        lida.NomeArquivo = Pasta() + u"/retorno.ret"_s;
        // The return goes through a real file in Latin-1 with CRLF after each record, the last one
        // included, so the reading and splitting of the file are tested along with the fields.
        Gravar(lida.NomeArquivo, retorno.join(u"\r\n"_s).toLatin1() + "\r\n");
        ASSERT_TRUE(lida.LerRetorno());
        EXPECT_EQ(lida.LayoutArquivo, caso.layout);
        EXPECT_EQ(lida.TipoMovimento, tmRetorno);
        EXPECT_EQ(lida.NumeroArquivo, 123);
        EXPECT_EQ(lida.DataArquivo, Dia(2026, 3, 15));
        ASSERT_EQ(lida.Titulos().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            // `e` is the title as sent and `l` the same title as read back; the echo has to keep
            // their order for the comparison by index to hold.
            const TkxTitulo &e = *enviada.Titulos().Items(i);
            const TkxTitulo &l = *lida.Titulos().Items(i);
            SCOPED_TRACE(i);
            EXPECT_EQ(l.Cedente()->Nome, u"FRIGORIFICO SAO JOAO LTDA"_s);
            EXPECT_EQ(l.Cedente()->ContaBancaria()->Banco()->Codigo(), banco);
            EXPECT_EQ(l.ValorDocumento, e.ValorDocumento);
            // The credit date and the bank's fee are compared with fixed values and not with the
            // sent title, since they are the bank's part of a return.
            EXPECT_EQ(l.DataCredito, Dia(2026, 4, 16));
            EXPECT_EQ(l.ValorDespesaCobranca, TkxValor::DeCentavos(250));
            // Guards the padded comparisons below: a field that came back all blank has to fail
            // here.
            EXPECT_EQ(kxAparar(l.SeuNumero).isEmpty(), false);
            if (caso.layout == laCNAB240) {
                EXPECT_EQ(l.TipoOcorrencia, toRetornoLiquidado);
                // Numbers come back as wide as the record's field and not as they were sent, so
                // the expected value goes through the same formatting as the writer's fields.
                EXPECT_EQ(l.NossoNumero, FormatarCampo(e.NossoNumero, 10, false, u'0'));
                EXPECT_EQ(l.SeuNumero, FormatarCampo(e.SeuNumero, 11, false, u'0'));
                EXPECT_EQ(l.DataVencimento, e.DataVencimento);
                EXPECT_EQ(l.Sacado()->TipoInscricao, e.Sacado()->TipoInscricao == tiOutro ? tiOutro : e.Sacado()->TipoInscricao);
                // CNAB240 gives back the name from 40 positions with its blanks trimmed, while the
                // CNAB400 branch expects the 30 characters with their padding. Code that compares
                // names across layouts has to allow for this.
                EXPECT_EQ(l.Sacado()->Nome, kxAparar(FormatarCampo(e.Sacado()->Nome, 40, true)));
                EXPECT_EQ(l.ValorMoraJuros, e.ValorMoraJuros);
                EXPECT_EQ(l.ValorDesconto, e.ValorDesconto);
                EXPECT_EQ(l.ValorAbatimento, e.ValorAbatimento);
                EXPECT_EQ(l.ValorIOF, e.ValorIOF);
                EXPECT_EQ(l.ValorOutrasDespesas, TkxValor::DeCentavos(100));
                EXPECT_EQ(l.MotivoRejeicaoComando, u"A1B2C3D4E5"_s);
                // The code keeps the zeros that fill its field, so it is not equal to a plain
                // "654321".
                EXPECT_EQ(l.Cedente()->CodigoCedente, u"0000000000654321"_s);
                EXPECT_EQ(l.Cedente()->ContaBancaria()->NumeroConta, u"000000098765"_s);
                EXPECT_EQ(l.Cedente()->ContaBancaria()->DigitoAgencia, u"5"_s);
            } else {
                EXPECT_EQ(l.SeuNumero, FormatarCampo(e.SeuNumero, 25, true));
                EXPECT_EQ(l.Sacado()->Nome, FormatarCampo(e.Sacado()->Nome, 30, true));
                EXPECT_EQ(l.Cedente()->TipoInscricao, tiPessoaJuridica);
                EXPECT_EQ(l.Cedente()->NumeroCPFCGC, u"12345678000195"_s);
                EXPECT_EQ(l.Cedente()->ContaBancaria()->CodigoAgencia, u"1234"_s);
                EXPECT_EQ(l.Cedente()->ContaBancaria()->DigitoConta, u"4"_s);
                // Within CNAB400 the return of 104 has its own positions and codes, so its
                // expectations part from those that 341 and 653 share.
                if (banco == u"104") {
                    EXPECT_EQ(l.TipoOcorrencia, toRetornoLiquidado);
                    // The reason holds the raw three-digit code, and 21 is also what makes this
                    // title a settled one.
                    EXPECT_EQ(l.MotivoRejeicaoComando, u"021"_s);
                    EXPECT_EQ(l.NossoNumero, FormatarCampo(e.NossoNumero, 10, false, u'0'));
                    EXPECT_EQ(l.Carteira, FormatarCampo(e.Carteira, 2, false, u'0'));
                    // The same account 98765 has 11 positions here and 12 in CNAB240, and the
                    // zeros are kept in both.
                    EXPECT_EQ(l.Cedente()->ContaBancaria()->NumeroConta, u"00000098765"_s);
                    // Nothing in this return fills the beneficiary's code, so it must stay empty
                    // and not take the account's number.
                    EXPECT_EQ(l.Cedente()->CodigoCedente, QString());
                } else {
                    EXPECT_EQ(l.TipoOcorrencia, toRetornoLiquidado);
                    // The field has 8 positions, so the second title's number, 9876543210, cannot
                    // come back whole; the cut value is what a caller has to search by.
                    EXPECT_EQ(l.NossoNumero, FormatarCampo(e.NossoNumero, 8, false, u'0'));
                    EXPECT_EQ(l.Carteira, FormatarCampo(e.Carteira, 3, false, u'0'));
                    // The two titles have different species, "01" and "13" in the record, so a
                    // reader that always answered with the first would fail on the second.
                    EXPECT_EQ(l.EspecieDocumento, i == 0 ? edDuplicataMercantil : edNotaDebito);
                    EXPECT_EQ(l.ValorMoraJuros, e.ValorMoraJuros);
                    EXPECT_EQ(l.ValorDesconto, e.ValorDesconto);
                    EXPECT_EQ(l.ValorAbatimento, e.ValorAbatimento);
                    EXPECT_EQ(l.ValorIOF, e.ValorIOF);
                    EXPECT_EQ(l.ValorOutrosCreditos, TkxValor::DeCentavos(1000));
                    // For these banks the account's number and digit also serve as the
                    // beneficiary's code, here without filling zeros.
                    EXPECT_EQ(l.Cedente()->CodigoCedente, u"98765"_s);
                    EXPECT_EQ(l.Cedente()->DigitoCodigoCedente, u"4"_s);
                    // The payer's kind of registration does not survive this trip: both titles
                    // come back with tiOutro.
                    EXPECT_EQ(l.Sacado()->TipoInscricao, tiOutro);
                }
            }
        }
    }
}
