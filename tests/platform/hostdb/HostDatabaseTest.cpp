// Contract of the host database on both backends: the tables and columns
// the library uses, the server-side functions, sequences and the
// session-private rows.
#include "TestDatabase.h"

#include "hostdb/HostDatabase.h"

#include <QDateTime>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <stdexcept>

#include <unistd.h>

using zorva::testsupport::isPostgres;
using zorva::testsupport::TestDatabase;

namespace {

// Prepares, binds the values to the question marks in order, and executes. A failure is recorded
// with the statement and the driver's message but does not stop the test, and the query is
// returned all the same, so a caller finds no row in it. Statements that are expected to fail
// therefore use a QSqlQuery of their own.
QSqlQuery run(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    // Asks the driver for numbers as strings. Read as a double, a number of twenty digits would
    // lose its last ones. It is set before the execution so that it holds for the result.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

// A statement PostgreSQL does not prepare (a role's, a function's, a
// session's setting), run as it is.
void execute(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// The first column of the first row, or an invalid variant without rows.
QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = run(db, sql, values);
    // The invalid variant counts as null and converts to 0, which text() and count() rely on.
    return q.next() ? q.value(0) : QVariant();
}

// Makes one comparable string of any answer. NULL and a missing row both become "<null>", so a
// step that expects "<null>" does not tell them apart.
QString text(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    const QVariant v = scalar(db, sql, values);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// A date-time column: PostgreSQL hands a QDateTime, SQLite its text.
QDateTime dateTime(QSqlDatabase db, const QString &sql)
{
    const QVariant v = scalar(db, sql);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // Text of any other shape gives an invalid QDateTime, which then fails the comparison in the
    // test. A value with only a date or with fractions of a second would be such a case.
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The name usuario_banco() has to answer in the tests' own session: the role on PostgreSQL, a
// fixed name on SQLite. runSteps() puts it in place of "<login>".
QString loginUser()
{
    return isPostgres() ? QStringLiteral("postgres") : QStringLiteral("ZORVA");
}

TEST(EmptyDatabase, OpensWithoutTheHostSchema)
{
    TestDatabase t(TestDatabase::Empty);
    // A plain query instead of run(), because the last statement has to fail and run() would
    // report that as an error of the test.
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT COUNT(*) FROM zorva_fis.empresa")));
}

// The schemas and the demo data go in together or not at all: a failure at
// the preparation's last step leaves the database as empty as it was, and
// it is prepared afterwards as if nothing had happened.
TEST(EmptyDatabase, IsPreparedAllOrNothing)
{
    TestDatabase t(TestDatabase::Empty);
    QSqlDatabase db = t.db();
    zorva::hostdb::prepareConnection(db);
    // The callback is the last step of the preparation, so everything else has been done when it
    // throws. Its exception has to reach the caller with its type.
    EXPECT_THROW(zorva::hostdb::installDatabase(db, true, [] { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    // The library's answer and the table itself are both checked, so a schema left half in place
    // would show even if isInstalled() denied it.
    EXPECT_FALSE(zorva::hostdb::isInstalled(db));
    QSqlQuery q(db);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT COUNT(*) FROM zorva_fis.empresa")));
    // The second attempt uses the same connection. It would fail if the first had left a
    // transaction open or objects whose names are taken.
    zorva::hostdb::installDatabase(db, true);
    EXPECT_TRUE(zorva::hostdb::isInstalled(db));
    EXPECT_EQ(text(db, QStringLiteral("SELECT COUNT(*) FROM zorva_fis.empresa")), QStringLiteral("2"));
}

// GoogleTest makes a new fixture object for each test, so each has its own TestDatabase, and rows
// one test writes through db do not reach the next. The member order matters: db is taken from t,
// so t has to be initialised first, and it is destroyed last.
class HostDatabase : public ::testing::Test {
protected:
    TestDatabase t{TestDatabase::HostSchemaWithDemoData};
    QSqlDatabase db = t.db();
};

// Every table and column that the library's statements name.
struct TableColumns {
    const char *table;
    // A comma-separated list that goes into the SELECT as it stands, so it must be valid SQL.
    const char *columns;
};

// The test sees only what is listed here. A column that a library statement begins to use has to
// be added by hand.
constexpr TableColumns tables[] = {
    {"zorva.zorva_session", "name, c_value, n_value"},
    {"zorva_fin.cliente", "codigo_cliente, cnpj, cnpj_matriz, ativo_safe_trace"},
    {"zorva_fis.empresa", "codigo_empresa, razao_social, logotipo"},
    {"zorva_fis.inconsistencia_contabilizacao", "codigo_empresa, data, chave, especie, documento, descricao_erro"},
    {"zorva_mat.fornecedor", "codigo_fornecedor, razao_social, cgc"},
    {"zorva_mat.material", "codigo_material"},
    {"zorva_mat.material_fornecedor", "codigo_fornecedor, codigo_material, codigo_material_fornecedor"},
    {"zorva_mat.tipo_movimentacao", "codigo_tipo_movimentacao, especie_relacionada"},
    {"zorva_pcp.parametros", "codigo_empresa, recepcao_importacao_produto, desmontar_pallet_ler_etq_exp"},
    {"zorva_pcp.lote_entrada", "numero_caixa, expedido, cancelado"},
    {"zorva_pec.especie_gado_integra", "id_fornecedor_integracao, id_especie_gado_origem"},
    {"zorva_pec.idade_integra", "id_fornecedor_integracao, id_idade_origem"},
    {"zorva_ven.parametros",
     "codigo_empresa, utiliza_monitoramento_viagem, web_service_host, web_service_url, web_service_usuario,"
     " web_service_senha, caminho_exportacao_xml, codigo_cancelamento, tipo_monitoramento, layout_integracao,"
     " integra_safe_trace, host_safe_trace, url_safe_trace, usuario_safe_trace, senha_safe_trace,"
     " destinatario_safe_trace, id_auto_texto_safe_trace"},
    {"zorva_ven.produto", "sequencial_produto, codigo_produto, descricao, codigo_material"},
    {"zorva_ven.fornecedor_integracao", "id_fornecedor_integracao, cnpj"},
    {"zorva_ven.importacao_produto",
     "id_importacao_produto, data_criacao, usuario_criacao, codigo_empresa, codigo_fornecedor, layout, status,"
     " sequencial_romaneio, data_importacao, usuario_processamento, origem"},
    {"zorva_ven.importacao_produto_arquivo",
     "id_importacao_produto_arquivo, id_importacao_produto, nome_arquivo, arquivo, layout"},
    {"zorva_ven.importacao_produto_item",
     "id_importacao_produto_item, id_importacao_produto_arquivo, codigo_produto_arquivo, sequencial_produto,"
     " sequencia_pesagem, numero_caixa, data_producao, data_validade, quantidade, peso_bruto, peso_liquido,"
     " tara_interna, tara_externa, tara_total, serie, numero_documento, codigo_sif, id_pallet, tara_pallet,"
     " tara_rack, tara_strech, tara_cantoneira, banda, sequencia_abate, data_abate, id_especie, sexo, id_idade,"
     " dia, id_registro_abate, cnpj_fornecedor, id_consistencia_item_recepcao"},
    {"zorva_ven.romaneio",
     "sequencial_romaneio, codigo_empresa, data, data_saida, frete, km_final, km_inicial, vale, expedido, sobra,"
     " em_expedicao, impresso_faturamento, impresso_estoque, nao_possui_bo, nao_possui_cheque, liberado,"
     " valor_frete, pagar_descarga, pagar_entrega, despesa_adicional_frete, expedicao_palm"},
    {"zorva_ven.consistencia_item_recepcao",
     "id_consistencia_item_recepcao, codigo_empresa_origem, codigo_empresa_destino, sequencial_romaneio,"
     " numero_caixa, data_producao, data_impressa, sequencial_produto, peso, tipo_movimento, especie_movimento,"
     " estorno, segunda_via, reprocessamento, reimpressao, quantidade, tara_total, tara_embalagem, tara_caixa,"
     " data_validade, numero_documento, numero_nota_saida, serie, banda, sequencia_abate, data_abate, id_especie,"
     " sexo, id_idade, dia, id_registro_abate, cnpj_fornecedor, id_pallet, sequencial_produto_pallet,"
     " destino_pallet, desmontar_automatico_pallet, tipo_pallet, tara_pallet, tara_rack_pallet,"
     " tara_strech_pallet, tara_cantoneira_pallet, codigo_sif"},
    {"zorva_ven.recepcao_produto", "id_recepcao_produto, data_recepcao, numero_romaneio"},
};

TEST_F(HostDatabase, EveryTableHasTheColumnsTheLibraryNames)
{
    for (const TableColumns &t : tables) {
        QSqlQuery q(db);
        // The condition is never true, so no row is read and the statement succeeds or fails by
        // its names alone, whether the table has rows or not. The table name is upper-cased while
        // the columns stay lower case, which also checks that unquoted names are found in either
        // case.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                .arg(QLatin1String(t.columns), QString::fromLatin1(t.table).toUpper());
        // Not fatal, so one run reports every table that lacks a column.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

TEST_F(HostDatabase, SequencesStartAtOneAndAdvance)
{
    // Both backends must hand out 1 and then 2, which also means that loading the demo data may
    // not draw from these sequences.
    for (const char *name : {"sq_importacao_produto", "sq_importacao_produto_arquivo", "sq_importacao_produto_item",
                             "sq_romaneio", "sq_consistencia_item_recepcao"}) {
        SCOPED_TRACE(name);
        QVariantList values;
        for (int i = 0; i < 2; ++i) {
            if (isPostgres()) {
                values << scalar(db, QStringLiteral("SELECT nextval('zorva_ven.%1') AS x").arg(QLatin1String(name)));
            } else {
                // SQLite keeps each sequence as a row holding the last number given, so it is
                // advanced first and read afterwards: 0 becomes 1, then 2. Without a row of that
                // name the update changes nothing, the read gives an invalid variant, and the
                // check sees 0 instead of 1.
                run(db, QStringLiteral("UPDATE zorva_ven.sq_sequences SET last_value = last_value + 1 WHERE name = ?"),
                    {QString::fromLatin1(name)});
                values << scalar(db, QStringLiteral("SELECT last_value FROM zorva_ven.sq_sequences WHERE name = ?"),
                                 {QString::fromLatin1(name)});
            }
        }
        EXPECT_EQ(values.at(0).toLongLong(), 1);
        EXPECT_EQ(values.at(1).toLongLong(), 2);
    }
}

TEST_F(HostDatabase, PalletIdentifierKeepsAllTwentyDigits)
{
    // The number is beyond 64-bit integers, whose unsigned maximum is 18446744073709551615, and a
    // double keeps only about 16 digits. It is therefore bound and compared as text.
    const QString pallet = QStringLiteral("98765432109876543210");
    run(db,
        QStringLiteral("INSERT INTO zorva_ven.importacao_produto_item"
                       " (id_importacao_produto_item, id_importacao_produto_arquivo, id_pallet) VALUES (1, 1, ?)"),
        {pallet});
    // The copy is made inside the database, so the value passes from one column to the other
    // without the client's conversion. Both columns have to keep all digits for the two checks
    // below.
    run(db,
        QStringLiteral("INSERT INTO zorva_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, id_pallet)"
                       " SELECT 1, id_pallet FROM zorva_ven.importacao_produto_item"));
    EXPECT_EQ(text(db, QStringLiteral("SELECT id_pallet FROM zorva_ven.importacao_produto_item")), pallet);
    EXPECT_EQ(text(db, QStringLiteral("SELECT id_pallet FROM zorva_ven.consistencia_item_recepcao")), pallet);
}

// Statements run in order on one connection, each with the text it answers.
struct Step {
    const char *sql;
    const char *expected; // "<null>" for NULL, "<login>" for the session's login, nullptr: any answer
};

// Order counts, because later steps read session state that earlier ones set. Each statement is
// named in the trace of its failures, and a failed step does not stop the following ones.
void runSteps(QSqlDatabase db, std::initializer_list<Step> steps)
{
    for (const Step &step : steps) {
        SCOPED_TRACE(step.sql);
        // The answer does not matter here, but run() still reports a statement that fails.
        if (!step.expected) {
            run(db, QString::fromUtf8(step.sql));
            continue;
        }
        // Only "<login>" needs replacing, as text() itself produces "<null>".
        const QString expected = qstrcmp(step.expected, "<login>") == 0 ? loginUser()
                                                                         : QString::fromUtf8(step.expected);
        EXPECT_EQ(text(db, QString::fromUtf8(step.sql)), expected);
    }
}

TEST_F(HostDatabase, CurrentCompanyIsTheSessionsPackageState)
{
    // A fresh session has no company, which reads as NULL and not as 0. The setter also takes 1.0,
    // and the value then has to match the integer key of company 1 in the final lookup.
    runSteps(db, {
                     {"SELECT pkg_zorva_get_empresa() AS x", "<null>"},
                     {"SELECT pkg_zorva_set_empresa(2) AS x", nullptr},
                     {"SELECT pkg_zorva_get_empresa() AS x", "2"},
                     {"SELECT pkg_zorva_set_empresa(1.0) AS x", nullptr},
                     {"SELECT razao_social FROM zorva_fis.empresa WHERE codigo_empresa = pkg_zorva_get_empresa()",
                      "Frigorífico São Joaquim Ltda"},
                 });
}

TEST_F(HostDatabase, RightsAndCompaniesFollowTheDatabaseUser)
{
    // The state before any change: both demo companies are permitted. An unknown company and NULL
    // both answer 0, never NULL, so a condition that compares with 1 stays well defined.
    runSteps(db, {
                     {"SELECT usuario_banco() AS x", "<login>"},
                     {"SELECT COALESCE(pkg_zorva_get_no_insert(), 0) AS x", "0"},
                     {"SELECT permissao_empresa(1) AS x", "1"},
                     {"SELECT permissao_empresa(2) AS x", "1"},
                     {"SELECT permissao_empresa(99) AS x", "0"},
                     {"SELECT permissao_empresa(NULL) AS x", "0"},
                     {"SELECT COUNT(*) FROM zorva_fis.empresa e WHERE permissao_empresa(e.codigo_empresa) = 1", "2"},
                 });
    // Three different values, so a getter that read a neighbouring column would show. They come
    // back as stored: 2 stays 2 and NULL stays NULL. Both names are upper-cased because the login
    // may be in lower case, as "postgres" is.
    run(db, QStringLiteral("UPDATE zorva.usuario_direito SET no_insert = 1, no_update = NULL, no_delete = 2"
                           " WHERE upper(usuario) = upper(usuario_banco())"));
    run(db, QStringLiteral("DELETE FROM zorva.usuario_empresa"
                           " WHERE upper(usuario) = upper(usuario_banco()) AND codigo_empresa = 2"));
    // Company 2 answered 1 earlier in this same session, so the functions have to read the tables
    // anew and not remember a former answer.
    runSteps(db, {
                     {"SELECT pkg_zorva_get_no_insert() AS x", "1"},
                     {"SELECT pkg_zorva_get_no_update() AS x", "<null>"},
                     {"SELECT pkg_zorva_get_no_delete() AS x", "2"},
                     {"SELECT permissao_empresa(2) AS x", "0"},
                 });
    // Without a row for the user the getter answers NULL, just as for a NULL column.
    run(db, QStringLiteral("DELETE FROM zorva.usuario_direito"));
    runSteps(db, {{"SELECT pkg_zorva_get_no_insert() AS x", "<null>"}});
}

// Every column that keeps a database user holds the longest name the
// library lets in, and no more.
TEST_F(HostDatabase, UserColumnsKeepTheLongestUserName)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's tables come from the same script, and SQLite keeps no length";
    // The columns of the host schema that hold a database user's name.
    const struct {
        const char *table, *column;
    } colunas[] = {
        {"zorva.usuario_direito", "usuario"},
        {"zorva.usuario_empresa", "usuario"},
        {"zorva_ven.importacao_produto", "usuario_criacao"},
        {"zorva_ven.importacao_produto", "usuario_processamento"},
    };
    // Ties the widths in the tables to the constant that the library checks logins against, so
    // neither can change alone. A wrong table or column name yields a field without a length and
    // fails as well.
    for (const auto &c : colunas)
        EXPECT_EQ(db.record(QLatin1String(c.table)).field(QLatin1String(c.column)).length(),
                  zorva::hostdb::maxUserNameLength)
            << c.table << '.' << c.column;
}

TEST_F(HostDatabase, ErrorMessagesAreTranslatedByFragment)
{
    // A general fragment that also occurs in the first message below. That message must still get
    // the translation for duplicate records, and "curta" answers only where no other fragment
    // fits, as in the third step.
    run(db, QStringLiteral("INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES (?, ?)"),
        {QStringLiteral("unique constraint"), QStringLiteral("curta")});
    // The second and third steps differ in case from the fragments, so the search has to ignore
    // case. A message without a match comes back unchanged, and NULL stays NULL.
    runSteps(db, {
                     {"SELECT pkg_erro_mensagem_erro('ERROR:  duplicate key value violates unique constraint \"pk\"')"
                      " AS mensagem",
                      "ATENÇÃO! Registro já cadastrado. Por favor verifique."},
                     {"SELECT pkg_erro_mensagem_erro('ora-00001: restrição exclusiva violada') AS mensagem",
                      "ATENÇÃO! Registro já cadastrado. Por favor verifique."},
                     {"SELECT pkg_erro_mensagem_erro('a UNIQUE CONSTRAINT somewhere') AS mensagem", "curta"},
                     {"SELECT pkg_erro_mensagem_erro('Falha sem tradução') AS mensagem", "Falha sem tradução"},
                     {"SELECT pkg_erro_mensagem_erro(NULL) AS mensagem", "<null>"},
                 });
    // The same function with a bound parameter in place of a literal, and a short code that no
    // fragment matches.
    EXPECT_EQ(text(db, QStringLiteral("SELECT pkg_erro_mensagem_erro(?) AS mensagem"), {QStringLiteral("CTB_ONLINE")}),
              QStringLiteral("CTB_ONLINE"));
}

TEST_F(HostDatabase, UpperLowerAndLikeTreatAccentedLettersAlike)
{
    // SQLite's own upper() and lower() change only ASCII letters, and its LIKE ignores their case
    // by default, so these steps hold it to PostgreSQL's behaviour. The letter ß stays as it is
    // instead of growing to SS. LIKE tells cases apart: the lower-case pattern finds no company,
    // while the upper-cased name finds one.
    runSteps(db, {
                     {"SELECT upper('ração') AS x", "RAÇÃO"},
                     {"SELECT lower('AÇÃO É ÚNICA') AS x", "ação é única"},
                     {"SELECT upper(razao_social) FROM zorva_fis.empresa WHERE codigo_empresa = 1",
                      "FRIGORÍFICO SÃO JOAQUIM LTDA"},
                     {"SELECT upper('straße') AS x", "STRAßE"},
                     {"SELECT upper(NULL) AS x", "<null>"},
                     {"SELECT COUNT(*) FROM zorva_fis.empresa WHERE razao_social LIKE 'frigorífico%'", "0"},
                     {"SELECT COUNT(*) FROM zorva_fis.empresa WHERE upper(razao_social) LIKE 'FRIGORÍFICO%'", "1"},
                     {"SELECT dummy FROM dual", "X"},
                 });
}

TEST_F(HostDatabase, PaddingWorksTheSameOnBothBackends)
{
    // Lengths count characters, not bytes: "ração" has 5 characters but 7 bytes in UTF-8, so
    // padding to 7 adds two blanks, where a byte count would add none. The pad text is repeated
    // and cut to fit, as "ab" needs five more characters and gets "xyxyx". A text that is too long
    // keeps its beginning also with lpad, and an empty pad text adds nothing.
    runSteps(db, {
                     {"SELECT '(' || lpad(CAST(codigo_empresa AS VARCHAR(10)), 2, '0') || ') ' || razao_social"
                      " FROM zorva_fis.empresa WHERE codigo_empresa = 2",
                      "(02) Distribuidora de Alimentos Vale Verde Ltda"},
                     {"SELECT lpad('ração', 7) AS x", "  ração"},
                     {"SELECT rpad('ab', 7, 'xy') AS x", "abxyxyx"},
                     {"SELECT lpad('abcdef', 3, '0') AS x", "abc"},
                     {"SELECT rpad('ab', 4, '') AS x", "ab"},
                     {"SELECT lpad(NULL, 4, '0') AS x", "<null>"},
                 });
}

TEST_F(HostDatabase, NlsParametersRaiseTheSessionFlag)
{
    // The flag starts at 0 in a new session and is raised by the setter, whose own answer is
    // ignored.
    runSteps(db, {
                     {"SELECT nls_parameters_applied() AS x", "0"},
                     {"SELECT set_nls_parameters() AS x", nullptr},
                     {"SELECT nls_parameters_applied() AS x", "1"},
                 });
    // The client still reads dates after the session's settings changed.
    run(db, QStringLiteral("SELECT set_test_sysdate('2024-02-01 10:20:30') AS x"));
    // The clock was frozen to have an exact value to compare. Day 1 and month 2 differ, so a date
    // read with the two swapped would be noticed.
    EXPECT_EQ(dateTime(db, QStringLiteral("SELECT sysdate() AS x")),
              QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30)));
}

TEST_F(HostDatabase, SysdateRunsWithTheClockUntilFrozen)
{
    // Two seconds of slack on either side. sysdate() has no fraction, so a call at 10:00:00.900
    // answers 10:00:00, which would lie before a start time taken without slack.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QDateTime now = dateTime(db, QStringLiteral("SELECT sysdate() AS x"));
    EXPECT_TRUE(now >= before && now <= QDateTime::currentDateTime().addSecs(2)) << now.toString().toStdString();
    EXPECT_EQ(now.time().msec(), 0);

    // The moment is given once as a bound value with a time, then as a literal with only a date,
    // which means midnight.
    run(db, QStringLiteral("SELECT set_test_sysdate(?) AS x"), {QStringLiteral("2024-02-01 10:20:30")});
    EXPECT_EQ(dateTime(db, QStringLiteral("SELECT sysdate() AS x")), QDateTime(QDate(2024, 2, 1), QTime(10, 20, 30)));
    run(db, QStringLiteral("SELECT set_test_sysdate('2024-03-05') AS x"));
    EXPECT_EQ(dateTime(db, QStringLiteral("SELECT sysdate() AS x")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));

    // Text that is no date must be an error and leave the frozen moment as it was. The plain query
    // keeps the expected failure out of the test's report.
    QSqlQuery bad(db);
    EXPECT_FALSE(bad.exec(QStringLiteral("SELECT set_test_sysdate('amanhã') AS x")));
    EXPECT_EQ(dateTime(db, QStringLiteral("SELECT sysdate() AS x")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));

    // NULL lets the clock run again. The frozen moment lies in 2024, before the start time taken
    // above, so the comparison fails if it is still in force.
    run(db, QStringLiteral("SELECT set_test_sysdate(NULL) AS x"));
    EXPECT_GE(dateTime(db, QStringLiteral("SELECT sysdate() AS x")), before);
}

// Puts one finding where pkg_inconsistencia_contabil_grava() picks it up. Only the key and the
// description vary; company, date, kind and document are fixed.
void addPendingFinding(QSqlDatabase db, int chave, const QString &descricao)
{
    run(db,
        QStringLiteral("INSERT INTO zorva_fis.inconsistencia_contabil_pendente"
                       " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                       " VALUES (1, '2024-02-01 00:00:00', ?, 'NFE', '000123', ?)"),
        {chave, descricao});
}

// The table text goes into the statement unchanged, so a caller may append a WHERE clause to the
// name.
int count(QSqlDatabase db, const char *table)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

TEST_F(HostDatabase, AccountingInconsistenciesAreRecordedAndCleared)
{
    addPendingFinding(db, 10, QStringLiteral("Conta contábil não informada"));
    addPendingFinding(db, 11, QStringLiteral("Centro de custo inválido"));
    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    // Recording again must not double the rows: two findings stay two, not four.
    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 2);
    // Looks at one of the two rows by its key, to see that each keeps its own description.
    EXPECT_EQ(text(db, QStringLiteral("SELECT descricao_erro FROM zorva_fis.inconsistencia_contabilizacao"
                                      " WHERE chave = 10")),
              QStringLiteral("Conta contábil não informada"));

    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_zera() AS x"));
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 0);
    // Nothing comes back after the clearing, so zera has to take the pending findings out of reach
    // as well as emptying the recorded ones.
    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(HostDatabase, RecordingInsideATransactionRollsBackWithIt)
{
    // Added before the transaction begins, so the rollback concerns only what the recording
    // function did.
    addPendingFinding(db, 10, QStringLiteral("Conta contábil não informada"));
    ASSERT_TRUE(db.transaction());
    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    // Visible to the same session before any commit. The count of 0 after the rollback shows that
    // the function neither commits nor writes outside the caller's transaction.
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 1);
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 0);
}

TEST_F(HostDatabase, EachConnectionKeepsItsOwnCompany)
{
    // A second connection to the same database. Both companies are set before either is read,
    // since with one shared place both sessions would answer 2.
    QSqlDatabase other = t.openSession(QStringLiteral("hostdb-other"));
    run(db, QStringLiteral("SELECT pkg_zorva_set_empresa(1) AS x"));
    run(other, QStringLiteral("SELECT pkg_zorva_set_empresa(2) AS x"));
    EXPECT_EQ(text(db, QStringLiteral("SELECT pkg_zorva_get_empresa() AS x")), QStringLiteral("1"));
    EXPECT_EQ(text(other, QStringLiteral("SELECT pkg_zorva_get_empresa() AS x")), QStringLiteral("2"));

    // Preparing a connection again keeps its state, also inside a transaction.
    zorva::hostdb::prepareConnection(db);
    // Preparing may not end the caller's transaction, so the rollback must still succeed. The
    // company set before it has to survive both preparations and the rollback.
    ASSERT_TRUE(db.transaction());
    zorva::hostdb::prepareConnection(db);
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(text(db, QStringLiteral("SELECT pkg_zorva_get_empresa() AS x")), QStringLiteral("1"));
}

TEST_F(HostDatabase, DemoDataAnswersTheImportsLookups)
{
    // Joins in the style of the import's lookups, with upper-case names and a comment inside one
    // statement, each tied to a fixed demo key. Company 1 has movement type 51 for the import and
    // company 2 has none that joins, hence the 0. Article '1002' of supplier 101 leads through its
    // material to product 3002.
    runSteps(db, {
                     {"SELECT TM.CODIGO_TIPO_MOVIMENTACAO FROM ZORVA_PCP.PARAMETROS P, ZORVA_MAT.TIPO_MOVIMENTACAO TM"
                      " WHERE P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO AND P.CODIGO_EMPRESA = 1",
                      "51"},
                     {"SELECT COUNT(*) FROM ZORVA_PCP.PARAMETROS P, ZORVA_MAT.TIPO_MOVIMENTACAO TM"
                      " WHERE P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO AND P.CODIGO_EMPRESA = 2",
                      "0"},
                     {"SELECT /*PRG# 0000*/ PR.SEQUENCIAL_PRODUTO"
                      " FROM ZORVA_VEN.PRODUTO PR, ZORVA_MAT.MATERIAL M, ZORVA_MAT.MATERIAL_FORNECEDOR MF"
                      " WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
                      " AND MF.CODIGO_FORNECEDOR = 101 AND MF.CODIGO_MATERIAL_FORNECEDOR = '1002'",
                      "3002"},
                     {"SELECT f.codigo_fornecedor FROM zorva_pec.idade_integra ei, zorva_ven.fornecedor_integracao fi,"
                      " zorva_mat.fornecedor f WHERE ei.id_fornecedor_integracao = fi.id_fornecedor_integracao"
                      " AND fi.cnpj = f.cgc AND f.cgc = '45987123000104' AND ei.id_idade_origem = 2",
                      "101"},
                     {"SELECT f.codigo_fornecedor FROM zorva_pec.especie_gado_integra ei,"
                      " zorva_ven.fornecedor_integracao fi, zorva_mat.fornecedor f"
                      " WHERE ei.id_fornecedor_integracao = fi.id_fornecedor_integracao AND fi.cnpj = f.cgc"
                      " AND f.cgc = '45987123000104' AND ei.id_especie_gado_origem = 1",
                      "101"},
                 });
    const QVariant logo = scalar(db, QStringLiteral("SELECT logotipo FROM zorva_fis.empresa WHERE codigo_empresa = 1"));
    // Data that cannot be decoded gives a null image of size 0 by 0, so the size check also proves
    // that the logo is a readable picture.
    const QImage image = QImage::fromData(logo.toByteArray());
    EXPECT_EQ(image.size(), QSize(160, 64));
    // A company without a logo has NULL, not an empty value that would have to be decoded.
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT logotipo FROM zorva_fis.empresa WHERE codigo_empresa = 2")).isNull());
}

// A stored supplier file is compressed with lz4 where the server has it
// (otherwise with the server's default).
TEST_F(HostDatabase, StoredFilesAreCompressedWithLz4WhereTheServerHasIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite stores a file's text as it is";
    // The setting's enumvals lists the methods this server was built with, so the count is 1 with
    // lz4 and 0 without it. The expected method below follows from that.
    const bool lz4 = text(db, QStringLiteral("SELECT COUNT(*) FROM pg_settings WHERE name = 'default_toast_compression'"
                                             " AND 'lz4' = ANY (enumvals)")) == QLatin1String("1");
    // Eleven characters repeated 20000 times make 220000, far above the roughly 2 kB from which
    // PostgreSQL begins to compress a value. A short text would be stored plain and have no
    // compression method to report.
    run(db, QStringLiteral("INSERT INTO zorva_ven.importacao_produto_arquivo (id_importacao_produto_arquivo,"
                           " id_importacao_produto, nome_arquivo, arquivo) VALUES (1, 1, 'a.txt', repeat('0000000201;', 20000))"));
    EXPECT_EQ(text(db, QStringLiteral("SELECT pg_column_compression(arquivo) FROM zorva_ven.importacao_produto_arquivo")),
              lz4 ? QStringLiteral("lz4") : QStringLiteral("pglz"));
}

// Whether a database is prepared is asked of the server: one that cannot
// answer is no empty database to install into.
TEST_F(HostDatabase, APreparedDatabaseIsToldAndAServerThatCannotAnswerFails)
{
    EXPECT_TRUE(zorva::hostdb::isInstalled(db));
    // SQLite has no server connection to lose, so its part ends with the positive answer.
    if (!isPostgres())
        return;
    t.loseConnection();
    // It has to throw and not return false, because a caller would take false as leave to install.
    EXPECT_ANY_THROW(zorva::hostdb::isInstalled(db));
}

// Two sessions on PostgreSQL: the hand-over and inconsistency rows of one
// are invisible to the other, and the other's deletes leave them alone.
class PostgresSessions : public HostDatabase {
protected:
    // A skip in SetUp() keeps the test body from running, so the tests below may use PostgreSQL
    // statements without asking for the backend again. The database of the base fixture has been
    // made by then.
    void SetUp() override
    {
        if (!isPostgres())
            GTEST_SKIP() << "session-private rows are a PostgreSQL matter; SQLite tables are plain";
    }
};

TEST_F(PostgresSessions, HandOverRowsArePrivateToTheSession)
{
    QSqlDatabase other = t.openSession(QStringLiteral("hostdb-other"));
    const QString insert =
        QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)");
    // Both sessions store a row of the same name with different values, and the first has one more
    // of another name.
    run(db, insert, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1});
    run(db, insert, {QStringLiteral("OUTRO"), QStringLiteral("x"), 2});
    run(other, insert, {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1});

    // The answer must be this session's "2" and not the other's "3". The asterisks are ordinary
    // characters for LIKE; only the percent sign is a wildcard.
    EXPECT_EQ(text(db, QStringLiteral("SELECT c_value FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")),
              QStringLiteral("2"));
    // The same pattern would match a row of the first session too. That session still has both its
    // rows afterwards.
    run(other, QStringLiteral("DELETE FROM zorva.zorva_session WHERE name LIKE '*BDE*%'"));
    EXPECT_EQ(count(other, "zorva.zorva_session"), 0);
    EXPECT_EQ(count(db, "zorva.zorva_session"), 2);
    // An update without a condition, which has to reach this session's two rows. The WHERE clause
    // in the next line travels inside count()'s table text.
    run(db, QStringLiteral("UPDATE zorva.zorva_session SET c_value = 'y'"));
    EXPECT_EQ(count(db, "zorva.zorva_session WHERE c_value = 'y'"), 2);
}

TEST_F(PostgresSessions, InconsistenciesArePrivateToTheSession)
{
    QSqlDatabase other = t.openSession(QStringLiteral("hostdb-other"));
    addPendingFinding(db, 10, QStringLiteral("Conta contábil não informada"));
    run(db, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    // The other session has no pending findings of its own, and recording there must not pick up
    // those of the first.
    run(other, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava() AS x"));
    EXPECT_EQ(count(other, "zorva_fis.inconsistencia_contabilizacao"), 0);
    run(other, QStringLiteral("SELECT pkg_inconsistencia_contabil_zera() AS x"));
    // A direct delete after the library's own clearing, so that both ways are shown to leave the
    // first session's recorded and pending rows in place.
    run(other, QStringLiteral("DELETE FROM zorva_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabilizacao"), 1);
    EXPECT_EQ(count(db, "zorva_fis.inconsistencia_contabil_pendente"), 1);
}

// A login is granted by its name exactly as given: a dot in it is no schema
// separator, and a quote at its end closes nothing. (The grant commits: the
// role is dropped at the end.)
TEST_F(PostgresSessions, ALoginIsGrantedByItsExactName)
{
    // The name holds a single quote character. In the SQL statements it is doubled, as a quoted
    // identifier demands, while grantLogin() gets it as it is.
    const QString login = QStringLiteral("zorva.login\"x");
    QSqlQuery role(db);
    // Fatal, since without the role nothing that follows would mean anything.
    ASSERT_TRUE(role.exec(QStringLiteral("CREATE ROLE \"zorva.login\"\"x\" LOGIN"))) << role.lastError().text().toStdString();
    EXPECT_NO_THROW(zorva::hostdb::grantLogin(db, login));
    // The name is passed as a value here, so it needs no quoting and must match to the letter.
    EXPECT_EQ(text(db, QStringLiteral("SELECT pg_has_role(?, 'zorva_user', 'MEMBER')"), {login}), QStringLiteral("true"));
    // The companies are stored under the upper-cased login, which is why the parameter goes
    // through upper().
    EXPECT_GT(scalar(db, QStringLiteral("SELECT COUNT(*) FROM zorva.usuario_empresa WHERE usuario = upper(?)"), {login})
                  .toInt(),
              0);
    // Roles belong to the whole PostgreSQL server and not to one database, so this one would
    // outlive the test's database and make the next CREATE ROLE fail.
    execute(db, QStringLiteral("DROP ROLE \"zorva.login\"\"x\""));
}

// The role and the companies are granted together or not at all: when the
// companies cannot be written, the login is no member of the role either.
TEST_F(PostgresSessions, AGrantIsAllOrNothing)
{
    // The process number keeps the names of simultaneous runs apart, as they may share the
    // server's roles.
    const QString login = QStringLiteral("zorva_tudo_%1").arg(::getpid());
    execute(db, QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
    execute(db, QStringLiteral("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql "
                           "AS $$ BEGIN RAISE EXCEPTION 'companies refused'; END $$"));
    // Without FOR EACH ROW the trigger fires once for a statement, even for an INSERT that brings
    // no rows, so writing the companies fails in any case.
    execute(db, QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON zorva.usuario_empresa "
                           "EXECUTE FUNCTION public.recusa()"));
    // EXPECT_THROW would show only the type. The message is needed to know that the trigger's
    // refusal ended the grant and not some earlier error.
    try {
        zorva::hostdb::grantLogin(db, login);
        ADD_FAILURE() << "granted";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("companies refused"))) << e.what();
    }
    EXPECT_EQ(text(db, QStringLiteral("SELECT pg_has_role(?, 'zorva_user', 'MEMBER')"), {login}), QStringLiteral("false"));
    execute(db, QStringLiteral("DROP ROLE %1").arg(login));
}

// A login longer than the user columns is refused by grantLogin, by
// checkSessionUser and by usuario_banco(), never kept cut, also when it was
// made a member of the role by other means; one of 30 characters works.
// (The roles are made inside a transaction that is rolled back.)
TEST_F(PostgresSessions, ALoginLongerThanTheUserColumnsIsRefused)
{
    // Padded with x to exactly 30 characters, with the process number inside to keep runs apart.
    // The second name adds one character to the first, so cutting it to 30 would give precisely
    // the other login.
    const QString trinta = QStringLiteral("zorva_longo_%1_").arg(::getpid()).leftJustified(30, u'x');
    const QString longo = trinta + u'y';
    ASSERT_TRUE(db.transaction());
    for (const QString &login : {trinta, longo})
        execute(db, QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
    // The refusal may not come from a failed statement in this transaction, because PostgreSQL
    // would then reject the checks that follow.
    EXPECT_THROW(zorva::hostdb::grantLogin(db, longo), std::runtime_error);
    EXPECT_EQ(text(db, QStringLiteral("SELECT pg_has_role(?, 'zorva_user', 'MEMBER')"), {longo}), QStringLiteral("false"));
    // Asks for the short name too, since rows under it would mean that the long one had been cut
    // and stored.
    EXPECT_EQ(text(db, QStringLiteral("SELECT COUNT(*) FROM zorva.usuario_empresa WHERE usuario IN (upper(?), upper(?))"),
                   {longo, trinta}),
              QStringLiteral("0"));
    // Makes both logins members directly, past grantLogin(), so the later checks have to find the
    // long name by themselves.
    execute(db, QStringLiteral("GRANT zorva_user TO %1, %2").arg(trinta, longo));
    // Makes the session appear as that role without logging in anew. The second change further
    // down is still allowed, because the right to it depends on the user who connected.
    execute(db, QStringLiteral("SET SESSION AUTHORIZATION %1").arg(trinta));
    EXPECT_EQ(text(db, QStringLiteral("SELECT usuario_banco() AS x")), trinta);
    EXPECT_NO_THROW(zorva::hostdb::checkSessionUser(db));
    execute(db, QStringLiteral("SET SESSION AUTHORIZATION %1").arg(longo));
    EXPECT_THROW(zorva::hostdb::checkSessionUser(db), std::runtime_error);
    // This comes last, because the failing statement aborts the transaction. The text is compared
    // so that only the length check's own error counts, not the general one that an already
    // aborted transaction gives.
    QSqlQuery q(db);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT usuario_banco() AS x")));
    EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("has 31 characters, more than the 30")))
        << q.lastError().databaseText().toStdString();
    // Takes back the roles, their memberships and the changed session user together, so no DROP
    // ROLE is needed.
    db.rollback();
}

} // namespace
