/*
 * Checks the 251-position layout from line length through field content to the stored item,
 * including how boxes are looked up in blocks before the lines are tested. Valid lines are altered
 * field by field, and the fixture's consulta stands for the stored data: it answers which boxes
 * were imported before and records the announced ones. The box number loses its leading zeros
 * before lookup and storage, so keys put into consulta must be written without them.
 */
#include "AjudaLayout.h"
#include "ErroConversao.h"
#include "Layout251.h"

using namespace zorva::productimport;
using namespace zorva::productimport::teste;

namespace {

constexpr int k251 = LayoutImportacao::Posicoes251;

class Layout251Test : public LayoutTeste
{
};

TEST_F(Layout251Test, ExactlyTwoHundredFiftyOneCharactersOnceTrimmed)
{
    // Both length findings quote the range 1 a 251, so only the message tells a short line from a
    // long one.
    const QString base = linhaValida(k251);
    const char minimo[] = "Não possui a quantidade mínima de caracteres necessários.";
    const char maximo[] = "Excedeu a quantidade máxima de caracteres permitidos.";
    EXPECT_TRUE(estrutura(k251, base).isEmpty());
    EXPECT_EQ(estrutura(k251, base.left(250)), QList{achado(1, "1 a 251", "", minimo)});
    // 251 characters whose last one is a blank are too short; 252 ending in a blank are right.
    EXPECT_EQ(estrutura(k251, base.left(250) + u' '), QList{achado(1, "1 a 251", "", minimo)});
    EXPECT_TRUE(estrutura(k251, base + u' ').isEmpty());
    EXPECT_EQ(estrutura(k251, base + u'X', 6), QList{achado(6, "1 a 251", "", maximo)});
}

class Conteudo251 : public Layout251Test, public ::testing::WithParamInterface<CasoConteudo>
{
};

TEST_P(Conteudo251, FindsWhatTheLineLacks)
{
    const CasoConteudo &caso = GetParam();
    EXPECT_EQ(conteudo(k251, com(linhaValida(k251), caso.posicao, caso.texto), 2), caso.esperado);
}

const char kTaras[] = "Soma de Tara Embalagem com Tara Total ficando zerada";

// Filler is matched as a fixed text, not as any run of zeros: twelve zeros padded with blanks mean
// no box, but twenty-five zeros are a box number. Zero tares alone pass, as taresZeroNetSet shows;
// with a zero net weight as well, the missing weight is listed first and the tares second, both
// tare texts joined by an "e".
INSTANTIATE_TEST_SUITE_P(
    Layout251, Conteudo251,
    ::testing::Values(
        CasoConteudo{"valid", 1, "001", {}},
        CasoConteudo{"boxFiller", 179, "000000000000             ",
                     {achado(2, "179 a 203", "000000000000", "Número da Caixa não informado")}},
        CasoConteudo{"boxOfTwentyFiveZerosIsInformed", 179, "0000000000000000000000000", {}},
        CasoConteudo{"productionDate", 50, "00000000",
                     {achado(2, "50 a 57", "00000000", "Data Produção não informado")}},
        CasoConteudo{"productFiller", 34, "000000000000",
                     {achado(2, "34 a 45", "000000000000", "Código do Produto não informado")}},
        CasoConteudo{"quantityFiller", 138, "000",
                     {achado(2, "138 a 140", "000", "Quantidade não informada ou deve ser maior do que ZERO")}},
        CasoConteudo{"expiryDate", 58, "00000000", {achado(2, "58 a 65", "00000000", "Data Validade não informada")}},
        CasoConteudo{"documentFiller", 7, "000000", {achado(2, "7 a 12", "000000", "Número Documento não informado")}},
        CasoConteudo{"seriesBlank", 4, "   ", {achado(2, "4 a 6", "", "Série Nota não informado")}},
        CasoConteudo{"taresZeroNetSet", 88, "000000000000", {}},
        CasoConteudo{"taresAndNetZero", 82, "000000000000000000",
                     {achado(2, "82 a 87", "000000", "Peso Líquido não informado"),
                      achado(2, "88 a 93 e 94 a 99", "000000e000000", kTaras)}}),
    nomeCaso);

TEST_F(Layout251Test, BoxWithoutLeadingZeros)
{
    // Only zeros at the very start are removed, so a leading blank protects those behind it. A
    // text of nothing but zeros comes back whole, which keeps such a box number from turning into
    // an empty one.
    EXPECT_EQ(Layout251::SemZerosEsquerda("000123"), "123");
    EXPECT_EQ(Layout251::SemZerosEsquerda("0000"), "0000");
    EXPECT_EQ(Layout251::SemZerosEsquerda(""), "");
    EXPECT_EQ(Layout251::SemZerosEsquerda(" 012"), " 012");

    // Looked up and stored without the zeros; the duplicate finding shows them.
    const QString linha = com(linhaValida(k251), 179, "0000000012345            ");
    consulta.caixasImportadas.insert(QStringLiteral("12345"), QStringLiteral("outro.txt"));
    EXPECT_EQ(conteudo(k251, linha),
              QList{achado(1, "179 a 203", "0000000012345",
                           "A Caixa número (0000000012345) já foi importada no arquivo (outro.txt)")});
    EXPECT_EQ(mapear(*criar(k251), linha, 1).item->numeroCaixa, "12345");
    EXPECT_EQ(mapear(*criar(k251), com(linha, 179, "0000000000000000000000000"), 1).item->numeroCaixa,
              "0000000000000000000000000");
}

TEST_F(Layout251Test, BoxesAreAnnouncedABlockOfLinesAtATime)
{
    // Keys as the check looks them up (no leading zeros); a line without a
    // box announces nothing, and the last block is a single line.
    constexpr int kBloco = LayoutImportacao::kLinhasPorBloco;
    QStringList linhas;
    // The loop includes kBloco itself, giving kBloco + 1 lines: one full block and one line over.
    // The last argument moves the box number on, so line i carries 1000000001 + i.
    for (int i = 0; i <= kBloco; ++i)
        linhas.append(linhaValida(k251, false, false, i));
    linhas[1] = com(linhas.at(1), 179, "000000000000             ");
    consulta.caixasImportadas.insert(QStringLiteral("1000000001"), QStringLiteral("outro.txt"));

    QList<Inconsistencia> achados;
    criar(k251)->verificar(arquivo(linhas), achados);

    ASSERT_EQ(consulta.caixasAntecipadas.size(), 2);
    // The second line lost its box, so the first block announces one key less than it has lines,
    // and 1000000003 directly follows 1000000001.
    EXPECT_EQ(consulta.caixasAntecipadas.at(0).size(), kBloco - 1);
    EXPECT_EQ(consulta.caixasAntecipadas.at(0).first(), QStringLiteral("1000000001"));
    EXPECT_EQ(consulta.caixasAntecipadas.at(0).at(1), QStringLiteral("1000000003"));
    EXPECT_EQ(consulta.caixasAntecipadas.at(1), QStringList{QString::number(1000000001 + kBloco)});
    // One finding is the missing box of the second line, the other the first line's box already
    // imported from outro.txt.
    EXPECT_EQ(achados.size(), 2);
}

TEST_F(Layout251Test, MapsThousandthsAndNoGrossWeight)
{
    auto layout = criar(k251);
    const ResultadoMapeamento r = mapear(*layout, linhaValida(k251), 1);
    ASSERT_TRUE(r.item);
    const ItemImportado &item = *r.item;
    // Decimal takes the digits and then the number of decimal places, so this quantity is 0.002
    // and the total tare below is 1.1.
    EXPECT_EQ(item.quantidade, Decimal(2, 3));
    EXPECT_EQ(item.pesoLiquido, Decimal(10));
    EXPECT_EQ(item.taraTotal, Decimal(11, 1));
    // Series and document come from the line and are stored as numbers, which is why letters in
    // the series cannot be mapped.
    EXPECT_EQ(item.serie, TextoOuNumero(Decimal(1)));
    EXPECT_EQ(item.numeroDocumento, TextoOuNumero(Decimal(4711)));
    EXPECT_EQ(item.dataProducao, QDate(2026, 12, 1));
    EXPECT_FALSE(item.pesoBruto);
    EXPECT_FALSE(item.sequenciaPesagem);
    EXPECT_FALSE(item.codigoSif);
    EXPECT_EQ(layout->colunaLayout(), QStringLiteral("251"));
    // A blank tare ends the run before any finding.
    EXPECT_THROW(conteudo(k251, com(linhaValida(k251), 94, "      ")), ErroConversao);
    // Letters in the series end it in the store pass.
    EXPECT_THROW(mapear(*layout, com(linhaValida(k251), 4, "A01"), 1), ErroConversao);
}

} // namespace
