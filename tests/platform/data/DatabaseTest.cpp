/*
 * Exercises the Database object that statements, bulk readers and bulk writers run through. It can
 * share the host's connection by attach() or open its own from parameters, and the tests check
 * what each way does on opening and closing. Most of the rest concerns transactions: a failed
 * statement normally leaves the transaction usable, while inside an AllOrNothingScope it spoils it
 * until rollback(). The last tests cover the SQL the dialect builds and the error texts after a
 * lost connection.
 */
#include "DataFixture.h"

#include "data/BulkReader.h"
#include "data/BulkWriter.h"
#include "data/DataError.h"
#include "data/Dialect.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <utility>

using namespace zorva::data;

namespace {

// Collects the Qt messages printed while it lives.
class QtMessages {
public:
    QtMessages() { m_previous = qInstallMessageHandler(&QtMessages::collect); }
    // Puts the earlier handler back, so such objects have to end in the reverse order of their
    // making.
    ~QtMessages() { qInstallMessageHandler(m_previous); }
    // Shared by all objects of the class, because Qt's handler is a plain function with no object
    // to write to. The list outlives them, so a test clears it before it starts collecting.
    static QStringList &printed()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &text) { printed() << text; }
    QtMessageHandler m_previous;
};

using DatabaseTest = DataFixture;

TEST_F(DatabaseTest, AliasIsFoundWithoutRegardToCase)
{
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), &db);
    EXPECT_EQ(&Database::byAlias(QStringLiteral("DATA_BASE")), &db);
    // byAlias() throws for a name that is not known, so its caller always has a database to work
    // with.
    EXPECT_THROW(Database::byAlias(QStringLiteral("outro")), DataError);
    // Made without a database and tied to one by its alias alone, again written in another case.
    Query q;
    q.setDatabaseName(QStringLiteral("Data_base"));
    q.setSql(QStringLiteral("SELECT 1 AS UM"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("um")).asInteger(), 1);
}

TEST_F(DatabaseTest, AttachSharesTheHostConnectionAndLeavesItOpen)
{
    EXPECT_EQ(db.state(), Database::State::Attached);
    exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    // the host sees the row at once: one session, autocommit
    QSqlQuery hostQuery(host.db());
    // Reads through the host's own QSqlDatabase, past the layer under test. The row is visible
    // without a commit because no transaction was started.
    ASSERT_TRUE(hostQuery.exec(QStringLiteral("SELECT COUNT(*) FROM t")));
    ASSERT_TRUE(hostQuery.next());
    EXPECT_EQ(hostQuery.value(0).toInt(), 1);
    hostQuery.finish();

    Query open(db);
    open.setSql(QStringLiteral("SELECT a FROM t"));
    open.open();
    db.close();
    EXPECT_FALSE(open.isActive()); // datasets are closed before the database leaves
    EXPECT_EQ(db.state(), Database::State::NotConnected);
    // Closing an attached database only lets go of the connection; the host goes on using it.
    EXPECT_TRUE(host.db().isOpen());
    // No connection is registered under handle 99, so attaching fails.
    EXPECT_THROW(db.attach(99), DataError);
}

TEST_F(DatabaseTest, ParametersOnlyChangeWhileNotConnected)
{
    // The fixture has attached the database, so it counts as connected and refuses new parameters.
    EXPECT_THROW(db.setParams({QStringLiteral("DEFAULT COMPANY=5")}), DataError);
    db.close();
    // Blanks around the equals sign do not belong to the name or the value, and names are looked
    // up without regard to case. A parameter that was not given reads as an empty text.
    db.setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY = 5")});
    EXPECT_EQ(db.param(QStringLiteral("default company")), QStringLiteral("5"));
    EXPECT_EQ(db.param(QStringLiteral("PASSWORD")), QString());
}

TEST_F(DatabaseTest, OwnConnectionRunsTheAfterConnectHookOnlyForItself)
{
    int hookRuns = 0;
    // Counts the runs of the hook. Attaching again must leave the count at 0, as the host has
    // already set up its own connection.
    db.setAfterConnect([&](Database &) { ++hookRuns; });
    db.close();
    db.attach(1);
    EXPECT_EQ(hookRuns, 0);
    db.close();

    // Points at the database the host is using, so the connection opened below reaches the same
    // one.
    QStringList params{QStringLiteral("DRIVER=%1").arg(host.driver()),
                       QStringLiteral("DATABASE NAME=%1").arg(host.databaseName())};
    // A PostgreSQL server also needs a host, a port and a user, which come from the environment of
    // the test run.
    if (postgres()) {
        params << QStringLiteral("HOST NAME=%1").arg(qEnvironmentVariable("ZORVA_PG_HOST"))
               << QStringLiteral("PORT=%1").arg(qEnvironmentVariable("ZORVA_PG_PORT"))
               << QStringLiteral("USER NAME=%1").arg(qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres")));
    }
    db.setParams(params);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 7 AS SETE")).toInt(), 7); // a statement connects
    EXPECT_EQ(db.state(), Database::State::OwnConnection);
    // One run for the connection just opened by the statement.
    EXPECT_EQ(hookRuns, 1);
    db.close();

    // a failing after-connect step reaches the statement; the connection stays
    db.setAfterConnect([](Database &) { throw DataError(QStringLiteral("papel recusado")); });
    EXPECT_THROW(scalar(QStringLiteral("SELECT 7 AS SETE")), DataError);
    EXPECT_EQ(db.state(), Database::State::OwnConnection);
    // The connection is already there, so the failing hook does not run a second time and the
    // statement gets through.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 8 AS OITO")).toInt(), 8);
    db.close();

    // Names the PostgreSQL driver on either backend together with a host path that does not exist,
    // so opening fails. The password is among the parameters to check that the error text does not
    // repeat it.
    db.setParams({QStringLiteral("DRIVER=QPSQL"), QStringLiteral("DATABASE NAME=nao_existe"),
                  QStringLiteral("HOST NAME=/nonexistent"), QStringLiteral("PASSWORD=segredo")});
    try {
        db.open();
        FAIL() << "connected to a database that does not exist";
    } catch (const DataError &e) {
        EXPECT_FALSE(e.message().contains(QLatin1String("segredo")));
    }
    // A failed open leaves no half-open state behind.
    EXPECT_EQ(db.state(), Database::State::NotConnected);
}

TEST_F(DatabaseTest, ErrorsCarryTheDatabaseText)
{
    try {
        exec(QStringLiteral("SELECT * FROM tabela_inexistente"));
        FAIL();
    } catch (const DataError &e) {
        // The message has to name the missing table, but without the words Qt's driver puts in
        // front or the server's severity prefix.
        EXPECT_TRUE(e.message().contains(QLatin1String("tabela_inexistente"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QLatin1String("Unable to"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().startsWith(QLatin1String("ERROR"))) << e.message().toStdString();
    }
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    EXPECT_FALSE(db.inTransaction());
    db.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    // Transactions do not nest, and the refused second start leaves the first one running.
    EXPECT_THROW(db.startTransaction(), DataError);
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    db.startTransaction();
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    // Only the insert of 3 comes after the savepoint and is undone. The 1 went with the first
    // rollback, so the sum is 2.
    db.savepoint(QStringLiteral("antes"));
    exec(QStringLiteral("INSERT INTO t VALUES (3)"));
    db.rollbackToSavepoint(QStringLiteral("antes"));
    db.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(a) FROM t")).toInt(), 2);
}

// Inside a transaction a failing statement that the caller handles leaves
// the transaction usable, as the original database did.
TEST_F(DatabaseTest, FailedStatementDoesNotPoisonTheTransaction)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY)"));
    db.startTransaction();
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    // Two failures on different paths, a statement that writes and a query that is opened. Both
    // must leave the first insert in place and let the second one run.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO t VALUES (1)")), DataError);
    EXPECT_THROW(scalar(QStringLiteral("SELECT x FROM tabela_inexistente")), DataError);
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    db.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

// A driver that streams rows loses the unread ones when another statement
// (a statement savepoint's release, for one) runs before they are read.
TEST_F(DatabaseTest, ASelectInsideATransactionReadsEveryRowQuietly)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    exec(QStringLiteral("INSERT INTO t VALUES (3)"));
    // Emptied before the collector is installed, so only messages of this test count.
    QtMessages::printed().clear();
    // Needs a name: an unnamed object would be destroyed at once and collect nothing.
    const QtMessages messages;
    db.startTransaction();
    Query q(db);
    q.setSql(QStringLiteral("SELECT a FROM t WHERE a > :minimo ORDER BY a"));
    // The second round opens the same query again after a close, with its parameter set anew, and
    // must read all three rows once more.
    for (int round = 0; round < 2; ++round) {
        q.paramByName(QStringLiteral("minimo")).setAsInteger(0);
        q.open();
        EXPECT_EQ(q.recordCount(), 3);
        q.close();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 3);
    db.commit();
    // Checks that the driver had nothing to warn about. The rows could be right and the messages
    // still show a result that was cut off.
    EXPECT_EQ(QtMessages::printed(), QStringList());
}

// An error met on a later row fails the query instead of ending its rows early.
TEST_F(DatabaseTest, AnErrorOnALaterRowFailsTheQuery)
{
    // The row with 2 comes first and computes: 1 / 1 on PostgreSQL, and the absolute value of
    // -9223372036854775807 on SQLite. The row with 1 then divides by zero, or asks for the
    // absolute value of the smallest 64-bit integer, which has no positive counterpart.
    exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    // The second row (in the order stored: no sort computes every row
    // first) overflows on SQLite and divides by zero on PostgreSQL.
    const QString failing = postgres() ? QStringLiteral("SELECT 1 / (a - 1) AS X FROM t")
                                       : QStringLiteral("SELECT abs(a - 1 + (-9223372036854775807 - 1)) AS X FROM t");
    // Runs outside a transaction and then inside one, where the failure must also leave the
    // transaction fit for the next statement and the commit.
    for (bool inTransaction : {false, true}) {
        if (inTransaction)
            db.startTransaction();
        EXPECT_THROW(scalar(failing), DataError) << "in transaction: " << inTransaction;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2); // still usable
        if (inTransaction)
            db.commit();
    }
}

// An all-or-nothing run drops the per-statement savepoints: a failure inside
// it is final on both backends, and the caller's rollback restores all.
TEST_F(DatabaseTest, InsideAnAllOrNothingScopeAFailureSpoilsTheTransaction)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY)"));
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    db.startTransaction();
    {
        // The scope needs a transaction to act on, so it is opened after startTransaction().
        const Database::AllOrNothingScope allOrNothing(db);
        exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
        EXPECT_THROW(exec(QStringLiteral("INSERT INTO t VALUES (1)")), DataError);
        // Key 3 is free and the insert would succeed by itself. It fails because the duplicate
        // before it has already spoilt the transaction.
        EXPECT_THROW(exec(QStringLiteral("INSERT INTO t VALUES (3)")), DataError);
        // Refusing the commit keeps the insert of 2 from being stored without the rows that
        // failed.
        EXPECT_THROW(db.commit(), DataError);
        EXPECT_TRUE(db.inTransaction()); // the caller rolls back
    }
    EXPECT_THROW(db.commit(), DataError); // spoilt until rolled back
    db.rollback();
    // Only the row from before the transaction is left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);

    // A clean run inside the scope commits everything.
    db.startTransaction();
    {
        const Database::AllOrNothingScope allOrNothing(db);
        exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        exec(QStringLiteral("INSERT INTO t VALUES (3)"));
        // Committing while the scope is still alive is allowed when nothing in it has failed.
        db.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 3);
}

TEST_F(DatabaseTest, LeavingAnAllOrNothingScopeBringsTheStatementRuleBack)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY)"));
    db.startTransaction();
    try {
        const Database::AllOrNothingScope outer(db);
        {
            // A scope may be opened within another, and closing the inner one must not upset the
            // outer.
            const Database::AllOrNothingScope inner(db);
        }
        exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        // Leaves the outer scope by an exception, so its destructor has to bring the rule back. No
        // statement failed inside, so the insert of 1 stays valid.
        throw std::runtime_error("the run gives up");
    } catch (const std::runtime_error &) {
    }
    // Outside the scope a handled failure leaves the transaction usable again.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO t VALUES (1)")), DataError);
    exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    db.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

TEST_F(DatabaseTest, DialectOfTheBackend)
{
    EXPECT_EQ(db.dialect().name(), QString::fromLatin1(zorva::testsupport::backendName()));
    exec(QStringLiteral("CREATE TABLE t (valor NUMERIC(12,3), dia DATE)"));
    // The column keeps three decimals, so 12.5 may come back as 12.500. The number expression has
    // to drop the zeros, and the date expression has to give day, month and year in that order.
    exec(QStringLiteral("INSERT INTO t VALUES (12.5, '2024-03-05')"));
    const Dialect &d = db.dialect();
    Query q(db);
    q.setSql(QStringLiteral("SELECT %1 AS N, %2 AS D FROM t").arg(d.numberTextExpression(QStringLiteral("valor")),
                                                                      d.dateTextExpression(QStringLiteral("dia"))));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).asString(), QStringLiteral("12.5"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("D")).asString(), QStringLiteral("05/03/2024"));
    // a field name from the result list, quoted, names the column again
    Query back(db);
    // The column was created without quotes as valor, a name PostgreSQL keeps in lower case.
    // Quoting VALOR must still reach it there, where a plainly quoted upper-case name would not.
    back.setSql(QStringLiteral("SELECT * FROM (SELECT valor FROM t) TMP WHERE %1 > 1")
                    .arg(d.quoteIdentifier(q.fieldNames().isEmpty() ? QString() : QStringLiteral("VALOR"))));
    back.open();
    EXPECT_EQ(back.recordCount(), 1);
}

} // namespace

// A connection the server dropped: the first failure carries the driver's
// own text, and every later one, whatever the path, says that the
// connection was lost: no failure goes without a text.
TEST_F(DatabaseTest, EveryFailureAfterALostConnectionHasAText)
{
    exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    db.startTransaction();
    exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    // Happens in the middle of a transaction with work not yet committed.
    host.loseConnection();
    // The order counts: the statement comes first and meets the broken connection before anything
    // else has noticed it. Commit and rollback follow, since they act on the transaction that was
    // open at that moment.
    const std::pair<const char *, std::function<void()>> paths[] = {
        {"statement in the transaction", [&] { exec(QStringLiteral("INSERT INTO t VALUES (2)")); }},
        {"commit", [&] { db.commit(); }},
        {"rollback", [&] { db.rollback(); }},
        {"query", [&] { scalar(QStringLiteral("SELECT a FROM t")); }},
        {"transaction", [&] { db.startTransaction(); }},
        {"write transaction", [&] { db.startWriteTransaction(); }},
        {"sequence", [&] { db.nextValue(QStringLiteral("sq_t")); }},
        {"server clock", [&] { db.serverDateTime(); }},
        {"bulk writer", [&] {
             // The whole life of a writer is one path, because the loss may be reported when it is
             // made, on a row or at the end.
             const auto writer = db.bulkWriter(QStringLiteral("t"), {QStringLiteral("a")});
             writer->addInteger(3);
             writer->endRow();
             writer->finish();
         }},
        {"bulk reader", [&] { db.bulkReader(QStringLiteral("SELECT a FROM t"), {})->read([](QVector<QVariant> &&) {}); }},
    };
    const QString lost = QStringLiteral("A conexão com o banco de dados foi perdida");
    bool first = true;
    for (const auto &[name, path] : paths) {
        try {
            path();
            // Records the failure without leaving the test, so the remaining paths are still
            // tried.
            ADD_FAILURE() << name << ": ran on a lost connection";
        } catch (const DataError &e) {
            // Only PostgreSQL has a server that says why it ended the session; on SQLite even the
            // first failure carries the general text.
            if (first && postgres())
                EXPECT_TRUE(e.message().startsWith(QLatin1String("terminating connection due to administrator command")))
                    << name << ": " << e.message().toStdString();
            else
                EXPECT_EQ(e.message(), lost) << name;
        }
        // Placed after the handler, so it also takes effect if the first path wrongly succeeds.
        first = false;
    }
}
