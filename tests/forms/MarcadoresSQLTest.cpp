#include "C_MarcadoresSQL.h"
#include "QtPrinters.h"

#include <data/DataError.h>
#include <data/Dialect.h>
#include <data/MemDataset.h>

#include <gtest/gtest.h>

using namespace MarcadoresSQL;
using zorva::data::DataError;
using zorva::data::FieldDef;
using zorva::data::FieldType;
using zorva::data::MemDataset;

namespace {

const QString W = MarcadorWhere;
const QString O = MarcadorOrderBy;

// The fields a browse query over a small table would have.
class Campos : public ::testing::Test {
protected:
    void SetUp() override
    {
        dados.setFieldDefs({{QStringLiteral("CODIGO"), FieldType::Integer},
                            {QStringLiteral("NOME"), FieldType::String, 60},
                            {QStringLiteral("VALOR"), FieldType::Bcd, 0, 2},
                            {QStringLiteral("DATA"), FieldType::DateTime},
                            {QStringLiteral("Razão \"Social\""), FieldType::String, 60}});
        dados.open();
    }
    MemDataset dados;
    zorva::data::SqliteDialect sqlite;
    zorva::data::PostgresDialect postgres;
};

TEST(MarcadoresSQL, FindsTheLastMarkerLineButNeverTheFirstLine)
{
    const struct {
        QStringList linhas;
        int where;
        int orderBy;
    } casos[] = {
        {{"SELECT 1"}, -1, -1},
        {{"SELECT 1", W, O}, 1, 2},
        {{O + " ORDER BY X", "SELECT 1"}, -1, -1},
        {{"SELECT 1", "  " + W + " x", W, "WHERE A = 1", O + " ORDER BY NOME"}, 2, 4},
        {{W, "SELECT 1"}, -1, -1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(LinhaWhere(c.linhas), c.where) << c.linhas.join(u'|').toStdString();
        EXPECT_EQ(LinhaOrderBy(c.linhas), c.orderBy) << c.linhas.join(u'|').toStdString();
    }
}

TEST(MarcadoresSQL, ColumnSortRewritesOnlyTheOrderBySection)
{
    // The browse window's rule and the record editor's, side by side: the
    // browse window adds the WHERE marker when the text holds none, the
    // editor exactly when no line held the ORDER BY marker.
    const QString nome = QStringLiteral("\"NOME\"");
    const struct {
        QStringList antes;
        QString direcao;
        QStringList navegacao;
        QStringList editor;
    } casos[] = {
        // A default ORDER BY on the marker's own line goes with it.
        {{"SELECT * FROM X", W, O + " ORDER BY CODIGO"}, {},
         {"SELECT * FROM X", W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM X", W, O, "ORDER BY \"NOME\""}},
        // Without markers both are appended.
        {{"SELECT * FROM X"}, {},
         {"SELECT * FROM X", W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM X", W, O, "ORDER BY \"NOME\""}},
        // Sorting twice keeps one ORDER BY line; the WHERE lines stay.
        {{"SELECT * FROM X", W, "WHERE A = :P", O, "ORDER BY \"NOME\""}, {},
         {"SELECT * FROM X", W, "WHERE A = :P", O, "ORDER BY \"NOME\""},
         {"SELECT * FROM X", W, "WHERE A = :P", O, "ORDER BY \"NOME\""}},
        // A WHERE marker without an ORDER BY marker: the browse window does
        // not repeat it, the editor adds a second one.
        {{"SELECT * FROM X", W, "WHERE A = 1"}, "DESC",
         {"SELECT * FROM X", W, "WHERE A = 1", O, "ORDER BY \"NOME\" DESC"},
         {"SELECT * FROM X", W, "WHERE A = 1", W, O, "ORDER BY \"NOME\" DESC"}},
        // An ORDER BY marker without a WHERE marker: the browse window adds
        // one, the editor none.
        {{"SELECT * FROM X", O + " ORDER BY CODIGO"}, {},
         {"SELECT * FROM X", W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM X", O, "ORDER BY \"NOME\""}},
        // A marker on the first line counts as missing.
        {{"SELECT * FROM X " + O}, "ASC",
         {"SELECT * FROM X " + O, W, O, "ORDER BY \"NOME\" ASC"},
         {"SELECT * FROM X " + O, W, O, "ORDER BY \"NOME\" ASC"}},
        {{"SELECT * FROM X " + W, O}, {},
         {"SELECT * FROM X " + W, W, O, "ORDER BY \"NOME\""},
         {"SELECT * FROM X " + W, O, "ORDER BY \"NOME\""}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(OrdenaPor(c.antes, nome, c.direcao), c.navegacao) << c.antes.join(u'|').toStdString();
        EXPECT_EQ(OrdenaPor(c.antes, nome, c.direcao, RegraWhere::Navegacao), c.navegacao)
            << c.antes.join(u'|').toStdString();
        EXPECT_EQ(OrdenaPor(c.antes, nome, c.direcao, RegraWhere::Editor), c.editor) << c.antes.join(u'|').toStdString();
    }
}

TEST_F(Campos, FieldNamesComeOnlyFromTheDatasetAndAreQuoted)
{
    EXPECT_EQ(CampoQuotado(dados, QStringLiteral("nome"), sqlite), QStringLiteral("\"NOME\""));
    EXPECT_EQ(CampoQuotado(dados, QStringLiteral("NOME"), postgres), QStringLiteral("\"nome\""));
    EXPECT_EQ(CampoQuotado(dados, QStringLiteral("Razão \"Social\""), postgres), QStringLiteral("\"Razão \"\"Social\"\"\""));
    EXPECT_THROW(CampoQuotado(dados, QStringLiteral("NOME\" FROM X; --"), sqlite), DataError);
}

TEST_F(Campos, SearchLineBindsTheTrimmedValueInEveryOperatorAndCase)
{
    const struct {
        const char *campo;
        const char *operador;
        Caixa caixa;
        const char *valor;
        QString linha;
        QVariant vinculado;
    } casos[] = {
        {"NOME", "Contendo", Caixa::Maiusculas, " ab'c ", "WHERE Upper(\"NOME\") LIKE :P", "%AB'C%"},
        {"NOME", "Iniciado", Caixa::Minusculas, "AbC", "WHERE Lower(\"NOME\") LIKE :P", "abc%"},
        {"NOME", "Finalizado", Caixa::Identico, "AbC", "WHERE \"NOME\" LIKE :P", "%AbC"},
        {"NOME", "=", Caixa::Identico, " 50% ", "WHERE \"NOME\" = :P", "50%"},
        {"NOME", "<", Caixa::Identico, "b", "WHERE \"NOME\" < :P", "b"},
        {"NOME", "<=", Caixa::Identico, "b", "WHERE \"NOME\" <= :P", "b"},
        {"NOME", ">", Caixa::Identico, "b", "WHERE \"NOME\" > :P", "b"},
        {"NOME", ">=", Caixa::Identico, "b", "WHERE \"NOME\" >= :P", "b"},
        {"NOME", "<>", Caixa::Maiusculas, "b", "WHERE Upper(\"NOME\") <> :P", "B"},
        // Patterns and case functions search number and date columns through their text.
        {"CODIGO", "Contendo", Caixa::Maiusculas, "12", "WHERE Upper(" + sqlite.numberTextExpression("\"CODIGO\"") + ") LIKE :P", "%12%"},
        {"DATA", "Iniciado", Caixa::Identico, "01/", "WHERE " + sqlite.dateTextExpression("\"DATA\"") + " LIKE :P", "01/%"},
        // Plain comparisons bind the typed text as a number or a date, in every case option;
        // a date without a time compares the column's day.
        {"CODIGO", ">", Caixa::Maiusculas, "5", "WHERE \"CODIGO\" > :P", qlonglong(5)},
        {"CODIGO", ">", Caixa::Identico, " 5 ", "WHERE \"CODIGO\" > :P", qlonglong(5)},
        {"VALOR", "<=", Caixa::Minusculas, "1234,5", "WHERE \"VALOR\" <= :P", 1234.5},
        {"DATA", ">=", Caixa::Maiusculas, "02/01/2024", "WHERE " + sqlite.dayStartExpression("\"DATA\"") + " >= :P",
         QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"DATA", "<", Caixa::Identico, "02/01/2024 10:30", "WHERE \"DATA\" < :P", QDateTime(QDate(2024, 1, 2), QTime(10, 30))},
    };
    for (const auto &c : casos) {
        const Predicado p = LinhaPesquisa(dados.fieldByName(c.campo), c.operador, c.valor, c.caixa, sqlite, "P");
        EXPECT_EQ(p.texto, c.linha) << c.operador;
        EXPECT_EQ(p.valor, c.vinculado) << c.operador;
    }
    // PostgreSQL has no upper() of a number: its text goes through the dialect.
    EXPECT_EQ(LinhaPesquisa(dados.fieldByName("VALOR"), "Contendo", "1", Caixa::Maiusculas, postgres, "P").texto,
              "WHERE Upper(" + postgres.numberTextExpression("\"valor\"") + ") LIKE :P ESCAPE ''");
    EXPECT_THROW(LinhaPesquisa(dados.fieldByName("NOME"), "LIKE '%' OR 1=1 --", "x", Caixa::Identico, sqlite, "P"), DataError);
    // A typed text that does not read as the column's kind gets the conversion error.
    EXPECT_THROW(LinhaPesquisa(dados.fieldByName("CODIGO"), "=", "12A", Caixa::Identico, sqlite, "P"), DataError);
    EXPECT_THROW(LinhaPesquisa(dados.fieldByName("DATA"), "<", "31/02/2024", Caixa::Identico, sqlite, "P"), DataError);
    EXPECT_THROW(LinhaPesquisa(dados.fieldByName("CODIGO"), "<", "5A", Caixa::Maiusculas, sqlite, "P"), DataError);
    // Only % and _ are wildcards: PostgreSQL is told that a backslash is no escape.
    EXPECT_EQ(LinhaPesquisa(dados.fieldByName("NOME"), "Contendo", "\\", Caixa::Identico, postgres, "P").texto,
              "WHERE \"nome\" LIKE :P ESCAPE ''");
    EXPECT_EQ(LinhaPesquisa(dados.fieldByName("NOME"), "=", "\\", Caixa::Identico, postgres, "P").texto, "WHERE \"nome\" = :P");
}

TEST(MarcadoresSQL, SearchReplacesTheWhereSectionOnly)
{
    const QStringList base = TextoPesquisa(QStringLiteral("select 1 CODIGO"));
    EXPECT_EQ(base, (QStringList{"SELECT * FROM (", "select 1 CODIGO", ") T", W, O}));
    EXPECT_EQ(TextoPesquisa("select 1", "\"NOME\"").last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(TextoPesquisaReport("select 1"), (QStringList{"SELECT T.*  FROM (", "select 1", ") T ", W, O}));

    // Two searches in a row leave one WHERE line; a sort in between stays.
    QStringList texto = TrocaWhere(base, "WHERE A LIKE :P");
    texto = OrdenaPor(texto, "\"A\"");
    texto = TrocaWhere(texto, "WHERE B = :P");
    EXPECT_EQ(texto, (QStringList{"SELECT * FROM (", "select 1 CODIGO", ") T", W, "WHERE B = :P", O, "ORDER BY \"A\""}));
    // Without markers the section is added at the end.
    EXPECT_EQ(TrocaWhere({"SELECT 1"}, "WHERE X"), (QStringList{"SELECT 1", W, "WHERE X"}));
    // With only a WHERE marker, the old lines after it go.
    EXPECT_EQ(TrocaWhere({"SELECT 1", W, "WHERE Y"}, "WHERE X"), (QStringList{"SELECT 1", W, "WHERE X"}));
}

// A control character in typed search text would cut SQLite's pattern at a
// NUL or break PostgreSQL's statement: every search refuses it with the
// invalid-value message, quoting the text readably.
TEST(MarcadoresSQL, SearchTextWithAControlCharacterIsRefused)
{
    EXPECT_EQ(ValorDePesquisa(QStringLiteral(" \tab c\r\n")), QStringLiteral("ab c"));
    EXPECT_EQ(ValorDePesquisa(QString::fromUtf8("Açúcar ½")), QString::fromUtf8("Açúcar ½"));
    const QString nul = QStringLiteral("a%1b").arg(QChar(0));
    for (const QString &texto : {nul, QStringLiteral("a\tb"), QStringLiteral("a\nb"), QStringLiteral("a\x7F"),
                                 QStringLiteral("a\u0085b"), QStringLiteral("x").repeated(70) + QChar(1),
                                 // A character beyond U+FFFF across the quote's limit is quoted whole.
                                 QStringLiteral("x").repeated(59) + QString::fromUcs4(U"\U0001F404") + QChar(1)}) {
        try {
            ValorDePesquisa(texto);
            ADD_FAILURE() << "accepted " << texto.toStdString();
        } catch (const DataError &e) {
            EXPECT_TRUE(e.message().startsWith(u'\'')) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("não é um valor válido"))) << e.message().toStdString();
            for (QChar c : e.message())
                EXPECT_NE(c.category(), QChar::Other_Control) << e.message().toStdString();
            EXPECT_LT(e.message().size(), 140) << e.message().toStdString();
            EXPECT_TRUE(e.message().isValidUtf16()) << e.message().toStdString();
        }
    }
    EXPECT_THROW(ValorPalavra(ModoPalavra::Conteudo, nul), DataError);
}

TEST(MarcadoresSQL, OlderDialogsWordAndColumnSort)
{
    EXPECT_EQ(ValorPalavra(ModoPalavra::Conteudo, QString()), QStringLiteral("%%"));
    EXPECT_EQ(ValorPalavra(ModoPalavra::IniciadoPor, QStringLiteral(" ab ")), QStringLiteral("AB%"));
    EXPECT_EQ(ValorPalavra(ModoPalavra::FinalizadoPor, QStringLiteral("ab")), QStringLiteral("%AB"));

    const QString nome = QStringLiteral("\"NOME\"");
    const QString base = QStringLiteral("select * from x\nwhere a = :WordSearch\n");
    const QString primeiro = OrdenaTextoPorColuna(base, nome);
    EXPECT_EQ(primeiro, QStringLiteral("select * from x\n where a = :WordSearch order by \"NOME\" ASC /* ORDER ASC */"));
    // Each further click on the same column flips the direction; another
    // column starts ascending.
    const QString segundo = OrdenaTextoPorColuna(primeiro + u'\n', nome);
    EXPECT_TRUE(segundo.endsWith(QStringLiteral("where a = :WordSearch order by \"NOME\" DESC /* ORDER DESC */"))) << qPrintable(segundo);
    const QString terceiro = OrdenaTextoPorColuna(segundo + u'\n', nome);
    EXPECT_TRUE(terceiro.endsWith(QStringLiteral("where a = :WordSearch order by \"NOME\" ASC /* ORDER ASC */"))) << qPrintable(terceiro);
    const QString outra = OrdenaTextoPorColuna(segundo + u'\n', QStringLiteral("\"CODIGO\""));
    EXPECT_TRUE(outra.endsWith(QStringLiteral("where a = :WordSearch order by \"CODIGO\" ASC /* ORDER ASC */"))) << qPrintable(outra);
    // A caller's own ORDER BY on exactly that field: the first click removes it.
    EXPECT_EQ(OrdenaTextoPorColuna(QStringLiteral("select * from x\norder by \"NOME\"\n"), nome), QStringLiteral("select * from x\n"));
}

TEST_F(Campos, FilterWritesCriteriaLinesWithBoundValues)
{
    const QStringList base{"SELECT * FROM (select * from t) X"};
    TextoFiltro f = MontaFiltro(base, {{"E", "nome", "IGUAL", " P ", ""}}, dados, sqlite, {});
    EXPECT_EQ(f.erro, TextoFiltro::Nenhum);
    EXPECT_EQ(f.textoTeste(), (QStringList{base[0], W, "WHERE ", "  \"NOME\" = :CRITERIO1", "AND 1 = 0"}));
    ASSERT_EQ(f.valores.size(), 1);
    EXPECT_EQ(f.valores[0].second, QVariant(QStringLiteral("P")));

    const struct {
        Criterio criterio;
        QString linha;
        QVariantList valores;
    } casos[] = {
        {{"OU", "NOME", "CONTENDO", "a'b", ""}, "  \"NOME\" LIKE :CRITERIO1", {"%a'b%"}},
        {{"E", "NOME", "INICIADO", "a", ""}, "  \"NOME\" LIKE :CRITERIO1", {"a%"}},
        {{"E", "NOME", "FINALIZADO", "a", ""}, "  \"NOME\" LIKE :CRITERIO1", {"%a"}},
        {{"E", "NOME", "DIFERENTE", "a", ""}, "  \"NOME\" <> :CRITERIO1", {"a"}},
        {{"E", "CODIGO", "MAIOR", "-12", ""}, "  \"CODIGO\" > :CRITERIO1", {qlonglong(-12)}},
        {{"E", "VALOR", "MAIOR IGUAL", "1.5", ""}, "  \"VALOR\" >= :CRITERIO1", {1.5}},
        {{"E", "CODIGO", "MENOR", "3", ""}, "  \"CODIGO\" < :CRITERIO1", {qlonglong(3)}},
        {{"E", "CODIGO", "MENOR IGUAL", "3", ""}, "  \"CODIGO\" <= :CRITERIO1", {qlonglong(3)}},
        {{"E", "NOME", "NULO", "x", "y"}, "  \"NOME\" IS NULL ", {}},
        {{"E", "NOME", "DENTRO", " 'A', 'B' ", ""}, "  \"NOME\" IN (:CRITERIO1,:CRITERIO2)", {"A", "B"}},
        {{"E", "DATA", "ENTRE", "01/02/2024", "29/02/2024"}, "  \"DATA\" BETWEEN :CRITERIO1 AND :CRITERIO2",
         {QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 29), QTime(0, 0))}},
    };
    for (const auto &c : casos) {
        f = MontaFiltro(base, {c.criterio}, dados, sqlite, {});
        EXPECT_EQ(f.erro, TextoFiltro::Nenhum) << c.criterio.operador.toStdString();
        EXPECT_EQ(f.linhas.last(), c.linha);
        QVariantList vinculados;
        for (const auto &v : f.valores)
            vinculados << v.second;
        EXPECT_EQ(vinculados, c.valores) << c.criterio.operador.toStdString();
    }
}

TEST_F(Campos, FilterKeepsTheOrderByPartAndJoinsWithConnectors)
{
    const QStringList base{"SELECT * FROM T", W, "WHERE ", "  \"NOME\" = :CRITERIO1", O, "ORDER BY \"NOME\""};
    // The query's own parameter CRITERIO1 is not reused.
    const TextoFiltro f = MontaFiltro(base, {{"OU", "CODIGO", "IGUAL", "1", ""}, {"OU", "Razão \"Social\"", "NULO", "", ""}},
                                      dados, postgres, {"criterio1"});
    EXPECT_EQ(f.texto(), (QStringList{"SELECT * FROM T", W, "WHERE ", "  \"codigo\" = :ZCRITERIO1",
                                      "OR  \"Razão \"\"Social\"\"\" IS NULL ", O, "ORDER BY \"NOME\""}));
    // Every row deleted: the filter part disappears and the test uses WHERE.
    const TextoFiltro vazio = MontaFiltro(base, {}, dados, sqlite, {});
    EXPECT_EQ(vazio.texto(), (QStringList{"SELECT * FROM T", O, "ORDER BY \"NOME\""}));
    EXPECT_EQ(vazio.textoTeste(), (QStringList{"SELECT * FROM T", "WHERE 1 = 0"}));
}

TEST_F(Campos, FilterRefusesBadValuesAndUnknownFields)
{
    const QStringList base{"SELECT * FROM T"};
    const struct {
        Criterio criterio;
        TextoFiltro::Erro erro;
    } casos[] = {
        {{"E", "DATA", "ENTRE", "01/02/2024", "31/02/2024"}, TextoFiltro::DataInvalida},
        {{"E", "DATA", "CONTENDO", "01/02/2024", ""}, TextoFiltro::DataInvalida},
        {{"E", "CODIGO", "IGUAL", "1,5", ""}, TextoFiltro::CriterioInvalido},
        {{"E", "CODIGO", "IGUAL", "1 OR 1=1", ""}, TextoFiltro::CriterioInvalido},
        {{"E", "DATA", "DENTRO", "01/02/2024, 32/01/2024", ""}, TextoFiltro::CriterioInvalido},
        // The two words that read no value by the field's kind fail like a
        // text that does not run when the query no longer has the field.
        {{"E", "NOME\" = 'x' OR \"1", "NULO", "", ""}, TextoFiltro::CriterioInvalido},
        {{"E", "SUMIDO", "DENTRO", "1, 2", ""}, TextoFiltro::CriterioInvalido},
        // A control character would cut or break the pattern on some backend.
        {{"E", "NOME", "CONTENDO", QStringLiteral("a%1b").arg(QChar(0)), ""}, TextoFiltro::CriterioInvalido},
        {{"E", "NOME", "DENTRO", "'a', 'b\x01'", ""}, TextoFiltro::CriterioInvalido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MontaFiltro(base, {c.criterio}, dados, sqlite, {}).erro, c.erro) << c.criterio.valor1.toStdString();
    EXPECT_THROW(MontaFiltro(base, {{"E", "NOME\" = 'x' OR \"1", "IGUAL", "x", ""}}, dados, sqlite, {}), DataError);
    // Patterns of the filter treat a backslash as an ordinary character too.
    EXPECT_EQ(MontaFiltro(base, {{"E", "NOME", "CONTENDO", "\\", ""}}, dados, postgres, {}).linhas.last(),
              "  \"nome\" LIKE :CRITERIO1 ESCAPE ''");
    EXPECT_THROW(MontaFiltro(base, {{"E", "NOME", "IGUAL; DROP", "", ""}}, dados, sqlite, {}), DataError);
    EXPECT_EQ(OperadoresFiltro().size(), 12);
}

} // namespace
