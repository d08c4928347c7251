#include "HostSession.h"

#include "HostOptions.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/PostgresConnection.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {

// The first line of a file that only its owner may read or write. The
// messages do not name the file: what was given as its path may be the
// password itself, typed where the path belongs.
QString readPasswordFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw std::runtime_error("the password file given with --password-file does not exist");
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others)
        throw std::runtime_error("the password file given with --password-file must be readable by its owner only "
                                 "(chmod 600)");
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the password file given with --password-file");
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// A SQLite host database is a folder that hostdb-setup prepared; opening
// anything else would leave empty files behind.
void requirePreparedFolder(const QString &folder)
{
    const QStringList present = zorva::hostdb::sqliteFilesIn(folder);
    if (present.isEmpty())
        throw std::runtime_error(QStringLiteral("%1 holds no prepared host database: prepare one with %2")
                                     .arg(folder, zorva::hostdb::sqliteSetupCommand(folder))
                                     .toStdString());
    if (present.size() < zorva::hostdb::sqliteFileNames().size())
        throw std::runtime_error(zorva::hostdb::incompleteSqliteFolderMessage(folder).toStdString());
}

} // namespace

HostSession::HostSession(const HostOptions &options)
    : m_connection(QStringLiteral("host-connection-%1").arg(Handle))
{
    const bool postgres = !options.postgres.isEmpty();
    if (!postgres)
        requirePreparedFolder(options.sqliteDir);
    const QString password = postgres && !options.passwordFile.isEmpty() ? readPasswordFile(options.passwordFile) : QString();
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                m_connection);
    zorva::hostdb::PostgresConnection connection;
    if (postgres) {
        connection = zorva::hostdb::PostgresConnection::parse(options.postgres);
        connection.apply(db);
        if (!password.isEmpty())
            db.setPassword(password);
    } else {
        db.setDatabaseName(QDir(options.sqliteDir).filePath(QStringLiteral("main.db")));
    }
    // The driver's text may quote the connection it was given.
    if (!db.open())
        throw std::runtime_error("cannot open the host database: "
                                 + zorva::hostdb::withoutPasswords(db.lastError().text(), {password}).toStdString());
    zorva::hostdb::prepareConnection(db);
    // The library records who imported what under the session's user: one
    // longer than the tables keep is refused before any work is done.
    zorva::hostdb::checkSessionUser(db);

    if (postgres) {
        // Notices ("… already exists, skipping") belong in the server's log,
        // not on the user's terminal.
        exec(QStringLiteral("SET client_min_messages TO warning"));
        QSqlQuery role(db);
        if (!role.exec(QStringLiteral("SET ROLE zorva_user"))) {
            // Only a missing grant is the login's to mend; anything else
            // (no such role: a database not prepared) says what the server said.
            if (role.lastError().nativeErrorCode() != QLatin1String("42501"))
                throw std::runtime_error(QStringLiteral("cannot take the role zorva_user: %1")
                                             .arg(role.lastError().databaseText())
                                             .toStdString());
            // The statement and the set-up command on the same server, each
            // pasted as it is by a superuser (into psql, into a shell).
            QSqlQuery who(db);
            const bool known = who.exec(QStringLiteral("SELECT session_user, current_database()")) && who.next();
            const QString login = known ? who.value(0).toString() : db.userName();
            zorva::hostdb::PostgresConnection server = connection;
            server.dbname = known ? who.value(1).toString() : db.databaseName();
            throw std::runtime_error(
                QStringLiteral("the login %1 may not take the role zorva_user that the library works under: a "
                               "superuser grants it with %2 (or %3)")
                    .arg(login, zorva::hostdb::grantStatement(login), zorva::hostdb::grantCommand(server, login))
                    .toStdString());
        }
    }
    exec(QStringLiteral("SELECT set_nls_parameters()"));
    exec(QStringLiteral("SELECT pkg_zorva_set_empresa(?)"), {options.company});
}

HostSession::~HostSession()
{
    {
        QSqlDatabase db = database();
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase HostSession::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void HostSession::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(database());
    // Statements without values run as they are: PostgreSQL prepares only
    // queries and data changes, not SET ROLE.
    const bool ok = values.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql))
            return false;
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!ok)
        throw std::runtime_error(sql.toStdString() + ": " + q.lastError().databaseText().toStdString());
}

void HostSession::writeHandOver(int language, int company)
{
    const QString insert = QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)");
    exec(insert, {QStringLiteral("*BDE*LANGUAGE"), QString::number(language), 1});
    exec(insert, {QStringLiteral("*BDE*DEFAULT COMPANY"), QString::number(company), 2});
}

void HostSession::writeFilesFolder(const QString &folder)
{
    exec(QStringLiteral("INSERT INTO zorva.zorva_session (name, c_value, n_value) VALUES (?, ?, ?)"),
         {QStringLiteral("*BDE*PASTA ARQUIVOS"), folder, 3});
}
