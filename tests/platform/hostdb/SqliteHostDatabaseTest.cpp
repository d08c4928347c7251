// What only the embedded backend does: files per schema, the script
// splitter, the database user of a SQLite connection and sequences kept in
// a table that rolls back with the transaction.
#include "SqlScript.h"
#include "hostdb/HostDatabase.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace hostdb = zorva::hostdb;

namespace {

// One script and the statements expected from it, in script order. The expected texts carry no
// closing semicolon and no blanks at either end.
struct SplitCase {
    const char *script;
    QStringList statements;
};

TEST(SqlScript, SplitsAtTheSemicolonsThatEndStatements)
{
    // A semicolon splits only outside quotes, comments and dollar quotes. A dollar quote closes at
    // its own tag alone, so the "$$;" inside $body$ is plain text. In the last case the block
    // comment becomes one blank, which with the blank on each side gives the three between SELECT
    // and 1; the empty statements and the closing comment yield nothing.
    const SplitCase cases[] = {
        {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"-- a comment; with a semicolon\nSELECT 1", {"SELECT 1"}},
        {"INSERT INTO t VALUES ('a;b', 'it''s; fine');", {"INSERT INTO t VALUES ('a;b', 'it''s; fine')"}},
        {"SELECT \"odd;name\" FROM t", {"SELECT \"odd;name\" FROM t"}},
        {"CREATE FUNCTION f() AS $$ BEGIN x; y; END $$;\nDO $body$ a; $$; $body$;",
         {"CREATE FUNCTION f() AS $$ BEGIN x; y; END $$", "DO $body$ a; $$; $body$"}},
        {"SELECT /* ; */ 1;;  ;\n-- only a comment\n", {"SELECT   1"}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(hostdb::splitSqlScript(QString::fromUtf8(c.script)), c.statements) << c.script;
}

// GoogleTest builds a new fixture for each test, so each gets its own temporary directory, while
// the connection name is the same for all of them. That works because TearDown() takes the name
// out of Qt's process-wide list of connections.
class SqliteFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString connection = QStringLiteral("sqlite-files");

    QSqlDatabase open(const QString &mainFile)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(mainFile);
        EXPECT_TRUE(db.open());
        // Needs the open connection. It is what makes the schemas reachable by name
        // (zorva_fis.empresa) and defines SQL functions such as usuario_banco(); SQLite keeps both
        // per connection, so a connection opened without it has neither.
        hostdb::prepareConnection(db);
        return db;
    }

    void TearDown() override
    {
        // The false asks for the connection without opening it again. The test's own handle is
        // gone once its body has returned, and this temporary one dies with the statement, so
        // removeDatabase() finds no handle in use. The files are closed before the fixture's
        // directory is deleted.
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
};

// First column of the first row, or an invalid QVariant when there is no row, so it can run an
// UPDATE too. A statement that fails is recorded as a test failure and also returns the invalid
// value, which toInt() reads as 0.
QVariant scalar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

TEST_F(SqliteFiles, CreatesOneFilePerSchemaAndRefusesToOverwrite)
{
    const QString target = dir.filePath(QStringLiteral("demo"));
    hostdb::createSqliteDatabase(target, true);
    for (const QString &file : hostdb::sqliteFileNames())
        EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(file))) << file.toStdString();
    // The same target a second time: the files of the first call are there now, so the call must
    // throw instead of replacing them.
    EXPECT_THROW(hostdb::createSqliteDatabase(target, true), std::runtime_error);

    QSqlDatabase db = open(QDir(target).filePath(QStringLiteral("main.db")));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM zorva_fis.empresa")).toInt(), 2);
    // The journal mode belongs to each attached file, so each schema is asked by name. With a
    // rollback journal such as "delete", SQLite commits a transaction over several files as one
    // even through a crash; in WAL mode it promises that only file by file.
    for (const QString &schema : hostdb::schemaNames())
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA %1.journal_mode").arg(schema)).toString(), QStringLiteral("delete"));
    // Every table lives in its schema's own file.
    QSqlDatabase single = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("single-file"));
    // Opened alone and without prepareConnection(), so nothing is attached and the unqualified
    // name empresa can only come from this file.
    single.setDatabaseName(QDir(target).filePath(QStringLiteral("zorva_fis.db")));
    ASSERT_TRUE(single.open());
    EXPECT_EQ(scalar(single, QStringLiteral("SELECT COUNT(*) FROM empresa")).toInt(), 2);
    single.close();
    // Lets go of the last handle first; removeDatabase() warns and leaves queries unusable while a
    // QSqlDatabase still refers to the connection.
    single = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("single-file"));
}

TEST_F(SqliteFiles, InMemoryMainDatabaseAttachesSchemasInMemory)
{
    QSqlDatabase db = open(QStringLiteral(":memory:"));
    hostdb::installSchema(db);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM zorva_ven.sq_sequences")).toInt(), 5);
    // A schema attached as a file with a relative name would have left a zorva*.db in the current
    // directory.
    EXPECT_TRUE(QDir(QDir::currentPath()).entryList({QStringLiteral("zorva*.db")}).isEmpty());
}

TEST_F(SqliteFiles, TheSessionUserDecidesRightsAndCompanies)
{
    // The directory exists already, unlike the target of the first test; being empty, it is
    // accepted.
    hostdb::createSqliteDatabase(dir.path(), true);
    QSqlDatabase db = open(dir.filePath(QStringLiteral("main.db")));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT usuario_banco() AS x")).toString(), hostdb::defaultSqliteUser());
    // The change takes effect on the open connection: the same query now answers with the new
    // name, and the rights follow it. This user may not insert and sees company 1 but not company
    // 2.
    hostdb::setSessionUser(db, QStringLiteral("consulta"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT usuario_banco() AS x")).toString(), QStringLiteral("consulta"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT pkg_zorva_get_no_insert() AS x")).toInt(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT permissao_empresa(1) AS x")).toInt(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT permissao_empresa(2) AS x")).toInt(), 0);
    EXPECT_THROW(hostdb::setSessionUser(db, QStringLiteral("  ")), std::runtime_error);
}

// A database user longer than the user columns keep is refused, never kept
// cut: set on the connection, or taken from ZORVA_SQLITE_USER (usuario_banco()
// refuses it); one of 30 characters works.
TEST_F(SqliteFiles, AUserLongerThanTheUserColumnsIsRefused)
{
    hostdb::createSqliteDatabase(dir.path(), true);
    // The two names differ only in the last letter, 30 characters against 31. Cutting the long one
    // to 30 would give exactly the short one, another valid user, which is why a cut name must not
    // pass.
    const QString trinta = QStringLiteral("maria_silva_do_nascimento_cost");
    const QString longo = QStringLiteral("maria_silva_do_nascimento_costa");
    {
        QSqlDatabase db = open(dir.filePath(QStringLiteral("main.db")));
        try {
            hostdb::setSessionUser(db, longo);
            ADD_FAILURE() << "set";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("has 31 characters, more than the 30"))) << e.what();
        }
        // The refused name has changed nothing: the user from before the call is still in force.
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT usuario_banco() AS x")).toString(), hostdb::defaultSqliteUser());
        hostdb::setSessionUser(db, trinta);
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT usuario_banco() AS x")).toString(), trinta);
        EXPECT_NO_THROW(hostdb::checkSessionUser(db));
        db.close();
    }
    // The block above has ended the handle's life, so the connection can go, and the user set on
    // it goes too. The next open() starts afresh under the same name and takes its user from the
    // environment.
    QSqlDatabase::removeDatabase(connection);

    // Kept apart from the value because qgetenv() returns an empty array both for an unset
    // variable and for one set to nothing.
    const bool wasSet = qEnvironmentVariableIsSet("ZORVA_SQLITE_USER");
    const QByteArray before = qgetenv("ZORVA_SQLITE_USER");
    qputenv("ZORVA_SQLITE_USER", longo.toUtf8());
    {
        QSqlDatabase db = open(dir.filePath(QStringLiteral("main.db")));
        QSqlQuery q(db);
        // A name too long in the environment does not stop open(). It shows as an SQL error once a
        // statement calls usuario_banco(), and as an exception from checkSessionUser().
        EXPECT_FALSE(q.exec(QStringLiteral("SELECT usuario_banco() AS x")));
        EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("has 31 characters, more than the 30")))
            << q.lastError().databaseText().toStdString();
        EXPECT_THROW(hostdb::checkSessionUser(db), std::runtime_error);
    }
    if (wasSet)
        qputenv("ZORVA_SQLITE_USER", before);
    else
        qunsetenv("ZORVA_SQLITE_USER");
}

TEST_F(SqliteFiles, SequenceValuesRollBackWithTheTransaction)
{
    hostdb::createSqliteDatabase(dir.path(), false);
    QSqlDatabase db = open(dir.filePath(QStringLiteral("main.db")));
    // A sequence is one row of this table and taking a number is a plain UPDATE, so the number
    // belongs to the transaction around it.
    const QString next = QStringLiteral(
        "UPDATE zorva_ven.sq_sequences SET last_value = last_value + 1 WHERE name = 'sq_importacao_produto'");
    const QString current =
        QStringLiteral("SELECT last_value FROM zorva_ven.sq_sequences WHERE name = 'sq_importacao_produto'");

    ASSERT_TRUE(db.transaction());
    scalar(db, next);
    EXPECT_EQ(scalar(db, current).toInt(), 1);
    ASSERT_TRUE(db.rollback());
    // Back from 1 to 0, so the next taker gets 1 again. A PostgreSQL sequence would not give the
    // number back on a rollback.
    EXPECT_EQ(scalar(db, current).toInt(), 0);

    ASSERT_TRUE(db.transaction());
    scalar(db, next);
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(scalar(db, current).toInt(), 1);
}

} // namespace
