#include "hostdb/HostDatabase.h"
#include "hostdb/PostgresConnection.h"

#include "DemoLogo.h"
#include "SqlScript.h"
#include "SqliteFunctions.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace zorva::hostdb {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        fail(QStringLiteral("the SQLite connection %1 has no native handle").arg(db.connectionName()));
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.constData());
    if (!handle)
        fail(QStringLiteral("the SQLite connection %1 is not open").arg(db.connectionName()));
    return handle;
}

bool isInMemory(const QString &mainFile)
{
    return mainFile.isEmpty() || mainFile == QLatin1String(":memory:")
           || mainFile.startsWith(QLatin1String("file::memory:"));
}

QStringList attachedDatabases(QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA database_list")))
        fail(q.lastError().databaseText());
    while (q.next())
        names << q.value(1).toString();
    return names;
}

void prepareSqlite(QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    const QStringList attached = attachedDatabases(db);
    const bool functions = sqliteFunctionsRegistered(handle);
    const auto isAttached = [&](const QString &schema) { return attached.contains(schema); };
    // A prepared connection is left as it is (also inside a transaction,
    // where neither ATTACH nor the journal mode could change).
    if (functions && std::all_of(schemaNames().begin(), schemaNames().end(), isAttached))
        return;
    if (!functions)
        registerSqliteFunctions(handle, defaultSqliteUser());

    const QString mainFile = db.databaseName();
    const bool inMemory = isInMemory(mainFile);
    const QDir dir = QFileInfo(mainFile).absoluteDir();
    execSql(db, QStringLiteral("PRAGMA main.journal_mode = DELETE"));
    // LIKE compares letters exactly, as on PostgreSQL (and Oracle).
    execSql(db, QStringLiteral("PRAGMA case_sensitive_like = ON"));
    for (const QString &schema : schemaNames()) {
        if (!isAttached(schema)) {
            QSqlQuery q(db);
            // The schema name comes from the fixed list; the file is bound.
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
            q.addBindValue(inMemory ? QStringLiteral(":memory:") : dir.filePath(schema + QStringLiteral(".db")));
            if (!q.exec())
                fail(QStringLiteral("cannot attach %1: %2").arg(schema, q.lastError().databaseText()));
        }
        execSql(db, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
    }
}

// An outside value as a message quotes it: whole up to about 60
// characters, else its first ones and "…".
QString quoted(const QString &value)
{
    constexpr qsizetype shown = 60;
    if (value.size() <= shown)
        return value;
    return value.left(value.at(shown - 1).isHighSurrogate() ? shown + 1 : shown) + QChar(0x2026);
}

// Every company of the database for `login`, by `q` (rows already there stay).
void insertCompanies(QSqlQuery &q, const QString &login)
{
    q.prepare(QStringLiteral("INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) "
                             "SELECT upper(?), e.codigo_empresa FROM zorva_fis.empresa e "
                             "WHERE NOT EXISTS (SELECT 1 FROM zorva.usuario_empresa u "
                             "WHERE upper(u.usuario) = upper(?) AND u.codigo_empresa = e.codigo_empresa)"));
    q.addBindValue(login);
    q.addBindValue(login);
    if (!q.exec())
        fail(QStringLiteral("cannot give %1 the companies: %2").arg(login, q.lastError().databaseText()));
}

// Runs `work` inside one transaction of the connection: all or nothing.
template <typename Work>
void inTransaction(QSqlDatabase &db, Work work)
{
    if (!db.transaction())
        fail(QStringLiteral("cannot start a transaction: ") + db.lastError().databaseText());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString message = db.lastError().databaseText();
        db.rollback();
        fail(QStringLiteral("cannot commit: ") + message);
    }
}

QStringList schemaScripts(Backend backend)
{
    if (backend == Backend::Postgres)
        return {QStringLiteral(":/hostdb/sql/postgres/10-schemas.sql"),
                QStringLiteral(":/hostdb/sql/postgres/20-session.sql"),
                QStringLiteral(":/hostdb/sql/tables.sql"),
                QStringLiteral(":/hostdb/sql/postgres/30-functions.sql"),
                QStringLiteral(":/hostdb/sql/postgres/40-grants.sql"),
                QStringLiteral(":/hostdb/sql/postgres/50-storage.sql")};
    // SQLite's functions are C++ (registered by prepareConnection); its
    // table script is generated from the shared one at build time.
    return {QStringLiteral(":/hostdb/sql/sqlite/10-session.sql"),
            QStringLiteral(":/hostdb/sql/sqlite/tables.sql")};
}

void loadDemoData(QSqlDatabase &db)
{
    runSqlScript(db, QStringLiteral(":/hostdb/sql/demo/demo.sql"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE zorva_fis.empresa SET logotipo = ? WHERE codigo_empresa = 1"));
    q.addBindValue(demoLogoPng());
    if (!q.exec())
        fail(QStringLiteral("cannot store the demo logo: ") + q.lastError().databaseText());
}

// Moves a file of a new database into place without ever replacing one that
// is there: QFile::rename copies over a file that appears between its check
// and the move (another run's, moved in at that moment). False with errno
// EEXIST when the name is taken.
bool moveWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a hard link is never made
    // over a file either.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

} // namespace

Backend backendOf(const QSqlDatabase &db)
{
    const QString driver = db.driverName();
    if (driver == QLatin1String("QSQLITE"))
        return Backend::Sqlite;
    if (driver == QLatin1String("QPSQL"))
        return Backend::Postgres;
    fail(QStringLiteral("the host database runs on SQLite or PostgreSQL, not on %1").arg(driver));
}

const QStringList &schemaNames()
{
    static const QStringList names = {
        QStringLiteral("zorva"),     QStringLiteral("zorva_ven"), QStringLiteral("zorva_mat"),
        QStringLiteral("zorva_fis"), QStringLiteral("zorva_pcp"), QStringLiteral("zorva_pec"),
        QStringLiteral("zorva_fin"),
    };
    return names;
}

void prepareConnection(QSqlDatabase &db)
{
    if (!db.isOpen())
        fail(QStringLiteral("prepareConnection: the connection %1 is not open").arg(db.connectionName()));
    if (backendOf(db) == Backend::Sqlite)
        prepareSqlite(db);
    else
        execSql(db, QStringLiteral("SET search_path TO zorva, public"));
}

void installSchema(QSqlDatabase &db)
{
    installDatabase(db, false);
}

void installDatabase(QSqlDatabase &db, bool withDemoData, const std::function<void()> &lastStep)
{
    const QStringList scripts = schemaScripts(backendOf(db));
    inTransaction(db, [&] {
        for (const QString &script : scripts)
            runSqlScript(db, script);
        if (withDemoData)
            loadDemoData(db);
        if (lastStep)
            lastStep();
    });
}

bool isInstalled(QSqlDatabase &db)
{
    QSqlQuery q(db);
    const QString probe = backendOf(db) == Backend::Postgres
        ? QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_views WHERE schemaname = 'zorva' AND viewname = 'dual'")
        : QStringLiteral("SELECT COUNT(*) FROM zorva.sqlite_master WHERE name = 'dual'");
    if (q.exec(probe) && q.next())
        return q.value(0).toInt() > 0;
    // A SQLite connection without the schema attached holds no database;
    // a server that cannot answer may hold one: never install over it.
    if (backendOf(db) == Backend::Sqlite)
        return false;
    fail(QStringLiteral("cannot tell whether the database is prepared: ") + q.lastError().databaseText());
}

QString quotedIdentifier(const QString &name)
{
    // Not the driver's escapeIdentifier: it reads a dot as a schema
    // separator and passes a name that starts or ends with a quote as is.
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString grantStatement(const QString &login)
{
    return QStringLiteral("GRANT zorva_user TO ") + quotedIdentifier(login);
}

void checkUserName(const QString &user)
{
    // Characters as the columns count them: one outside the BMP is one.
    const qsizetype length = user.toUcs4().size();
    if (length > maxUserNameLength)
        fail(QStringLiteral("the login %1 has %2 characters, more than the %3 that the host database keeps of a user "
                            "name: use a login of at most %3 characters")
                 .arg(quoted(user))
                 .arg(length)
                 .arg(maxUserNameLength));
}

void checkSessionUser(QSqlDatabase &db)
{
    // PostgreSQL's login needs no schema to be read; SQLite's usuario_banco()
    // refuses a user that is too long itself.
    QSqlQuery q(db);
    if (!q.exec(backendOf(db) == Backend::Postgres ? QStringLiteral("SELECT session_user")
                                                   : QStringLiteral("SELECT usuario_banco() AS x"))
        || !q.next())
        fail(q.lastError().databaseText());
    checkUserName(q.value(0).toString());
}

void grantLogin(QSqlDatabase &db, const QString &login)
{
    if (backendOf(db) != Backend::Postgres)
        fail(QStringLiteral("an SQLite database has no logins"));
    checkUserName(login);
    // The statement outlives the transaction: PostgreSQL frees a prepared
    // statement only once a failed transaction has been rolled back.
    QSqlQuery companies(db);
    inTransaction(db, [&] {
        execSql(db, grantStatement(login));
        insertCompanies(companies, login);
    });
}

void grantCompanies(QSqlDatabase &db, const QString &login)
{
    checkUserName(login);
    QSqlQuery q(db);
    insertCompanies(q, login);
}

QString defaultSqliteUser()
{
    const QString user = qEnvironmentVariable("ZORVA_SQLITE_USER").trimmed();
    return user.isEmpty() ? QStringLiteral("ZORVA") : user;
}

void setSessionUser(QSqlDatabase &db, const QString &user)
{
    if (backendOf(db) != Backend::Sqlite)
        fail(QStringLiteral("a PostgreSQL session's user is its login"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT set_usuario_banco(?) AS x"));
    q.addBindValue(user);
    if (!q.exec())
        fail(q.lastError().databaseText());
}

QStringList sqliteFileNames()
{
    QStringList names{QStringLiteral("main.db")};
    for (const QString &schema : schemaNames())
        names << schema + QStringLiteral(".db");
    return names;
}

QStringList sqliteFilesIn(const QString &directory)
{
    const QDir dir(directory);
    QStringList present;
    for (const QString &file : sqliteFileNames())
        if (dir.exists(file))
            present << file;
    return present;
}

QString incompleteSqliteFolderMessage(const QString &directory)
{
    const QStringList present = sqliteFilesIn(directory);
    QStringList missing;
    for (const QString &file : sqliteFileNames())
        if (!present.contains(file))
            missing << file;
    return QStringLiteral("%1 holds an incomplete host database (%2 missing): move its files %3 out of the folder, "
                          "then %4 prepares a new one")
        .arg(directory, missing.join(QStringLiteral(", ")), present.join(QStringLiteral(", ")),
             sqliteSetupCommand(directory));
}

void createSqliteDatabase(const QString &directory, bool withDemoData)
{
    QDir dir(directory);
    if (!dir.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot create the folder %1").arg(directory));
    const QStringList present = sqliteFilesIn(directory);
    if (present.size() == sqliteFileNames().size())
        fail(QStringLiteral("%1 already holds a host database; nothing was changed").arg(directory));
    if (!present.isEmpty())
        fail(incompleteSqliteFolderMessage(directory));

    // Built in a folder of its own and moved in whole: a failure, or an
    // interruption, never leaves part of a database in the target folder.
    QTemporaryDir building(dir.filePath(QStringLiteral(".hostdb-setup-XXXXXX")));
    if (!building.isValid())
        fail(QStringLiteral("cannot write in the folder %1").arg(directory));
    static QAtomicInt serial;
    const QString connection = QStringLiteral("zorva-hostdb-create-%1").arg(serial.fetchAndAddRelaxed(1));
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(building.path()).filePath(QStringLiteral("main.db")));
        if (!db.open())
            fail(db.lastError().databaseText());
        prepareConnection(db);
        installDatabase(db, withDemoData);
        db.close();
    } catch (...) {
        QSqlDatabase::removeDatabase(connection);
        throw;
    }
    QSqlDatabase::removeDatabase(connection);
    // The main file last: a folder holding it holds the rest.
    QStringList files = sqliteFileNames();
    files.move(0, files.size() - 1);
    for (const QString &file : std::as_const(files)) {
        if (!moveWithoutReplacing(QDir(building.path()).filePath(file), dir.filePath(file))) {
            const bool taken = errno == EEXIST;
            // What this run moved in is its own: no file is ever replaced.
            for (const QString &moved : std::as_const(files)) {
                if (moved == file)
                    break;
                QFile::remove(dir.filePath(moved));
            }
            if (taken)
                fail(QStringLiteral("another run prepared a host database in %1 while this one built its own; "
                                    "that database stays, and nothing of this run's was kept")
                         .arg(directory));
            fail(QStringLiteral("cannot move the new database into %1").arg(directory));
        }
    }
}

} // namespace zorva::hostdb
