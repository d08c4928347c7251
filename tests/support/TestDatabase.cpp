/*
 * Gives each TestDatabase a database of its own, copied from a template unless it is to be empty.
 * On PostgreSQL the constructor finds or builds the template and creates the copy through
 * short-lived admin connections; on SQLite it copies files into a temporary folder. The backend is
 * read from the environment at each call, so the variable must not change while an object lives.
 * The destructor closes the test's connections before it drops the database or deletes the folder.
 * Failures are thrown as std::runtime_error, except in the destructor, which swallows them.
 */
#include "TestDatabase.h"

#include "hostdb/HostDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace zorva::testsupport {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
}

// Counts from 1 within the process: the fetch returns the old value, so the first call gives 0 +
// 1. Relaxed order is enough, as the numbers only have to differ.
int nextSerial()
{
    static QAtomicInt serial;
    return serial.fetchAndAddRelaxed(1) + 1;
}

// Runs `work` on a connection of its own to a database of the test cluster;
// the connection is closed and removed however `work` ends (closing it also
// frees any advisory lock it holds).
void withConnection(const QString &databaseName, const std::function<void(QSqlDatabase &)> &work)
{
    const QString name = QStringLiteral("zorva-test-admin-%1").arg(nextSerial());
    // Looks the connection up without opening it, and keeps no handle past the close, since Qt
    // expects none in use when a connection is removed.
    const auto release = [&] {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    };
    // The handle lives inside this block, so it is gone before either call of release().
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        configurePostgres(db, databaseName);
        if (!db.open())
            fail(QStringLiteral("cannot reach the PostgreSQL test cluster: ") + db.lastError().text());
        work(db);
    } catch (...) {
        release();
        throw;
    }
    release();
}

void withAdmin(const std::function<void(QSqlDatabase &)> &work)
{
    withConnection(QStringLiteral("postgres"), work);
}

// Templates hold the installed schema so that each test copies it instead of
// running the scripts again. Several test processes start at once: an
// advisory lock on the maintenance database lets one of them build each
// template while the others wait.
QString postgresTemplate(TestDatabase::Content content)
{
    const QString name = content == TestDatabase::HostSchema ? QStringLiteral("zorva_tpl_schema")
                                                             : QStringLiteral("zorva_tpl_demo");
    withAdmin([&](QSqlDatabase &admin) {
        exec(admin, QStringLiteral("SELECT pg_advisory_lock(4242)"));
        QSqlQuery q(admin);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(name);
        if (!q.exec())
            fail(q.lastError().text());
        // Asked only under the lock, so a process that waited finds the finished template and
        // builds nothing.
        if (!q.next()) {
            // The template is built under another name, such as zorva_tpl_demo_build, and renamed
            // when complete. A build that broke off therefore never passes for a template, and its
            // remains are dropped here by the next attempt.
            const QString building = name + QStringLiteral("_build");
            exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
            exec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(building));
            // This connection must be closed before the rename below, because PostgreSQL refuses
            // to rename a database that has sessions.
            withConnection(building, [&](QSqlDatabase &t) {
                hostdb::prepareConnection(t);
                hostdb::installDatabase(t, content == TestDatabase::HostSchemaWithDemoData);
            });
            exec(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
        }
        exec(admin, QStringLiteral("SELECT pg_advisory_unlock(4242)"));
    });
    return name;
}

// SQLite templates: the installed files of each content, made once per
// test process in a folder of their own and copied for every database.
void copySqliteTemplate(TestDatabase::Content content, const QString &target)
{
    // Static, so the folder lasts until the process ends and is then removed.
    static QTemporaryDir templates(QDir::tempPath() + QStringLiteral("/zorva-sqlite-tpl-XXXXXX"));
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    if (!templates.isValid())
        fail(QStringLiteral("cannot create a folder for the SQLite templates"));
    const QString source = templates.filePath(content == TestDatabase::HostSchema ? QStringLiteral("schema")
                                                                                   : QStringLiteral("demo"));
    if (!QFileInfo::exists(source + QStringLiteral("/main.db")))
        hostdb::createSqliteDatabase(source, content == TestDatabase::HostSchemaWithDemoData);
    // QFile::copy does not overwrite, so the target folder must not hold these files yet.
    for (const QString &file : hostdb::sqliteFileNames()) {
        if (!QFile::copy(source + QLatin1Char('/') + file, target + QLatin1Char('/') + file))
            fail(QStringLiteral("cannot copy the SQLite template file %1").arg(file));
    }
}

} // namespace

// Unset or empty means SQLite. The comparison is case-sensitive and an unknown value throws, so
// "Postgres" is an error and not a silent SQLite run.
Backend backend()
{
    const QString b = env("ZORVA_TEST_BACKEND");
    if (b.isEmpty() || b == QLatin1String("sqlite"))
        return Backend::Sqlite;
    if (b == QLatin1String("postgres"))
        return Backend::Postgres;
    fail(QStringLiteral("unknown ZORVA_TEST_BACKEND: ") + b);
}

const char *backendName()
{
    return backend() == Backend::Postgres ? "postgres" : "sqlite";
}

bool isPostgres()
{
    return backend() == Backend::Postgres;
}

// Only sets the options and must come before open(). A missing host throws, while an empty port or
// user counts as unset and takes its default.
void configurePostgres(QSqlDatabase &db, const QString &databaseName)
{
    const QString host = env("ZORVA_PG_HOST");
    if (host.isEmpty())
        fail(QStringLiteral("ZORVA_PG_HOST is not set: run the tests through test.sh, which starts PostgreSQL"));
    db.setHostName(host);
    db.setPort(env("ZORVA_PG_PORT").isEmpty() ? 5432 : env("ZORVA_PG_PORT").toInt());
    db.setUserName(env("ZORVA_PG_USER").isEmpty() ? QStringLiteral("postgres") : env("ZORVA_PG_USER"));
    db.setDatabaseName(databaseName);
}

TestDatabase::TestDatabase(Content content, const QString &connectionName)
    : m_connection(connectionName)
{
    if (isPostgres()) {
        // The process id keeps parallel test processes apart, the serial the databases within one.
        // Admin connections draw on the same serial: in process 812 the first database is
        // zorva_t_812_1, and with its template already built, the two admin connections take 2 and
        // 3.
        m_databaseName = QStringLiteral("zorva_t_%1_%2").arg(::getpid()).arg(nextSerial());
        const QString tpl = content == Empty ? QStringLiteral("template0") : postgresTemplate(content);
        withAdmin([&](QSqlDatabase &admin) {
            exec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_databaseName, tpl));
            // Database settings are not copied from a template.
            if (content != Empty)
                exec(admin, QStringLiteral("ALTER DATABASE %1 SET search_path = zorva, public").arg(m_databaseName));
        });
        // Opened only after the ALTER DATABASE above, since a database's search_path setting
        // reaches new sessions only.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        configurePostgres(db, m_databaseName);
        if (!db.open())
            fail(db.lastError().text());
        if (content != Empty)
            hostdb::prepareConnection(db);
        return;
    }

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zorva-sqlite-XXXXXX"));
    // The local object ends with this constructor, but the files must last until the destructor
    // deletes them.
    dir.setAutoRemove(false);
    m_tempDir = dir.path();
    m_databaseName = m_tempDir + QStringLiteral("/main.db");
    if (content != Empty)
        copySqliteTemplate(content, m_tempDir);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_databaseName);
    if (!db.open())
        fail(db.lastError().text());
    if (content != Empty)
        hostdb::prepareConnection(db);
}

TestDatabase::~TestDatabase()
{
    QStringList names = m_sessions;
    names << m_connection;
    for (const QString &n : names) {
        {
            // The inner scope drops the handle before the connection is removed by name.
            QSqlDatabase db = QSqlDatabase::database(n, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
    try {
        if (isPostgres())
            withAdmin([&](QSqlDatabase &admin) {
                QSqlQuery q(admin);
                // FORCE ends sessions still on the database, which would otherwise make the drop
                // fail. The result is not checked.
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_databaseName));
            });
    } catch (...) {
        // The cluster is thrown away at the end of the run anyway.
    }
    if (!m_tempDir.isEmpty())
        QDir(m_tempDir).removeRecursively();
}

// Never reopens the connection: after loseConnection() a test gets it as it was left, not silently
// restored.
QSqlDatabase TestDatabase::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

QString TestDatabase::driver() const
{
    return isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

void TestDatabase::loseConnection()
{
    QSqlDatabase connection = db();
    if (!isPostgres()) {
        connection.close();
        return;
    }
    // Only the connection itself can tell which server process serves it, so the id is read before
    // the second session ends that process.
    QSqlQuery pid(connection);
    if (!pid.exec(QStringLiteral("SELECT pg_backend_pid()")) || !pid.next())
        fail(pid.lastError().text());
    const qlonglong backend = pid.value(0).toLongLong();
    pid.finish();
    withConnection(m_databaseName, [&](QSqlDatabase &other) {
        QSqlQuery terminate(other);
        // Waits up to 10000 ms for the process to go; false means it was still there, and that
        // fails as well.
        if (!terminate.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(backend)) || !terminate.next()
            || !terminate.value(0).toBool())
            fail(QStringLiteral("backend %1 was not terminated: %2").arg(backend).arg(terminate.lastError().text()));
    });
}

// Closes first, because Qt may still count the connection as open after the server ended it. The
// preparation is repeated since session settings end with the session.
void TestDatabase::reconnect()
{
    QSqlDatabase connection = db();
    connection.close();
    if (!connection.open())
        fail(connection.lastError().text());
    hostdb::prepareConnection(connection);
}

QSqlDatabase TestDatabase::openSession(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driver(), connectionName);
    if (isPostgres())
        configurePostgres(db, m_databaseName);
    else
        db.setDatabaseName(m_databaseName);
    if (!db.open())
        fail(db.lastError().text());
    hostdb::prepareConnection(db);
    // Recorded so that the destructor closes this session too, before the database is dropped.
    m_sessions << connectionName;
    return db;
}

} // namespace zorva::testsupport
