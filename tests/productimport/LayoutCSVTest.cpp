/*
 * Checks the semicolon-separated layout: the number of delimiters, the routines that cut out a
 * field, the content findings and the mapping to an item. Fields are addressed by number instead
 * of by character position, and findings name a column title where fixed layouts give a range.
 * Numbers are taken as written, with a decimal comma, so nothing is scaled to thousandths. Text
 * that is no number or date raises ErroConversao, while a missing field or an unconfigured product
 * is reported as a result.
 */
#include "AjudaLayout.h"
#include "ErroConversao.h"
#include "LayoutCSV.h"

using namespace zorva::productimport;
using namespace zorva::productimport::teste;

namespace {

constexpr int kCSV = LayoutImportacao::CSV;

class LayoutCSVTest : public LayoutTeste
{
protected:
    // The valid line with field n (from 1) replaced.
    static QString comCampo(int n, const char *texto, QString linha = linhaValida(kCSV))
    {
        // The split keeps empty fields, so field numbers do not shift and the delimiter count
        // survives the join. n must lie between 1 and the number of fields, and a text containing
        // a semicolon would add a field. Calls can be nested to replace several fields, the
        // innermost being applied first.
        QStringList campos = linha.split(u';');
        campos[n - 1] = QString::fromUtf8(texto);
        return campos.join(u';');
    }
};

TEST_F(LayoutCSVTest, NineDelimitersExactly)
{
    const QString base = linhaValida(kCSV);
    struct Caso
    {
        QString linha;
        const char *erro;
    };
    // The valid line has ten fields and nine delimiters. Adding one gives ten; keeping sections 0
    // to 5 leaves five delimiters, and 0 to 8 leaves eight. A line with no delimiter at all, even
    // an empty one, gets its own message instead of the one for too few.
    const Caso casos[] = {
        {base, nullptr},
        {base + u';', " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) "},
        {base.section(u';', 0, 5), " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) "},
        {base.section(u';', 0, 8), " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) "},
        {QString(base).replace(u';', u','), " Layout fora do Padrão. Náo encontrado Delimitador \";\" "},
        {QString(), " Layout fora do Padrão. Náo encontrado Delimitador \";\" "},
    };
    for (const Caso &caso : casos) {
        const QList<Inconsistencia> esperado =
            caso.erro ? QList{achado(5, "Padrão", "", caso.erro)} : QList<Inconsistencia>{};
        EXPECT_EQ(estrutura(kCSV, caso.linha, 5), esperado) << caso.linha.toStdString();
    }
}

TEST_F(LayoutCSVTest, FieldRoutines)
{
    const QByteArrayView d(";");
    // The result counts from 1 and starts anew after the previous delimiter: in "ab;c;d" the
    // second one is at 2 within "c;d", not at 5 in the whole text. Number 0 acts as 1, and 0 is
    // returned when there is no such delimiter.
    EXPECT_EQ(LayoutCSV::PosicaoDelimitador(1, "ab;c;d", d), 3);
    EXPECT_EQ(LayoutCSV::PosicaoDelimitador(2, "ab;c;d", d), 2);
    EXPECT_EQ(LayoutCSV::PosicaoDelimitador(0, "ab;c;d", d), 3);
    EXPECT_EQ(LayoutCSV::PosicaoDelimitador(3, "ab;c;d", d), 0);
    EXPECT_EQ(LayoutCSV::PosicaoDelimitador(1, "abc", d), 0);

    EXPECT_EQ(LayoutCSV::ExtraiCampo(1, "ab;c;d", d), "ab");
    EXPECT_EQ(LayoutCSV::ExtraiCampo(0, "ab;c;d", d), "ab");
    EXPECT_EQ(LayoutCSV::ExtraiCampo(2, "ab;c;d", d), "c");
    // A number beyond the last field yields the last field rather than an empty text, so a caller
    // cannot detect a missing field this way.
    EXPECT_EQ(LayoutCSV::ExtraiCampo(3, "ab;c;d", d), "d");
    EXPECT_EQ(LayoutCSV::ExtraiCampo(7, "ab;c;d", d), "d");
    EXPECT_EQ(LayoutCSV::ExtraiCampo(2, "ab;;d", d), "");
    EXPECT_EQ(LayoutCSV::ExtraiCampo(4, "abc", d), "abc");
    // CampoCSV counts from 0, unlike ExtraiCampo. Asked for 10 it gives the first field, where
    // ExtraiCampo would fall back to the last.
    EXPECT_EQ(LayoutCSV::CampoCSV(9, "0;1;2;3;4;5;6;7;8;9;10"), "9");
    EXPECT_EQ(LayoutCSV::CampoCSV(10, "0;1"), "0");
}

class ConteudoCSV : public LayoutCSVTest, public ::testing::WithParamInterface<CasoConteudo>
{
};

// The case's position is the field number.
TEST_P(ConteudoCSV, FindsWhatTheLineLacks)
{
    const CasoConteudo &caso = GetParam();
    EXPECT_EQ(conteudo(kCSV, comCampo(caso.posicao, caso.texto), 2), caso.esperado);
}

// Blanks around the box are dropped before the filler test, so the finding quotes ten bare zeros.
// A single zero is not that filler and passes as a box number.
INSTANTIATE_TEST_SUITE_P(
    LayoutCSV, ConteudoCSV,
    ::testing::Values(
        CasoConteudo{"valid", 10, "", {}},
        CasoConteudo{"boxEmpty", 1, "", {achado(2, "Número Caixa", "", "Número da Caixa não informado")}},
        CasoConteudo{"boxFiller", 1, " 0000000000 ",
                     {achado(2, "Número Caixa", "0000000000", "Número da Caixa não informado")}},
        CasoConteudo{"boxSingleZeroIsInformed", 1, "0", {}},
        CasoConteudo{"productFiller", 2, "000000000000",
                     {achado(2, "Cód. Produto", "000000000000", "Código do Produto não informado")}},
        CasoConteudo{"productNotConfigured", 2, "77777",
                     {achado(2, "Cód. Produto", "77777",
                             "Produto (77777) não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra "
                             "-> Grupo Fornecedores)!  Linha (2)")}},
        CasoConteudo{"productionDate", 3, "00000000",
                     {achado(2, "Data Produção", "00000000", "Data Produção não informado")}},
        CasoConteudo{"expiryDate", 4, "", {achado(2, "Data Validade", "", "Data Validade não informada")}},
        CasoConteudo{"net", 5, "000000", {achado(2, "Peso Líquido", "000000", "Peso Líquido não informado")}},
        CasoConteudo{"gross", 8, "", {achado(2, "Peso Bruto", "", "Peso Bruto não informado")}},
        CasoConteudo{"quantity", 9, "000000",
                     {achado(2, "Quantidade Peças", "000000",
                             "Quantidade não informada ou deve ser maior do que ZERO")}}),
    nomeCaso);

// A field that begins with a byte-order mark is not the code without it, and
// its finding quotes it whole.
TEST_F(LayoutCSVTest, AMarkAtAFieldsStartIsPartOfIt)
{
    QStringList campos = linhaValida(kCSV).split(u';');
    const QString codigo = QChar(0xFEFF) + QStringLiteral("1001");
    campos[1] = codigo;
    const QList<Inconsistencia> achados = conteudo(kCSV, campos.join(u';'), 2);
    // Code 1001 is configured, so dropping the mark would find the product and leave the list
    // empty.
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.first().conteudo, codigo);
    EXPECT_TRUE(achados.first().erro.startsWith(QStringLiteral("Produto (") + codigo + u')'));
}

// A box's length counts characters beyond U+FFFF as two, as its column does:
// 23 characters that count 26 are too long to store.
TEST_F(LayoutCSVTest, ABoxOfMoreThan25PositionsIsTooLong)
{
    const char caixa[] = "12345678901234567890\U0001F600\U0001F600\U0001F600";
    const QList<Inconsistencia> achados = conteudo(kCSV, comCampo(1, caixa));
    // Twenty digits plus three surrogate pairs of two units each make 26, one above the limit.
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados.first().erro, QStringLiteral("Número da caixa com mais de 25 caracteres."));
}

TEST_F(LayoutCSVTest, TaresMustBeNumbers)
{
    const auto erro = erroConversao([&] { conteudo(kCSV, comCampo(6, ""), 3); });
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->mensagem(), QString::fromUtf8("'' não é um número válido. Linha (3), Posição (Embalagem Primária)."));
    // A decimal point is refused; the accepted form is the comma, as in "0,000" below.
    EXPECT_THROW(conteudo(kCSV, comCampo(7, "1.5")), ErroConversao);
    // Neither tare a number: the inner one is named, whatever the compiler.
    const auto ambas = erroConversao([&] { conteudo(kCSV, comCampo(7, "x", comCampo(6, "y")), 3); });
    // C++ does not fix the order in which operands or arguments are evaluated, so naming the inner
    // tare reliably requires converting it in a step of its own.
    ASSERT_TRUE(ambas);
    EXPECT_EQ(ambas->posicao(), QString::fromUtf8("Embalagem Primária"));
    // Zero tares convert gross and net too, and are no finding.
    const QString taresZero = comCampo(7, "0", comCampo(6, "0,000"));
    EXPECT_TRUE(conteudo(kCSV, taresZero).isEmpty());
    EXPECT_THROW(conteudo(kCSV, comCampo(8, "x", taresZero)), ErroConversao);
}

TEST_F(LayoutCSVTest, MapsNumbersAsWritten)
{
    const QString linha = comCampo(10, "", comCampo(9, "2", comCampo(5, "21,358")));
    const ResultadoMapeamento r = mapear(*criar(kCSV), linha, 1);
    ASSERT_TRUE(r.item);
    const ItemImportado &item = *r.item;
    EXPECT_EQ(item.numeroCaixa, "1000000001");
    EXPECT_EQ(item.codigoProdutoArquivo, "1001");
    EXPECT_EQ(item.dataProducao, QDate(2026, 12, 1));
    // "21,358" keeps its three decimals, and the quantity "2" stays 2 instead of becoming 0.002.
    EXPECT_EQ(item.pesoLiquido, Decimal(21358, 3));
    EXPECT_EQ(item.quantidade, Decimal(2));
    EXPECT_EQ(item.pesoBruto, Decimal(111, 1));
    EXPECT_EQ(item.taraTotal, Decimal(11, 1));
    // The empty tenth field is stored as an empty text, not as an absent value.
    EXPECT_EQ(item.codigoSif, "");
    EXPECT_EQ(item.sequenciaPesagem, TextoOuNumero());
    EXPECT_EQ(item.serie, TextoOuNumero());
    EXPECT_EQ(item.numeroDocumento, TextoOuNumero());
    EXPECT_FALSE(item.pallet);
    EXPECT_FALSE(item.abate);
    EXPECT_EQ(criar(kCSV)->colunaLayout(), QStringLiteral("CSV"));
}

TEST_F(LayoutCSVTest, StorePassFailures)
{
    // The date has the usual eight characters but contains slashes, so its conversion fails when
    // the item is built.
    const auto erro = erroConversao([&] { mapear(*criar(kCSV), comCampo(3, "01/12/20"), 6); });
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->posicao(), QString::fromUtf8("Data Produção"));
    EXPECT_EQ(erro->linha(), 6);
    consulta.produtos.clear();
    const ResultadoMapeamento r = mapear(*criar(kCSV), linhaValida(kCSV), 4);
    ASSERT_TRUE(r.produtoNaoConfigurado);
    // The store pass looks the product up again and names the column "Código Produto", whereas the
    // content pass writes "Cód. Produto".
    EXPECT_EQ(r.produtoNaoConfigurado->posicao, QStringLiteral("Código Produto"));
}

} // namespace
