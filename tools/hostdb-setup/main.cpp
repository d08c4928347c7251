// hostdb-setup: creates the host database with its demo data.
//
//   hostdb-setup --sqlite DIR [--no-demo]
//       main.db and one file per schema in DIR (refused when any of them exists).
//   hostdb-setup --postgres --dbname NAME [--host H] [--port P] [--user U] [--no-demo] [--grant LOGIN]...
//       installs into the database NAME, creating it when the login may
//       (else it tells the command that does). A database that is already
//       prepared is refused, unless only --grant is asked of it. --grant lets
//       a login that is not a superuser work with the library. The password,
//       when the server asks for one, comes from PGPASSWORD or a password file
//       (PGPASSFILE or ~/.pgpass), never from the command line.
#include "ProgramOptions.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/PostgresConnection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

using zorva::hostdb::withoutPasswords;

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

struct Settings {
    zorva::hostdb::PostgresConnection connection;
    QStringList grants;
    bool withDemoData = true;

    QString login() const
    {
        return connection.user.isEmpty() ? qEnvironmentVariable("PGUSER", qEnvironmentVariable("USER"))
                                         : connection.user;
    }
    // The createdb command with the connection's own options.
    QString createdbCommand() const
    {
        QString command = QStringLiteral("createdb");
        if (!connection.host.isEmpty())
            command += QStringLiteral(" -h ") + connection.host;
        if (connection.port > 0)
            command += QStringLiteral(" -p %1").arg(connection.port);
        return command + QStringLiteral(" -O %1 %2").arg(login(), connection.dbname);
    }
};

class Connection {
public:
    Connection(const Settings &settings, const QString &database)
        : m_name(QStringLiteral("hostdb-setup-") + database)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        zorva::hostdb::PostgresConnection c = settings.connection;
        c.dbname = database;
        c.apply(db);
        m_open = db.open();
        m_error = withoutPasswords(db.lastError().text());
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    const QString &error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // Runs a statement; the server's message, without any password, on failure.
    bool exec(const QString &sql, QString *error = nullptr) const
    {
        QSqlQuery q(db());
        if (q.exec(sql))
            return true;
        if (error)
            *error = withoutPasswords(q.lastError().databaseText());
        return false;
    }
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            fail(withoutPasswords(q.lastError().databaseText()));
        return q.value(0);
    }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

// The server's reason in a text of the driver: its first line, without the
// severity ("ERROR:  permission denied to create database").
QString serverReason(const QString &text)
{
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL):\\s*"));
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).remove(severity).trimmed();
}

// Creates the database through the server's maintenance database, when the
// login may; else says why not and the command that does.
void createDatabase(const Settings &settings)
{
    const Connection maintenance(settings, QStringLiteral("postgres"));
    QString error = maintenance.error();
    if (!maintenance.isOpen()
        || !maintenance.exec(QStringLiteral("CREATE DATABASE ")
                                 + zorva::hostdb::quotedIdentifier(settings.connection.dbname),
                             &error))
        fail(QStringLiteral("the database %1 does not exist and the login %2 may not create it (%3): "
                            "a superuser creates it with \"%4\", then run hostdb-setup again")
                 .arg(settings.connection.dbname, settings.login(), serverReason(error), settings.createdbCommand()));
    std::printf("hostdb-setup: created the database %s\n", qPrintable(settings.connection.dbname));
}

// A failure of the installation, in words that say what to do.
QString installError(const Settings &settings, const QString &error)
{
    if (error.contains(QLatin1String("permission denied to create role")))
        return QStringLiteral("the login %1 may not create the role zorva_user that the library works under: run "
                              "hostdb-setup as a superuser, or have one create the role first with CREATE ROLE "
                              "zorva_user NOLOGIN")
            .arg(settings.login());
    return QStringLiteral("the database %1 was not prepared (nothing of it was kept): %2")
        .arg(settings.connection.dbname, withoutPasswords(error));
}

void grant(const Connection &target, const Settings &settings, const QString &login)
{
    try {
        QSqlDatabase db = target.db();
        zorva::hostdb::grantLogin(db, login);
    } catch (const std::exception &e) {
        const QString error = QString::fromUtf8(e.what());
        if (error.contains(QLatin1String("does not exist")))
            fail(QStringLiteral("there is no login %1: a superuser creates it with \"createuser --pwprompt %1\", "
                                "then run hostdb-setup --postgres --dbname %2 --grant %1")
                     .arg(login, settings.connection.dbname));
        fail(QStringLiteral("the login %1 may not take the role zorva_user: %2").arg(login, withoutPasswords(error)));
    }
    std::printf("hostdb-setup: the login %s may work with the library in %s\n", qPrintable(login),
                qPrintable(settings.connection.dbname));
}

int installPostgres(const Settings &settings)
{
    std::unique_ptr<Connection> target = std::make_unique<Connection>(settings, settings.connection.dbname);
    bool created = false;
    if (!target->isOpen()) {
        if (!target->error().contains(QStringLiteral("database \"%1\" does not exist").arg(settings.connection.dbname)))
            fail(QStringLiteral("cannot connect to the database %1: %2")
                     .arg(settings.connection.dbname, target->error()));
        target.reset();
        createDatabase(settings);
        created = true;
        target = std::make_unique<Connection>(settings, settings.connection.dbname);
        if (!target->isOpen())
            fail(QStringLiteral("cannot connect to the database %1: %2")
                     .arg(settings.connection.dbname, target->error()));
    }
    // The scripts' notices ("already exists, skipping") are for the server log.
    target->exec(QStringLiteral("SET client_min_messages TO warning"));
    QSqlDatabase db = target->db();
    zorva::hostdb::prepareConnection(db);

    if (zorva::hostdb::isInstalled(db)) {
        if (settings.grants.isEmpty())
            fail(QStringLiteral("the database %1 is already prepared; nothing was changed")
                     .arg(settings.connection.dbname));
    } else {
        try {
            zorva::hostdb::installSchema(db);
            if (settings.withDemoData)
                zorva::hostdb::installDemoData(db);
        } catch (const std::exception &e) {
            const QString error = installError(settings, QString::fromUtf8(e.what()));
            // A database this run created goes again: the server is left as it was.
            if (created) {
                target.reset();
                const Connection maintenance(settings, QStringLiteral("postgres"));
                maintenance.exec(QStringLiteral("DROP DATABASE ")
                                 + zorva::hostdb::quotedIdentifier(settings.connection.dbname));
            }
            fail(error);
        }
        std::printf("hostdb-setup: prepared the database %s (the schemas, the role zorva_user%s)\n",
                    qPrintable(settings.connection.dbname), settings.withDemoData ? " and the demo data" : "");
        // The installing login sees the demo's companies too.
        zorva::hostdb::grantCompanies(db, target->value(QStringLiteral("SELECT session_user")).toString());
    }
    for (const QString &login : settings.grants)
        grant(*target, settings, login);
    if (settings.grants.isEmpty())
        std::printf("hostdb-setup: a login that is not a superuser needs the role zorva_user: "
                    "hostdb-setup --postgres --dbname %s --grant LOGIN gives it, with the demo's companies "
                    "(the statement is GRANT zorva_user TO LOGIN)\n",
                    qPrintable(settings.connection.dbname));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hostdb-setup"));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Creates the host database with its demo data."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("sqlite"), QStringLiteral("Create the SQLite files in <dir>."), QStringLiteral("dir")},
        {QStringLiteral("postgres"), QStringLiteral("Install into a PostgreSQL database (created when missing).")},
        {QStringLiteral("host"), QStringLiteral("PostgreSQL host or socket folder."), QStringLiteral("host")},
        {QStringLiteral("port"), QStringLiteral("PostgreSQL port."), QStringLiteral("port")},
        {QStringLiteral("user"), QStringLiteral("PostgreSQL login that installs."), QStringLiteral("user")},
        {QStringLiteral("dbname"), QStringLiteral("PostgreSQL database."), QStringLiteral("name")},
        {QStringLiteral("grant"),
         QStringLiteral("Let <login>, a login that is not a superuser, work with the library (the role "
                        "zorva_user and the demo's companies); may be repeated, also on a prepared database."),
         QStringLiteral("login")},
        {QStringLiteral("no-demo"), QStringLiteral("Schema only, without the demo data.")},
    });
    zorva::tools::processArguments(args, app);

    const bool sqlite = args.isSet(QStringLiteral("sqlite"));
    const bool postgres = args.isSet(QStringLiteral("postgres"));
    if (sqlite == postgres || (postgres && !args.isSet(QStringLiteral("dbname")))) {
        std::fputs("hostdb-setup: give either --sqlite DIR or --postgres --dbname NAME\n", stderr);
        return 2;
    }
    Settings settings;
    settings.withDemoData = !args.isSet(QStringLiteral("no-demo"));
    try {
        if (sqlite) {
            zorva::hostdb::createSqliteDatabase(args.value(QStringLiteral("sqlite")), settings.withDemoData);
            return 0;
        }
        settings.connection.dbname = args.value(QStringLiteral("dbname"));
        settings.connection.host = args.value(QStringLiteral("host"));
        settings.connection.user = args.value(QStringLiteral("user"));
        if (args.isSet(QStringLiteral("port"))) {
            bool ok = false;
            settings.connection.port = args.value(QStringLiteral("port")).toInt(&ok);
            if (!ok)
                fail(QStringLiteral("--port needs a port number"));
        }
        settings.grants = args.values(QStringLiteral("grant"));
        return installPostgres(settings);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hostdb-setup: %s\n", qPrintable(withoutPasswords(QString::fromUtf8(e.what()))));
        return 1;
    }
}
