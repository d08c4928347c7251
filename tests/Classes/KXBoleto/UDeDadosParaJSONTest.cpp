// The five bank-slip API field maps: all 95 entries dumped in order and
// compared with mapas_campos.tsv, then the lookups callers make and the
// maps' life from the unit's initialization to its finalization.
#include "kxboleto/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Indexed directly by TipoDoCampoJSON(), so the names must follow the enum's numeric order, and a
// new type needs its name here before it is dumped.
const char *const tipos[] = {"tpString", "tpNumeric", "tpInteger", "tpBoolean", "tpDate", "tpDateTime", "tpMoney"};

QStringList Despejo()
{
    // Copies the global pointers on each call, so the maps must be initialized first. Making this
    // array static would keep pointers from an earlier initialization.
    const std::pair<const char *, TMapaCampos *> mapas[] = {
        {"MapaCamposTitulo", MapaCamposTitulo}, {"MapaCamposImpressao", MapaCamposImpressao},
        {"MapaCamposCedente", MapaCamposCedente}, {"MapaCamposConta", MapaCamposConta},
        {"MapaCamposConvenio", MapaCamposConvenio}};
    QStringList linhas;
    for (const auto &[nome, mapa] : mapas) {
        for (int i = 0; i < mapa->Count(); ++i) {
            const TDeDadosParaJSON &e = *mapa->Objects(i);
            // Positions are written from 1 while Strings and Objects count from 0: the entry at
            // index 0 is dumped as 1.
            linhas << QStringList{QString::fromLatin1(nome), QString::number(i + 1), mapa->Strings(i),
                                  e.NomeColunaDataSet(), e.NomeColunaAPI(),
                                  QString::fromLatin1(tipos[e.TipoDoCampoJSON()])}
                          .join(u'\t');
        }
    }
    return linhas;
}

class UDeDadosParaJSONTest : public ::testing::Test
{
protected:
    void SetUp() override { InicializarUDeDadosParaJSON(); }
    void TearDown() override { FinalizarUDeDadosParaJSON(); }
};

} // namespace

TEST_F(UDeDadosParaJSONTest, AsNoventaECincoEntradas)
{
    QFile f(QStringLiteral(KXBOLETO_DADOS_TESTE "/mapas_campos.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a final line break, which would otherwise count
    // as an extra entry.
    QStringList esperado = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    esperado.removeFirst(); // column titles
    ASSERT_EQ(esperado.size(), 95);
    const QStringList despejo = Despejo();
    // Runs to the longer list. value() gives an empty string past the end, so a missing or surplus
    // entry fails at its own index instead of reading out of range.
    for (qsizetype i = 0; i < qMax(despejo.size(), esperado.size()); ++i)
        EXPECT_EQ(despejo.value(i), esperado.value(i)) << i;
}

TEST_F(UDeDadosParaJSONTest, Consultas)
{
    const TDeDadosParaJSON *valor = MapaCamposTitulo->Entrada(u"VALOR"_s);
    // Asserted rather than expected, because the next lines dereference the pointer.
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaAPI(), u"TituloValor"_s);
    EXPECT_EQ(valor->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(MapaCamposTitulo->Entrada(QString())->NomeColunaAPI(), u"TituloCodDesconto"_s);
    EXPECT_EQ(MapaCamposConvenio->Entrada(u"Conta"_s)->TipoDoCampoJSON(), tpInteger);
    EXPECT_EQ(MapaCamposConvenio->Entrada(u"ConvenioNossoNumeroBanco"_s)->TipoDoCampoJSON(), tpBoolean);
    // An unknown name answers with a null pointer, which callers have to check before use.
    EXPECT_EQ(MapaCamposConta->Entrada(u"Inexistente"_s), nullptr);
    EXPECT_EQ(MapaCamposImpressao->IndexOf(u"TIPO_IMPRESSAO_PLUGBOLETO"_s), 0);
}

// Uses plain TEST because the fixture would already have initialized the maps, and the first check
// needs them null.
TEST(UDeDadosParaJSONVida, DaInicializacaoAFinalizacao)
{
    EXPECT_EQ(MapaCamposTitulo, nullptr);
    InicializarUDeDadosParaJSON();
    TMapaCampos *titulo = MapaCamposTitulo;
    // A second initialization builds nothing anew; the maps go with the last finalization.
    InicializarUDeDadosParaJSON();
    EXPECT_EQ(MapaCamposTitulo, titulo);
    EXPECT_EQ(MapaCamposTitulo->Count(), 58);
    FinalizarUDeDadosParaJSON();
    // Two initializations need two finalizations: after the first the same map is still in place,
    // after the second all five pointers are null.
    EXPECT_EQ(MapaCamposTitulo, titulo);
    FinalizarUDeDadosParaJSON();
    for (TMapaCampos *mapa : {MapaCamposTitulo, MapaCamposImpressao, MapaCamposCedente, MapaCamposConta,
                              MapaCamposConvenio})
        EXPECT_EQ(mapa, nullptr);
    // One finalization more than there were initializations; the test passes as long as this call
    // returns normally.
    FinalizarUDeDadosParaJSON();
}
