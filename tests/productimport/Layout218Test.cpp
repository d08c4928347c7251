/*
 * Runs the 218-position layout through its three passes: line length, field content and mapping to
 * an item. The tests start from a line that passes, overwrite fields by their position counted
 * from 1, and compare the resulting findings or stored values. Missing or inconsistent fields are
 * collected as findings, whereas a weight that is not a number ends the content pass with
 * ErroConversao.
 */
#include "AjudaLayout.h"
#include "ErroConversao.h"

using namespace zorva::productimport;
using namespace zorva::productimport::teste;

namespace {

constexpr int k218 = LayoutImportacao::Posicoes218;

class Layout218Test : public LayoutTeste
{
};

TEST_F(Layout218Test, AtLeast218Characters)
{
    const QString base = linhaValida(k218);
    EXPECT_EQ(estrutura(k218, base.left(217), 4),
              QList{achado(4, "1 a 218", "", "Não possui a quantidade mínima de caracteres necessários.")});
    EXPECT_TRUE(estrutura(k218, base).isEmpty());
    // 218 + 82 gives 300 characters and still no finding, so 218 is a lower bound and longer lines
    // are accepted.
    EXPECT_TRUE(estrutura(k218, base + QString(82, u'X')).isEmpty());
}

class Conteudo218 : public Layout218Test, public ::testing::WithParamInterface<CasoConteudo>
{
};

TEST_P(Conteudo218, FindsWhatTheLineLacks)
{
    const CasoConteudo &caso = GetParam();
    EXPECT_EQ(conteudo(k218, com(linhaValida(k218), caso.posicao, caso.texto), 3), caso.esperado);
}

// An empty expected list means the line passes. Blanks and zero filler both count as not informed,
// but the finding quotes blanks as empty text. In netAboveGross the net 20000 exceeds the gross
// 11100, and the gross is quoted. When both weights are zero, each is reported as missing and the
// comparison adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Layout218, Conteudo218,
    ::testing::Values(
        CasoConteudo{"valid", 1, "0001", {}},
        CasoConteudo{"boxBlank", 5, "          ",
                     {achado(3, "5 a 14", "", "Código de Barras (Número da Caixa) não informado")}},
        CasoConteudo{"boxFiller", 5, "0000000000",
                     {achado(3, "5 a 14", "0000000000", "Código de Barras (Número da Caixa) não informado")}},
        CasoConteudo{"productionDate", 173, "00000000",
                     {achado(3, "173 a 180", "00000000", "Data de Fabricação (Produção) não informada")}},
        CasoConteudo{"productFiller", 48, "00000", {achado(3, "48 a 52", "00000", "Código do Produto não informado")}},
        CasoConteudo{"netAboveGross", 158, "20000",
                     {achado(3, "158 a 162 e 168 a 172", "11100", "Peso Liquido maior que o Peso Bruto")}},
        CasoConteudo{"netAndGrossZero", 158, "0000000000000000000",
                     {achado(3, "158 a 162", "00000", "Peso Líquido não informado"),
                      achado(3, "168 a 172", "00000", "Peso Bruto não informado")}},
        CasoConteudo{"expiryDate", 181, "00000000",
                     {achado(3, "181 a 188", "00000000", "Data Validade não informada")}}),
    nomeCaso);

TEST_F(Layout218Test, WeightsMustBeWholeNumbers)
{
    const auto erro = erroConversao([&] { conteudo(k218, com(linhaValida(k218), 168, "     "), 8); });
    ASSERT_TRUE(erro);
    EXPECT_EQ(erro->tipo(), ErroConversao::Tipo::Inteiro);
    EXPECT_EQ(erro->posicao(), QStringLiteral("168 a 172"));
    EXPECT_EQ(erro->linha(), 8);
}

TEST_F(Layout218Test, TaresFollowFromTheWeightsAndDocumentFromTheWindow)
{
    const QString linha = com(com(linhaValida(k218), 158, "21000"), 168, "21358");
    EXPECT_TRUE(conteudo(k218, linha).isEmpty());
    auto layout = criar(k218, QStringLiteral("1"), QStringLiteral("123"));
    const ResultadoMapeamento r = mapear(*layout, linha, 5);
    ASSERT_TRUE(r.item);
    const ItemImportado &item = *r.item;
    // Weights are read as thousandths: 21358 becomes 21.358 and 21000 becomes 21. This layout
    // takes the whole difference, 0.358, as outer and total tare and leaves the inner tare zero.
    EXPECT_EQ(item.pesoBruto, Decimal(21358, 3));
    EXPECT_EQ(item.pesoLiquido, Decimal(21));
    EXPECT_EQ(item.taraInterna, Decimal(0));
    EXPECT_EQ(item.taraExterna, Decimal(358, 3));
    EXPECT_EQ(item.taraTotal, Decimal(358, 3));
    EXPECT_EQ(item.quantidade, Decimal(1));
    // The weighing sequence is the line number given to mapear, here 5, while series and document
    // are the texts passed to criar.
    EXPECT_EQ(item.sequenciaPesagem, TextoOuNumero(Decimal(5)));
    EXPECT_EQ(item.serie, TextoOuNumero(QByteArrayView("1")));
    EXPECT_EQ(item.numeroDocumento, TextoOuNumero(QByteArrayView("123")));
    EXPECT_EQ(item.numeroCaixa, "1000000001");
    EXPECT_EQ(item.codigoProdutoArquivo, "01001");
    EXPECT_EQ(item.dataValidade, QDate(2027, 3, 1));
    EXPECT_FALSE(item.codigoSif);
    EXPECT_EQ(layout->colunaLayout(), QStringLiteral("218"));

    // Empty window fields are stored empty.
    const auto vazio = mapear(*criar(k218), linha, 1);
    for (const char *coluna : {"SERIE", "NUMERO_DOCUMENTO"}) {
        // Valid but null means the column is written with an empty value instead of being left
        // out.
        EXPECT_TRUE(valorColuna(*vazio.item, coluna).isValid());
        EXPECT_TRUE(valorColuna(*vazio.item, coluna).isNull());
    }
}

} // namespace
