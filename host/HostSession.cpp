#include "HostSession.h"

#include "HostOptions.h"
#include "hostdb/HostDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {

// "host=H port=P user=U dbname=D" → connection settings (never a password:
// the options refuse one).
void applyPostgresOptions(QSqlDatabase &db, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList extra;
    for (const QString &part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("host"))
            db.setHostName(value);
        else if (key == QLatin1String("port"))
            db.setPort(value.toInt());
        else if (key == QLatin1String("user"))
            db.setUserName(value);
        else if (key == QLatin1String("dbname"))
            db.setDatabaseName(value);
        else
            extra << part;
    }
    db.setConnectOptions(extra.join(QLatin1Char(';')));
}

// The first line of a file that only its owner may read or write.
QString readPasswordFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw std::runtime_error("no password file " + path.toStdString());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & others)
        throw std::runtime_error("the password file " + path.toStdString()
                                 + " must be readable by its owner only (chmod 600)");
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the password file " + path.toStdString());
    return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// A SQLite host database is a folder that hostdb-setup prepared; opening
// anything else would leave empty files behind.
void requirePreparedFolder(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &file : zorva::hostdb::sqliteFileNames()) {
        if (!dir.exists(file))
            throw std::runtime_error(QStringLiteral("%1 holds no prepared host database (%2 is missing): "
                                                    "prepare one with hostdb-setup --sqlite %1")
                                         .arg(folder, file)
                                         .toStdString());
    }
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
    if (postgres) {
        applyPostgresOptions(db, options.postgres);
        if (!password.isEmpty())
            db.setPassword(password);
    } else {
        db.setDatabaseName(QDir(options.sqliteDir).filePath(QStringLiteral("main.db")));
    }
    if (!db.open())
        throw std::runtime_error("cannot open the host database: " + db.lastError().text().toStdString());
    zorva::hostdb::prepareConnection(db);

    if (postgres)
        exec(QStringLiteral("SET ROLE zorva_user"));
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
