/*
 * Checks the standard layout, whose lines may have different lengths and carry optional pallet and
 * slaughter data. Length and content passes yield findings, and mapear then builds the item with
 * its columns. Slaughter fields are tested on lines of exactly 447 characters and are looked up
 * per supplier, with the layout object remembering earlier lookups; lines of one run therefore
 * have to share one object, and a new run needs a new one. A value that cannot be converted stops
 * either pass with ErroConversao.
 */
#include "AjudaLayout.h"
#include "ErroConversao.h"
#include "LayoutPadrao.h"

using namespace zorva::productimport;
using namespace zorva::productimport::teste;

namespace {

constexpr int kPadrao = LayoutImportacao::Padrao;

const char kFornecedor[] =
    "Fornecedor não localizado em Fornecedor Integração - Cadastro de Fornecedor Integração - Pecuária";
const char kEspecie[] =
    "Espécie não parametrizada em Fornecedor Integração - Cadastro de Fornecedor Integração - Pecuária";
// Expected texts are compared exactly, so the two blanks after "Idade" matter.
const char kIdade[] =
    "Idade  não parametrizada em Fornecedor Integração - Cadastro de Fornecedor Integração - Pecuária";

class LayoutPadraoTest : public LayoutTeste
{
};

TEST_F(LayoutPadraoTest, LineLengthMustBeWithinBounds)
{
    const QString base = linhaValida(kPadrao, true);
    const char minimo[] = "Não possui a quantidade mínima de caracteres necessários.";
    const char maximo[] = "Não possui a quantidade máxima de caracteres permitidos.";
    // The shortest accepted line has 191 characters, which ends at the tenth position of the box
    // field (182 + 9), while the finding quotes the full field end, 206. The upper bound is 447:
    // the complete line passes and one more character fails.
    EXPECT_EQ(estrutura(kPadrao, base.left(190), 3), QList{achado(3, "1 a 206", "", minimo)});
    EXPECT_TRUE(estrutura(kPadrao, base.left(191)).isEmpty());
    EXPECT_TRUE(estrutura(kPadrao, base.left(376)).isEmpty());
    EXPECT_TRUE(estrutura(kPadrao, base).isEmpty());
    EXPECT_EQ(estrutura(kPadrao, base + u'X', 2), QList{achado(2, "1 a 447", "", maximo)});
    EXPECT_EQ(estrutura(kPadrao, QString()), QList{achado(1, "1 a 206", "", minimo)});
}

class ConteudoPadrao : public LayoutPadraoTest, public ::testing::WithParamInterface<CasoConteudo>
{
};

TEST_P(ConteudoPadrao, FindsWhatTheLineLacks)
{
    const CasoConteudo &caso = GetParam();
    EXPECT_EQ(conteudo(kPadrao, com(linhaValida(kPadrao), caso.posicao, caso.texto), 7), caso.esperado);
}

const char kTaras[] = "Soma de Tara Embalagem com Tara Total ficando zerada";

// Fields are trimmed before they are quoted, so "77777" appears without its padding. Series zeros
// pass although a blank series does not. In taresZeroWeightsSameText the eighteen characters from
// 85 set the net to 011100, the same text as the gross, and both tares to zero. In
// taresZeroWeightsDiffer the tares are zero but net and gross remain different values. Neither
// case gives a finding.
INSTANTIATE_TEST_SUITE_P(
    LayoutPadrao, ConteudoPadrao,
    ::testing::Values(
        CasoConteudo{"valid", 1, "001", {}},
        CasoConteudo{"boxBlank", 182, "          ", {achado(7, "182 a 206", "", "Número da Caixa não informado")}},
        CasoConteudo{"boxFiller", 182, "0000000000",
                     {achado(7, "182 a 206", "0000000000", "Número da Caixa não informado")}},
        CasoConteudo{"productionDateFiller", 53, "00000000",
                     {achado(7, "53 a 60", "00000000", "Data Produção não informado")}},
        CasoConteudo{"productFiller", 37, "000000000000",
                     {achado(7, "37 a 48", "000000000000", "Código do Produto não informado")}},
        CasoConteudo{"productBlank", 37, "            ", {achado(7, "37 a 48", "", "Código do Produto não informado")}},
        CasoConteudo{"productNotConfigured", 37, "77777       ",
                     {achado(7, "37 a 48", "77777",
                             "Produto (77777) não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra "
                             "-> Grupo Fornecedores)!  Linha (7)")}},
        CasoConteudo{"netFiller", 85, "000000", {achado(7, "85 a 90", "000000", "Peso Líquido não informado")}},
        CasoConteudo{"quantityFiller", 175, "000000",
                     {achado(7, "175 a 180", "000000", "Quantidade não informada ou deve ser maior do que ZERO")}},
        CasoConteudo{"expiryFiller", 61, "00000000", {achado(7, "61 a 68", "00000000", "Data Validade não informada")}},
        CasoConteudo{"documentFiller", 7, "000000000",
                     {achado(7, "7 a 15", "000000000", "Número Documento não informado")}},
        CasoConteudo{"seriesBlank", 4, "   ", {achado(7, "4 a 6", "", "Série Nota não informado")}},
        CasoConteudo{"seriesZerosPass", 4, "000", {}},
        // Tares zero: gross and net equal as written pass, and so do different values.
        CasoConteudo{"taresZeroWeightsSameText", 85, "011100000000000000", {}},
        CasoConteudo{"taresZeroWeightsDiffer", 91, "000000000000", {}},
        CasoConteudo{"netWithLeadingBlankTaresSet", 85, " 10000", {}}),
    nomeCaso);

TEST_F(LayoutPadraoTest, ZeroTaresWithOneWeightWrittenTwoWaysIsAFinding)
{
    // Net 053500, gross " 53500": the same value, different texts.
    const QString linha = com(com(linhaValida(kPadrao), 85, "053500000000000000"), 150, " 53500");
    // With zero tares the weights are compared twice, as numbers and as text. Here 53500 equals
    // 53500 but "053500" is not " 53500", and only this combination is reported.
    EXPECT_EQ(conteudo(kPadrao, linha, 2),
              QList{achado(2, "91 a 96 e 97 a 102", "000000e000000", kTaras)});
}

TEST_F(LayoutPadraoTest, BoxImportedBeforeIsADuplicate)
{
    consulta.caixasImportadas.insert(QStringLiteral("1000000001"), QStringLiteral("anterior.txt"));
    EXPECT_EQ(conteudo(kPadrao, linhaValida(kPadrao)),
              QList{achado(1, "182 a 206", "1000000001",
                           "A Caixa número (1000000001) já foi importada no arquivo (anterior.txt)")});
}

TEST_F(LayoutPadraoTest, ShortLineIsReadUpToItsEnd)
{
    const QString linha = linhaValida(kPadrao).left(191);
    // The box field runs to 206 but the line ends at 191, so the ten characters present are the
    // box number. Fields that lie wholly behind the end read as empty: the SIF code is stored as
    // empty text, and there is neither pallet nor slaughter data.
    EXPECT_TRUE(conteudo(kPadrao, linha).isEmpty());
    const ResultadoMapeamento r = mapear(*criar(kPadrao), linha, 1);
    ASSERT_TRUE(r.item);
    EXPECT_EQ(r.item->numeroCaixa, "1000000001");
    EXPECT_EQ(r.item->codigoSif, "");
    EXPECT_FALSE(r.item->pallet);
    EXPECT_FALSE(r.item->abate);
}

class ConteudoAbate : public LayoutPadraoTest, public ::testing::WithParamInterface<CasoConteudo>
{
};

TEST_P(ConteudoAbate, SlaughterFieldsOf447CharacterLines)
{
    const CasoConteudo &caso = GetParam();
    EXPECT_EQ(conteudo(kPadrao, com(linhaValida(kPadrao, true), caso.posicao, caso.texto)), caso.esperado);
}

// Zero species or age gives two findings, one for the missing value and one for the failed lookup.
// A zero tax number gives four: the missing number, the unknown supplier, and then species 1 and
// age 2, which are informed but not registered under that supplier.
INSTANTIATE_TEST_SUITE_P(
    LayoutPadrao, ConteudoAbate,
    ::testing::Values(
        CasoConteudo{"valid", 1, "001", {}},
        CasoConteudo{"band", 377, "0", {achado(1, "377", "0", "Banda não informada")}},
        CasoConteudo{"sequence", 378, "0000", {achado(1, "378 a 381", "0000", "Sequência de Abate não informada")}},
        CasoConteudo{"date", 382, "00000000", {achado(1, "382 a 389", "00000000", "Data de Abate não informada")}},
        CasoConteudo{"species", 390, "000000000",
                     {achado(1, "390 a 398", "000000000", "Id Espécie Animal não informado"),
                      achado(1, "390 a 398", "000000000", kEspecie)}},
        CasoConteudo{"sex", 399, "0", {achado(1, "399 a 399", "0", "Sexo não informado")}},
        CasoConteudo{"age", 400, "000000000",
                     {achado(1, "400 a 408", "000000000", "Idade do Animal não informada"),
                      achado(1, "400 a 408", "000000000", kIdade)}},
        CasoConteudo{"animalId", 409, "0000000000000000",
                     {achado(1, "409 a 424", "0000000000000000", "D.I.A. do Animal não informado")}},
        CasoConteudo{"registration", 425, "000000000",
                     {achado(1, "425 a 433", "000000000", "ID Registro Abate não informado")}},
        CasoConteudo{"taxNumber", 434, "00000000000000",
                     {achado(1, "434 a 447", "00000000000000", "CNPJ do Fornecedor não informado"),
                      achado(1, "434 a 447", "00000000000000", kFornecedor),
                      achado(1, "390 a 398", "000000001", kEspecie), achado(1, "400 a 408", "000000002", kIdade)}}),
    nomeCaso);

TEST_F(LayoutPadraoTest, LinesOfOtherLengthsGetNoSlaughterTests)
{
    // The slaughter area of a 446-character line is not read.
    const QString linha = com(linhaValida(kPadrao, true), 377, "0000000000").left(446);
    EXPECT_TRUE(conteudo(kPadrao, linha).isEmpty());
    EXPECT_TRUE(consulta.consultasIntegracao.isEmpty());
}

TEST_F(LayoutPadraoTest, IntegrationLookupsRunOncePerChangeOfValue)
{
    consulta.fornecedores.clear();
    auto layout = criar(kPadrao);
    QList<Inconsistencia> saida;
    // The three lines differ in their box but repeat supplier, species and age. Each of those is
    // looked up once, giving three lookups instead of nine, and the unknown supplier is reported
    // for the first line only.
    for (int n = 1; n <= 3; ++n)
        conteudo(*layout, linhaValida(kPadrao, true, false, n - 1), n, saida);
    EXPECT_EQ(saida, QList{achado(1, "434 a 447", "45987123000104", kFornecedor)});
    EXPECT_EQ(consulta.consultasIntegracao.size(), 3);

    // A new run starts its memories again.
    saida.clear();
    // The memories belong to the layout object, so a new one reports the same supplier again.
    conteudo(*criar(kPadrao), linhaValida(kPadrao, true), 1, saida);
    EXPECT_EQ(saida.size(), 1);
}

TEST_F(LayoutPadraoTest, SpeciesAndAgeAreCheckedAgainForAnotherSupplier)
{
    // The second supplier is registered, but not its species and age.
    consulta.fornecedores.insert(QStringLiteral("99888777000166"));
    // Both lines must go through the same object, or there would be no memory to test. Species and
    // age keep their values on the second line, but they were accepted for the first supplier;
    // without a new check after the supplier changes, the missing registrations would go
    // unnoticed.
    auto layout = criar(kPadrao);
    QList<Inconsistencia> saida;
    conteudo(*layout, linhaValida(kPadrao, true), 1, saida);
    conteudo(*layout, com(linhaValida(kPadrao, true, false, 1), 434, "99888777000166"), 2, saida);
    EXPECT_EQ(saida, (QList{achado(2, "390 a 398", "000000001", kEspecie), achado(2, "400 a 408", "000000002", kIdade)}));
}

TEST_F(LayoutPadraoTest, ConversionFailureNamesLineAndPosition)
{
    const auto tara = erroConversao([&] { conteudo(kPadrao, com(linhaValida(kPadrao), 91, "      "), 4); });
    ASSERT_TRUE(tara);
    EXPECT_EQ(tara->linha(), 4);
    // The tares are converted in the content pass, so a blank one raises an exception instead of
    // adding a finding. The message quotes the trimmed text, hence the empty quotes.
    EXPECT_EQ(tara->posicao(), QStringLiteral("91 a 96"));
    EXPECT_EQ(tara->mensagem(), QString::fromUtf8("'' não é um número válido. Linha (4), Posição (91 a 96)."));
    // Tares zero and neither weight a number: the gross one is named first.
    const auto pesos = erroConversao(
        [&] { conteudo(kPadrao, com(com(com(linhaValida(kPadrao), 91, "000000000000"), 85, "   x  "), 150, "  y   "), 4); });
    // Both tares are set to zero because the check then compares the weights as numbers and has to
    // convert them. Gross is converted before net, although net stands earlier in the line.
    ASSERT_TRUE(pesos);
    EXPECT_EQ(pesos->posicao(), QStringLiteral("150 a 155"));
    // A blank species is listed as not informed, then its lookup cannot convert it.
    EXPECT_THROW(conteudo(kPadrao, com(linhaValida(kPadrao, true), 390, "         ")), ErroConversao);
    // In the store pass: an impossible date.
    const auto data = erroConversao([&] { mapear(*criar(kPadrao), com(linhaValida(kPadrao), 53, "31022026"), 9); });
    ASSERT_TRUE(data);
    // The digits are read as day, month and year, and the message shows them with slashes. 31
    // February passes as digits but is no calendar date.
    EXPECT_EQ(data->mensagem(), QString::fromUtf8("'31/02/2026' não é uma data válida. Linha (9), Posição (53 a 60)."));
}

TEST_F(LayoutPadraoTest, MapsA447CharacterLineWithPallet)
{
    const ResultadoMapeamento r = mapear(*criar(kPadrao), linhaValida(kPadrao, true, true), 1);
    ASSERT_TRUE(r.item);
    ASSERT_FALSE(r.produtoNaoConfigurado);
    const ItemImportado &item = *r.item;
    EXPECT_EQ(item.codigoProdutoArquivo, "1001");
    EXPECT_EQ(item.sequencialProduto, 501);
    EXPECT_EQ(item.sequenciaPesagem, TextoOuNumero(Decimal(1)));
    EXPECT_EQ(item.numeroCaixa, "1000000001");
    EXPECT_EQ(item.dataProducao, QDate(2026, 12, 1));
    EXPECT_EQ(item.dataValidade, QDate(2027, 3, 1));
    EXPECT_EQ(item.quantidade, Decimal(2));
    EXPECT_EQ(item.pesoBruto, Decimal(111, 1));
    EXPECT_EQ(item.pesoLiquido, Decimal(10));
    EXPECT_EQ(item.taraInterna, Decimal(1, 1));
    EXPECT_EQ(item.taraExterna, Decimal(1));
    // The total agrees with both sources: 0.1 inner plus 1 outer tare, and 11.1 gross less 10 net,
    // each give 1.1.
    EXPECT_EQ(item.taraTotal, Decimal(11, 1));
    EXPECT_EQ(item.serie, TextoOuNumero(Decimal(1)));
    EXPECT_EQ(item.numeroDocumento, TextoOuNumero(Decimal(4711)));
    EXPECT_EQ(item.codigoSif, "1234");
    ASSERT_TRUE(item.abate);
    EXPECT_EQ(*item.abate, (DadosAbate{Decimal(1), Decimal(1), QDate(2026, 11, 30), Decimal(1), "M", Decimal(2),
                                       "1000000000000000", Decimal(1), "45987123000104"}));
    // Twenty digits, beyond any 64-bit number, kept exactly; tares as written.
    ASSERT_TRUE(item.pallet);
    // Pallet tares are not scaled like the box weights, so 25000 stays 25000. The last value is
    // empty and has no column of its own in the list below.
    EXPECT_EQ(*item.pallet,
              (DadosPallet{"90000000000000000001", Decimal(25000), Decimal(10000), Decimal(500), {}}));

    // Comparing the joined names fixes the order as well as the set of columns. Slaughter and
    // pallet columns stand between SERIE and NUMERO_DOCUMENTO, not at the end.
    QStringList nomes;
    for (const auto &coluna : item.colunas(1, 2))
        nomes.append(coluna.first);
    EXPECT_EQ(nomes.join(u' '),
              QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM ID_IMPORTACAO_PRODUTO_ARQUIVO CODIGO_PRODUTO_ARQUIVO "
                             "SEQUENCIAL_PRODUTO SEQUENCIA_PESAGEM NUMERO_CAIXA DATA_PRODUCAO DATA_VALIDADE QUANTIDADE "
                             "PESO_BRUTO PESO_LIQUIDO TARA_INTERNA TARA_EXTERNA TARA_TOTAL SERIE BANDA SEQUENCIA_ABATE "
                             "DATA_ABATE ID_ESPECIE SEXO ID_IDADE DIA ID_REGISTRO_ABATE CNPJ_FORNECEDOR ID_PALLET "
                             "TARA_PALLET TARA_RACK TARA_STRECH NUMERO_DOCUMENTO CODIGO_SIF"));
    // The identifier is handed over as text because a double could not hold its twenty digits
    // exactly. The tare is handed over as a double.
    EXPECT_EQ(valorColuna(item, "ID_PALLET"), QVariant(QStringLiteral("90000000000000000001")));
    EXPECT_EQ(valorColuna(item, "TARA_INTERNA"), QVariant(0.1));
    EXPECT_EQ(valorColuna(item, "DATA_ABATE"), QVariant(QDate(2026, 11, 30)));
}

TEST_F(LayoutPadraoTest, PalletDataOnlyWithAPalletIdentifier)
{
    const QString comPallet = linhaValida(kPadrao, false, true);
    // Identifier of twenty zeros: no pallet, whatever the tares hold.
    EXPECT_FALSE(mapear(*criar(kPadrao), com(comPallet, 333, "00000000000000000000"), 1).item->pallet);
    // Leading zeros of the identifier go; a tare with leading zeros is its value unscaled.
    const auto r = mapear(*criar(kPadrao), com(com(comPallet, 333, "00000000000000000123"), 353, "000150"), 1);
    ASSERT_TRUE(r.item->pallet);
    EXPECT_EQ(r.item->pallet->idPallet, "123");
    EXPECT_EQ(r.item->pallet->taraPallet, Decimal(150));
    // Blanks count as informed and do not convert.
    EXPECT_THROW(mapear(*criar(kPadrao), com(comPallet, 333, "                    "), 1), ErroConversao);
    // The identifier is present here, so the pallet tares are converted and a blank one stops the
    // mapping.
    EXPECT_THROW(mapear(*criar(kPadrao), com(comPallet, 359, "      "), 1), ErroConversao);
}

TEST_F(LayoutPadraoTest, CampoInformado)
{
    // The field is compared with the filler as text. Two blanks differ from "00" and count as
    // informed, and so does the single "0" of a line that ends inside the field. A line that ends
    // before the field gives no text at all, which counts as not informed.
    EXPECT_TRUE(LayoutPadrao::CampoInformado(CamposLinha(LinhaArquivo("abc  ")), 4, QLatin1String("00"), 2));
    EXPECT_FALSE(LayoutPadrao::CampoInformado(CamposLinha(LinhaArquivo("abc00")), 4, QLatin1String("00"), 2));
    EXPECT_TRUE(LayoutPadrao::CampoInformado(CamposLinha(LinhaArquivo("abc0")), 4, QLatin1String("00"), 2));
    EXPECT_FALSE(LayoutPadrao::CampoInformado(CamposLinha(LinhaArquivo("abc")), 4, QLatin1String("00"), 2));
}

TEST_F(LayoutPadraoTest, BoxKeepsItsLeadingZeros)
{
    // The stored box is the text as written, unlike the 251 layout, where leading zeros are
    // removed.
    EXPECT_EQ(mapear(*criar(kPadrao), com(linhaValida(kPadrao), 182, "0000012345"), 1).item->numeroCaixa,
              "0000012345");
}

TEST_F(LayoutPadraoTest, ProductUnknownAtStoringIsReportedApart)
{
    auto layout = criar(kPadrao);
    QList<Inconsistencia> saida;
    conteudo(*layout, linhaValida(kPadrao), 3, saida);
    ASSERT_TRUE(saida.isEmpty());
    consulta.produtos.clear(); // the configuration changed meanwhile
    // The same layout object accepted this product a moment ago, yet mapear asks consulta again,
    // so a product removed between the passes is noticed. The caller has to test item before using
    // it: it is empty when produtoNaoConfigurado is set.
    const ResultadoMapeamento r = mapear(*layout, linhaValida(kPadrao), 3);
    EXPECT_FALSE(r.item);
    ASSERT_TRUE(r.produtoNaoConfigurado);
    EXPECT_EQ(*r.produtoNaoConfigurado,
              achado(3, "37 a 48", "1001",
                     "Produto (1001) não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> Grupo "
                     "Fornecedores)!  Linha (3)"));
    // The standard layout gives no layout column, where the 218, 251 and CSV layouts return their
    // own name.
    EXPECT_FALSE(layout->colunaLayout());
}

} // namespace
