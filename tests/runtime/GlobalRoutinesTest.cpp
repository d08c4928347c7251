// The global routines on both backends, each against the host schema with
// the demo data, through "Data_Base" attached to the test's connection.
#include "RuntimeFixture.h"

#include <core/U_ZORVA.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/MemDataset.h>
#include <data/Query.h>

#include <QBuffer>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using zorva::data::DataError;
using zorva::testsupport::TestDatabase;

namespace {

// Fixture with two views of one connection: host prepares and checks rows and session settings
// through exec and count, while db is the object the routines reach by its name. A setting made
// through host, such as the current company, therefore holds for the routine called next. Tests
// may delete or replace db, as the destructor frees whatever it points to then.
class GlobalRoutines : public ::testing::Test {
protected:
    // host is declared before db, so it is already constructed when attach(1) looks for its
    // connection.
    GlobalRoutines() : db(new zorva::data::Database(QStringLiteral("Data_Base"))) { db->attach(1); }
    // The body runs before the members are destroyed, so db goes while host still exists. A null
    // db, left by a test that stopped halfway, does no harm.
    ~GlobalRoutines() override { delete db; }

    // The values bind to the ? marks in their order.
    void exec(const QString &sql, const QVariantList &values = {}) { hostExec(host.db(), sql, values); }
    int count(const QString &sql) { return hostValue(host.db(), sql).toInt(); }

    // Must stay declared before db, because members are constructed in declaration order and the
    // constructor attaches to this connection.
    TestDatabase host;
    zorva::data::Database *db;
};

// Zero and negative codes mean all companies, a known code gives the name in capitals, and a code
// with no row gives an empty string instead of an error.
TEST_F(GlobalRoutines, NomeDaEmpresa)
{
    // Stored in mixed case with accents: 'Açougue Élite' must come back as "AÇOUGUE ÉLITE", so
    // capitals have to work beyond ASCII on both backends.
    exec(QStringLiteral("INSERT INTO zorva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Açougue Élite')"));
    const struct {
        double codigo;
        const char *nome;
    } cases[] = {
        {0, "<Todas>"},
        {-1, "<Todas>"},
        {1, "FRIGORÍFICO SÃO JOAQUIM LTDA"},
        {7, "AÇOUGUE ÉLITE"},
        {99, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NomeDaEmpresa(c.codigo), QString::fromUtf8(c.nome)) << c.codigo;
}

// Proves that code 0 is answered before any database is looked up, by taking the named object away
// first.
TEST_F(GlobalRoutines, NomeDaEmpresaRunsNoStatementForAll)
{
    // Without a database the code 0 still answers.
    delete db;
    // Keeps the fixture's destructor from freeing the same object twice if the next call throws.
    db = nullptr;
    EXPECT_EQ(NomeDaEmpresa(0), QStringLiteral("<Todas>"));
    db = new zorva::data::Database(QStringLiteral("Data_Base"));
}

// The routine takes no argument: it reads the company from the session. A missing row, a null
// column, undecodable bytes and a failing statement must each give a null image, never an
// exception.
TEST_F(GlobalRoutines, LogotipoEmpresa)
{
    // Width and height differ, so a picture of the wrong shape cannot pass the size check.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, which must hold the whole picture before it is bound to
    // the UPDATE below.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    exec(QStringLiteral("UPDATE zorva_fis.empresa SET logotipo = ? WHERE codigo_empresa = 2"), {png});
    exec(QStringLiteral("UPDATE zorva_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 1"));
    // These bytes are stored as a logo but are no picture, which separates a failed decode from an
    // empty column.
    exec(QStringLiteral("INSERT INTO zorva_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (3, 'X', ?)"),
         {QByteArray("not a picture")});
    const struct {
        int empresa;
        // A default QSize is -1 by -1 and so not valid, which lets it stand for "no logo" in the
        // table.
        QSize size; // invalid: no logo
    } cases[] = {{2, QSize(8, 4)}, {1, QSize()}, {3, QSize()}, {42, QSize()}};
    for (const auto &c : cases) {
        // Set on the host's connection and seen by the routine because db is attached to the same
        // session.
        exec(QStringLiteral("SELECT pkg_zorva_set_empresa(?)"), {c.empresa});
        const QImage logo = LogotipoEmpresa();
        // For company 2 the size is valid, so isNull() must be false; for 1, 3 and 42 it is
        // invalid, so isNull() must be true.
        EXPECT_EQ(logo.isNull(), !c.size.isValid()) << c.empresa;
        if (c.size.isValid()) {
            EXPECT_EQ(logo.size(), c.size) << c.empresa;
        }
    }
    // A failing statement gives no logo either.
    delete db;
    // This object has the expected name but is never attached, so the routine finds it and then
    // cannot run its query.
    db = new zorva::data::Database(QStringLiteral("Data_Base"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

// The login must stay the same when the session takes on another role, so the routine may not
// report the role in force.
TEST_F(GlobalRoutines, UsuarioBancoIsTheLoginAlsoUnderTheRole)
{
    const QString login = zorva::testsupport::isPostgres() ? qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres"))
                                                           : QStringLiteral("ZORVA");
    EXPECT_EQ(UsuarioBanco(), login);
    if (zorva::testsupport::isPostgres()) {
        // In PostgreSQL this changes current_user but leaves session_user alone; a routine reading
        // current_user would now answer zorva_user.
        exec(QStringLiteral("SET ROLE zorva_user"));
        EXPECT_EQ(UsuarioBanco(), login);
    }
}

// Looks up one field of the row whose key equals the value, narrowed by an optional extra
// condition. No row and a null field both give a null QVariant, while a statement that cannot run
// raises DataError.
TEST_F(GlobalRoutines, BuscaCampo)
{
    // Company 8 has a row but no nome_fantasia, so its null comes from the field and not from a
    // missing row.
    exec(QStringLiteral("INSERT INTO zorva_fis.empresa (codigo_empresa, razao_social) VALUES (8, 'Sem Fantasia')"));
    const struct {
        // The condition is added to the key match, not used in its place: company 2 with "CNPJ =
        // 'outro'" finds nothing although the key alone would match.
        const char *tabela, *campo, *chave, *condicao;
        // The key value comes as a double, a string or an int, and each must match the same
        // numeric column.
        QVariant valor;
        QVariant esperado;
    } cases[] = {
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 2.0, QStringLiteral("Vale Verde")},
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", QStringLiteral("1"), QString::fromUtf8("São Joaquim")},
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "CNPJ = '60451239000100'", 2, QStringLiteral("Vale Verde")},
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "CNPJ = 'outro'", 2, QVariant()},
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 99, QVariant()},
        {"ZORVA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", 8, QVariant()}, // a null value
        // two rows: the first one's value
        {"ZORVA_MAT.MATERIAL_FORNECEDOR", "CODIGO_FORNECEDOR", "CODIGO_MATERIAL", "CODIGO_FORNECEDOR > 0", 5001, 101},
    };
    for (const auto &c : cases) {
        const QVariant v = BuscaCampo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.campo), QString::fromUtf8(c.chave),
                                      QString::fromUtf8(c.condicao), c.valor);
        // Null is tested apart because toString() turns it into an empty string, which would hide
        // the difference between null and empty text.
        if (c.esperado.isNull())
            EXPECT_TRUE(v.isNull()) << c.campo << " " << c.valor.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.campo << " " << c.valor.toString().toStdString();
    }
    EXPECT_THROW(BuscaCampo(QStringLiteral("ZORVA_FIS.NAO_EXISTE"), QStringLiteral("X"), QStringLiteral("Y"), {}, 1),
                 DataError);
}

// The result is an int even when no company is set, in which case it is 0.
TEST_F(GlobalRoutines, EmpresaAtual)
{
    // The null comes after company 2, so a value remembered from the case before would show up as
    // 2 instead of 0.
    const struct {
        QVariant set;
        int expected;
    } cases[] = {{2, 2}, {QVariant(), 0}, {1, 1}};
    for (const auto &c : cases) {
        exec(QStringLiteral("SELECT pkg_zorva_set_empresa(?)"), {c.set});
        const QVariant v = EmpresaAtual();
        // The type is checked by itself, since toInt() would also accept a string or a double.
        EXPECT_EQ(v.typeId(), QMetaType::Int);
        EXPECT_EQ(v.toInt(), c.expected);
    }
}

// Covers the draw itself, the trimming of the name, the two kinds of failure and the state of a
// transaction after a failure.
TEST_F(GlobalRoutines, ProximoSequencial)
{
    // The starting number is not assumed; the later draws are measured from this one.
    const double first = ProximoSequencial(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO"));
    // Blanks around the name are dropped, so this draws from the same sequence and gets the very
    // next number.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  ZORVA_VEN.SQ_ROMANEIO  ")), first + 1);
    // The message carries the trimmed name: "  SQ_OUTRA " is reported as SQ_OUTRA.
    const struct {
        const char *name;
        const char *message;
    } failures[] = {
        {"ZORVA_VEN.SQ_NAO_EXISTE", "Sequence ZORVA_VEN.SQ_NAO_EXISTE não existe!"},
        {"  SQ_OUTRA ", "Sequence SQ_OUTRA não existe!"},
    };
    // Caught by hand instead of with EXPECT_THROW because the text of the message is compared too.
    for (const auto &f : failures) {
        try {
            ProximoSequencial(QString::fromUtf8(f.name));
            ADD_FAILURE() << f.name;
        } catch (const DataError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.message));
        }
    }
    // A draw that fails for another reason keeps the database's own text.
    const QString outra = zorva::testsupport::isPostgres() ? QStringLiteral("ZORVA_VEN.ROMANEIO") // not a sequence
                                                           : QStringLiteral("ZORVA_VEN.SQ_ROMANEIO");
    // SQLite keeps its sequences as rows of sq_sequences, so a trigger that aborts the update
    // makes a draw from an existing sequence fail.
    if (!zorva::testsupport::isPostgres())
        exec(QStringLiteral("CREATE TRIGGER zorva_ven.sq_falha BEFORE UPDATE ON sq_sequences"
                            " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    try {
        ProximoSequencial(outra);
        ADD_FAILURE() << "a failing draw gave a value";
    } catch (const DataError &e) {
        // The "não existe!" wording is kept for missing sequences; using it here would hide the
        // real cause.
        EXPECT_FALSE(e.message().contains(QStringLiteral("não existe!"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(zorva::testsupport::isPostgres() ? QStringLiteral("romaneio")
                                                                         : QStringLiteral("disco cheio")))
            << e.message().toStdString();
    }
    // Removed before the last part, which draws from the same sequence again.
    if (!zorva::testsupport::isPostgres())
        exec(QStringLiteral("DROP TRIGGER zorva_ven.sq_falha"));
    // Inside a transaction the failure leaves the transaction usable.
    db->startTransaction();
    // PostgreSQL refuses further statements in a transaction after an error unless it is rolled
    // back, at least to a savepoint. The draw that follows works only if the routine has contained
    // this failure.
    EXPECT_THROW(ProximoSequencial(QStringLiteral("ZORVA_VEN.SQ_NAO_EXISTE")), DataError);
    // The third successful draw: first, first + 1, and now first + 2, so none of the failed
    // attempts used up a number.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO")), first + 2);
    db->commit();
}

// The time must come from the database: a pinned clock is returned to the second, and the real one
// is compared with a tolerance.
TEST_F(GlobalRoutines, DataServidor)
{
    exec(QStringLiteral("SELECT set_test_sysdate(?)"), {QStringLiteral("2024-02-01 13:45:07")});
    EXPECT_EQ(DataServidor(), QDateTime(QDate(2024, 2, 1), QTime(13, 45, 7)));
    // NULL lifts the pinned time, so the server's real clock answers again.
    exec(QStringLiteral("SELECT set_test_sysdate(NULL)"));
    const QDateTime now = QDateTime::currentDateTime();
    // Five seconds either way allow for the time the query takes and for a small difference
    // between the two clocks.
    EXPECT_LE(qAbs(DataServidor().secsTo(now)), 5);
}

// Rows whose name starts with *BDE* become NAME=value entries without the prefix, ordered by
// n_value, and are deleted once taken. They are inserted out of order (2, null, 1, 3) to show that
// the order comes from n_value.
TEST_F(GlobalRoutines, ParametrosSessaoBDE)
{
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 2});
    // A null n_value must sort last on both backends, although SQLite by default puts nulls first
    // in ascending order and PostgreSQL puts them last.
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*NO ORDER"), QStringLiteral("last"), QVariant()});
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("zorva"), 1});
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("5\r\nPASSWORD=x"), 3});
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("OTHER"), QStringLiteral("kept"), 0});
    // Has the marker in the middle of its name, so it must be neither taken nor deleted.
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("X*BDE*Y"), QStringLiteral("kept"), 0});

    // The old entry shows that the list is replaced, not added to.
    QStringList lines{QStringLiteral("old")};
    ParametrosSessaoBDE(lines);
    // A value with a line break stays one entry: it cannot add a parameter.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("SERVER NAME=zorva"), QStringLiteral("LANGUAGE=2"),
                                  QStringLiteral("DEFAULT COMPANY=5\r\nPASSWORD=x"), QStringLiteral("NO ORDER=last")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")), 0);
    // The two rows left are OTHER and X*BDE*Y.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session")), 2);

    // With the rows gone, a second call empties the list instead of leaving the earlier parameters
    // in it.
    ParametrosSessaoBDE(lines);
    EXPECT_TRUE(lines.isEmpty());
}

// If the rows cannot be deleted, the call must raise without touching the caller's list, so the
// list may be filled only after the delete has succeeded.
TEST_F(GlobalRoutines, ParametrosSessaoBDEFailingDeleteKeepsRowsAndText)
{
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1});
    if (zorva::testsupport::isPostgres()) {
        exec(QStringLiteral(
            "CREATE FUNCTION zorva.refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        // On PostgreSQL the trigger sits on zorva_session_base, the table that deletes on
        // zorva_session reach.
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON zorva.zorva_session_base "
                            "FOR EACH ROW EXECUTE FUNCTION zorva.refuse()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER zorva.refuse BEFORE DELETE ON zorva_session "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    QStringList lines{QStringLiteral("old")};
    EXPECT_THROW(ParametrosSessaoBDE(lines), DataError);
    EXPECT_EQ(lines, QStringList{QStringLiteral("old")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session")), 1);
}

// Rows handed over in one session must be neither read nor deleted by a call made in another.
TEST_F(GlobalRoutines, ParametrosSessaoBDESeesOnlyItsSession)
{
    if (!zorva::testsupport::isPostgres())
        GTEST_SKIP() << "an SQLite database belongs to one desktop session";
    QSqlDatabase other = host.openSession(QStringLiteral("other-session"));
    // Bound to the second session; exec and count would run in the first one and not see its rows.
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)")));
    QStringList lines;
    ParametrosSessaoBDE(lines);
    EXPECT_TRUE(lines.isEmpty());
    // Counted from the session that owns the row: 1 shows that the call did not delete it either.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Needs no database: an in-memory dataset is taken through closed, empty, browsing, editing and
// inserting. Only a record being edited or inserted can count as changed, and only when a value
// differs or a blob was set.
TEST(RegistroAlterado, States)
{
    using zorva::data::FieldDef;
    using zorva::data::FieldType;
    zorva::data::MemDataset ds({FieldDef{QStringLiteral("CODIGO"), FieldType::Integer},
                                FieldDef{QStringLiteral("NOME"), FieldType::String, 20},
                                FieldDef{QStringLiteral("FOTO"), FieldType::Blob}});
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&ds)); // closed
    ds.open();
    EXPECT_FALSE(RegistroAlterado(&ds)); // no record
    // The record is complete after this call and the dataset is back to browsing, so its values do
    // not count as a change.
    ds.appendRecord({1, QStringLiteral("A"), QVariant()});
    EXPECT_FALSE(RegistroAlterado(&ds)); // browsing

    ds.edit();
    EXPECT_FALSE(RegistroAlterado(&ds));
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("B"));
    EXPECT_TRUE(RegistroAlterado(&ds));
    // Setting NOME from A to B and back to A compares equal to the starting value, so having been
    // written is not enough for this field.
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("A"));
    EXPECT_FALSE(RegistroAlterado(&ds)); // typed and restored
    ds.fieldByName(QStringLiteral("FOTO")).setValue(QByteArray("x"));
    EXPECT_TRUE(RegistroAlterado(&ds)); // a blob counts once touched
    // Drops the pending edit so that the insert below starts clean.
    ds.cancel();

    ds.append();
    // A new record with nothing filled in is not a change yet, though the dataset is already
    // inserting.
    EXPECT_FALSE(RegistroAlterado(&ds));
    ds.fieldByName(QStringLiteral("CODIGO")).setValue(2); // filled by an insert handler
    EXPECT_TRUE(RegistroAlterado(&ds));
    ds.cancel();
}

// Any non-zero number is true, negatives and fractions included; text may be a truth word in mixed
// case or a number.
TEST(IIfVariante, Conversions)
{
    const struct {
        QVariant condicao;
        bool verdadeiro;
    } cases[] = {
        {true, true}, {false, false}, {1, true}, {0, false}, {-3, true}, {0.0, false}, {2.5, true},
        {QStringLiteral("True"), true}, {QStringLiteral("false"), false}, {QStringLiteral("1"), true},
        {QStringLiteral("0"), false},
    };
    // The two results have different types, text and int, so picking the wrong branch cannot go
    // unnoticed.
    for (const auto &c : cases)
        EXPECT_EQ(IIfVariante(c.condicao, QStringLiteral("sim"), 7), c.verdadeiro ? QVariant(QStringLiteral("sim")) : QVariant(7))
            << c.condicao.toString().toStdString();
    // A null or a text that is no truth value raises; neither is quietly taken as false.
    for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("talvez"))})
        EXPECT_THROW(IIfVariante(bad, 1, 2), DataError);
}

} // namespace
