// hostdb-setup: creates the host database with its demo data.
//
//   hostdb-setup --sqlite DIR [--no-demo]
//       main.db and one file per schema in DIR (refused when any of them exists).
//   hostdb-setup --postgres --dbname NAME [--host H] [--port P] [--user U] [--no-demo] [--grant LOGIN]...
//       installs into the database NAME, creating it when the login may
//       (else it tells the command that does), all or nothing: a failure or
//       an interruption (Ctrl+C, SIGTERM) leaves the database as it was, and
//       removes it again when this run created it. Runs on one database take
//       turns, so that none removes a database another prepared. A database
//       that is already prepared is refused, unless only --grant is asked of
//       it. --grant lets
//       a login that is not a superuser work with the library. The password,
//       when the server asks for one, comes from PGPASSWORD or a password file
//       (PGPASSFILE or ~/.pgpass), never from the command line; a login, a
//       host or a database name that would carry one is refused, and so is
//       an option given empty.
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "hostdb/HostDatabase.h"
#include "hostdb/PostgresConnection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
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
    // A client program of the server with the connection's own host and
    // port, as a hint shows it to be pasted.
    QString client(const char *program) const
    {
        QString command = QLatin1String(program);
        if (!connection.host.isEmpty())
            command += QStringLiteral(" -h ") + zorva::hostdb::shellWord(connection.host);
        if (connection.port > 0)
            command += QStringLiteral(" -p %1").arg(connection.port);
        return command;
    }
    QString createdbCommand() const
    {
        return client("createdb")
            + QStringLiteral(" -O %1 %2").arg(zorva::hostdb::shellWord(login()), zorva::hostdb::shellOperand(connection.dbname));
    }
    // This program again on the same server, database and login.
    QString setupCommand() const { return zorva::hostdb::setupCommand(connection); }
};

// Ctrl+C or SIGTERM while a run waits for its turn or prepares a database:
// the statement the server runs is cancelled at once (PQcancel may be called from a signal
// handler), so that the transaction ends without being committed and the
// run says what is left. A second signal ends the program at once (the
// server then rolls back what was not committed). Before and after, the
// signals end the program as they always do.
class Interruption {
public:
    Interruption()
    {
        struct sigaction action = {};
        action.sa_handler = &Interruption::onSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
    }
    ~Interruption()
    {
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
        if (PGcancel *cancel = s_cancel.exchange(nullptr))
            PQfreeCancel(cancel);
    }
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // The connection whose statement a signal cancels.
    void watch(const QSqlDatabase &db)
    {
        const QVariant handle = db.driver()->handle();
        PGcancel *cancel = nullptr;
        // The driver's handle is libpq's PGconn, named by its struct in Qt 6.
        if (handle.isValid()
            && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
            if (PGconn *connection = *static_cast<PGconn *const *>(handle.constData()))
                cancel = PQgetCancel(connection);
        if (PGcancel *previous = s_cancel.exchange(cancel))
            PQfreeCancel(previous);
    }
    // The signal that came, or 0.
    static int signal() { return s_signal; }

private:
    static void onSignal(int number)
    {
        if (s_signal) {
            std::signal(number, SIG_DFL);
            std::raise(number);
            return;
        }
        s_signal = number;
        if (PGcancel *cancel = s_cancel.load()) {
            char error[256];
            PQcancel(cancel, error, sizeof error);
        }
    }
    static inline volatile std::sig_atomic_t s_signal = 0;
    static inline std::atomic<PGcancel *> s_cancel = nullptr;
    struct sigaction m_previousInt = {};
    struct sigaction m_previousTerm = {};
};

// The end of a run that a signal stopped.
struct Interrupted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Connection {
public:
    // `role` names the connection among the run's own.
    Connection(const Settings &settings, const QString &database, const char *role)
        : m_name(QStringLiteral("hostdb-setup-") + QLatin1String(role))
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
    // Runs a statement; the server's message, without any password, and its
    // SQLSTATE on failure.
    bool exec(const QString &sql, QString *error = nullptr, QString *code = nullptr) const
    {
        QSqlQuery q(db());
        if (q.exec(sql))
            return true;
        if (error)
            *error = withoutPasswords(q.lastError().databaseText());
        if (code)
            *code = q.lastError().nativeErrorCode();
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

// Runs on one database take turns: each holds, from before it looks at the
// database until it ends, a session lock of the server's maintenance
// database keyed on the database's name. A run thus never finds a database
// in the middle of another's preparation (whose work it could not see
// before the commit), and one that created the database and fails or is
// interrupted removes it knowing that no other run has prepared it or is
// preparing it. The maintenance connection also creates and removes it.
class Turn {
public:
    explicit Turn(const Settings &settings)
        : m_settings(settings), m_maintenance(settings, QStringLiteral("postgres"), "maintenance")
    {
        if (!m_maintenance.isOpen()) {
            // The server's own database lets every login connect unless that
            // was revoked: the one grant that gives the turn back.
            if (m_maintenance.error().contains(QLatin1String("permission denied for database \"postgres\"")))
                fail(QStringLiteral("the login %1 may not connect to the server's database postgres, where runs on one "
                                    "database take turns: a superuser allows it with GRANT CONNECT ON DATABASE postgres "
                                    "TO %2, then run hostdb-setup again")
                         .arg(settings.login(), zorva::hostdb::quotedIdentifier(settings.login())));
            fail(QStringLiteral("cannot connect to the server's database postgres (runs on one database take turns "
                                "there): %1")
                     .arg(m_maintenance.error()));
        }
    }
    // Waits, saying so, while another run has the turn; a signal ends the
    // wait and the run. The wait goes in rounds of a second: a signal whose
    // cancel came between two statements, and so stopped none, ends it too.
    void take(Interruption &interruption)
    {
        interruption.watch(m_maintenance.db());
        std::optional<bool> taken = lock("pg_try_advisory_lock");
        if (taken == false && !Interruption::signal()) {
            std::printf("hostdb-setup: another run is at the database %s: waiting for it to end\n",
                        qPrintable(m_settings.connection.dbname));
            std::fflush(stdout);
            m_waited = true;
            m_maintenance.exec(QStringLiteral("SET lock_timeout TO '1s'"));
            do
                taken = lock("pg_advisory_lock");
            while (!taken && m_code == QLatin1String("55P03") && !Interruption::signal()); // lock_not_available
            m_maintenance.exec(QStringLiteral("RESET lock_timeout"));
        }
        if (Interruption::signal())
            throw Interrupted((m_waited ? QStringLiteral("interrupted while waiting for another run at the database %1; "
                                                         "nothing was changed")
                                        : QStringLiteral("interrupted: the database %1 was not prepared, and nothing "
                                                         "was changed in it"))
                                  .arg(m_settings.connection.dbname)
                                  .toStdString());
        if (!taken)
            fail(QStringLiteral("cannot take the turn at the database %1 on the server: %2")
                     .arg(m_settings.connection.dbname, m_error));
    }
    bool waited() const { return m_waited; }
    const Connection &maintenance() const { return m_maintenance; }

private:
    // Whether the lock function took the lock; nothing when it failed.
    std::optional<bool> lock(const char *function)
    {
        QSqlQuery q(m_maintenance.db());
        q.prepare(QStringLiteral("SELECT %1(hashtext('hostdb-setup'), hashtext(?))").arg(QLatin1String(function)));
        q.addBindValue(m_settings.connection.dbname);
        if (q.exec() && q.next())
            return q.value(0).toBool();
        m_error = serverReason(withoutPasswords(q.lastError().databaseText()));
        m_code = q.lastError().nativeErrorCode();
        return std::nullopt;
    }

    const Settings &m_settings;
    Connection m_maintenance;
    bool m_waited = false;
    QString m_error;
    QString m_code;
};

// Creates the database, when the login may; else says why not and the
// command that does. False when it was made meanwhile by other means than a
// run of this program (which take turns): not this run's to remove.
bool createDatabase(const Settings &settings, const Turn &turn)
{
    QString error;
    QString code;
    if (turn.maintenance().exec(QStringLiteral("CREATE DATABASE ")
                                    + zorva::hostdb::quotedIdentifier(settings.connection.dbname),
                                &error, &code)) {
        std::printf("hostdb-setup: created the database %s\n", qPrintable(settings.connection.dbname));
        return true;
    }
    if (code == QLatin1String("42P04")) // duplicate_database
        return false;
    if (Interruption::signal()) // its cancel stopped the statement
        throw Interrupted(QStringLiteral("interrupted: the database %1 was not created; nothing was changed")
                              .arg(settings.connection.dbname)
                              .toStdString());
    if (code == QLatin1String("42501")) // insufficient_privilege
        fail(QStringLiteral("the database %1 does not exist and the login %2 may not create it (%3): "
                            "a superuser creates it with \"%4\", then run hostdb-setup again")
                 .arg(settings.connection.dbname, settings.login(), serverReason(error), settings.createdbCommand()));
    fail(QStringLiteral("the database %1 does not exist and could not be created: %2")
             .arg(settings.connection.dbname, serverReason(error)));
}

// What a preparation that did not commit leaves: its transaction took all
// it wrote with it, and a database this run created goes again. The run
// still has the turn: no other has prepared the database or is preparing it.
QString leftBehind(const Settings &settings, const Turn &turn, bool created)
{
    if (!created)
        return QStringLiteral("nothing was changed in it");
    QString error;
    if (turn.maintenance().exec(QStringLiteral("DROP DATABASE ")
                                    + zorva::hostdb::quotedIdentifier(settings.connection.dbname),
                                &error))
        return QStringLiteral("the database this run created is removed again");
    return QStringLiteral("the database this run created stays, empty, as it could not be removed (%1): hostdb-setup "
                          "prepares it when run again")
        .arg(serverReason(error));
}

// A failed preparation, in words that say what to do and what is left.
QString installError(const Settings &settings, const QString &error, const QString &left)
{
    if (error.contains(QLatin1String("permission denied to create role")))
        return QStringLiteral("the login %1 may not create the role zorva_user that the library works under: run "
                              "hostdb-setup as a superuser, or have one create the role first with CREATE ROLE "
                              "zorva_user NOLOGIN; the database %2 was not prepared, and %3")
            .arg(settings.login(), settings.connection.dbname, left);
    return QStringLiteral("the database %1 was not prepared, and %2: %3")
        .arg(settings.connection.dbname, left, withoutPasswords(error));
}

void grant(const Connection &target, const Settings &settings, const QString &login)
{
    try {
        QSqlDatabase db = target.db();
        zorva::hostdb::grantLogin(db, login);
    } catch (const std::exception &e) {
        const QString error = QString::fromUtf8(e.what());
        if (error.contains(QLatin1String("does not exist")))
            fail(QStringLiteral("there is no login %1: a superuser creates it with \"%2 --pwprompt %3\", "
                                "then run %4 --grant %5")
                     .arg(login, settings.client("createuser"), zorva::hostdb::shellOperand(login),
                          settings.setupCommand(), zorva::hostdb::shellWord(login)));
        // The role and the companies are granted in one transaction.
        fail(QStringLiteral("the login %1 was granted nothing (neither the role zorva_user nor the companies of %2): %3")
                 .arg(login, settings.connection.dbname, withoutPasswords(error)));
    }
    std::printf("hostdb-setup: the login %s may work with the library in %s\n", qPrintable(login),
                qPrintable(settings.connection.dbname));
}

// Connects to the database, creating it first when it does not exist yet;
// `created` says whether this run did.
std::unique_ptr<Connection> connectOrCreate(const Settings &settings, const Turn &turn, bool *created)
{
    auto target = std::make_unique<Connection>(settings, settings.connection.dbname, "target");
    if (target->isOpen())
        return target;
    if (!target->error().contains(QStringLiteral("database \"%1\" does not exist").arg(settings.connection.dbname)))
        fail(QStringLiteral("cannot connect to the database %1: %2").arg(settings.connection.dbname, target->error()));
    target.reset();
    *created = createDatabase(settings, turn);
    target = std::make_unique<Connection>(settings, settings.connection.dbname, "target");
    if (!target->isOpen())
        fail(QStringLiteral("cannot connect to the database %1 (%2): %3")
                 .arg(settings.connection.dbname, leftBehind(settings, turn, *created), target->error()));
    return target;
}

// Prepares the database in one transaction, with the installing login's
// companies, once the run has its turn; a failure or a signal before the
// commit leaves nothing of it. False when it was prepared already.
bool prepare(const Settings &settings, Turn &turn, std::unique_ptr<Connection> &target)
{
    bool created = false;
    Interruption interruption;
    turn.take(interruption);
    target = connectOrCreate(settings, turn, &created);
    interruption.watch(target->db());
    try {
        if (Interruption::signal())
            throw Interrupted("");
        // The scripts' notices ("already exists, skipping") are for the server log.
        target->exec(QStringLiteral("SET client_min_messages TO warning"));
        QSqlDatabase db = target->db();
        zorva::hostdb::prepareConnection(db);
        if (zorva::hostdb::isInstalled(db)) {
            if (Interruption::signal())
                throw Interrupted("");
            return false;
        }
        zorva::hostdb::installDatabase(db, settings.withDemoData, [&] {
            // The installing login sees the demo's companies too.
            zorva::hostdb::grantCompanies(db, target->value(QStringLiteral("SELECT session_user")).toString());
            if (Interruption::signal())
                throw Interrupted("");
        });
    } catch (const std::exception &e) {
        const QString error = QString::fromUtf8(e.what());
        target.reset();
        const QString left = leftBehind(settings, turn, created);
        if (Interruption::signal())
            throw Interrupted(QStringLiteral("interrupted: the database %1 was not prepared, and %2")
                                  .arg(settings.connection.dbname, left)
                                  .toStdString());
        fail(installError(settings, error, left));
    }
    return true;
}

int installPostgres(const Settings &settings)
{
    // The turn is held until the run ends, its grants included.
    Turn turn(settings);
    std::unique_ptr<Connection> target;
    if (prepare(settings, turn, target)) {
        std::printf("hostdb-setup: prepared the database %s (the schemas, the role zorva_user%s)\n",
                    qPrintable(settings.connection.dbname), settings.withDemoData ? " and the demo data" : "");
    } else if (settings.grants.isEmpty()) {
        fail((turn.waited() ? QStringLiteral("the database %1 was prepared by another run while this one waited; "
                                             "nothing was changed")
                            : QStringLiteral("the database %1 is already prepared; nothing was changed"))
                 .arg(settings.connection.dbname));
    }
    // Every login asked for is tried: one that fails is told and fails the
    // run, without keeping the others from their grant.
    int rc = 0;
    for (const QString &login : settings.grants) {
        try {
            grant(*target, settings, login);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "hostdb-setup: %s\n", qPrintable(withoutPasswords(QString::fromUtf8(e.what()))));
            rc = 1;
        }
    }
    if (settings.grants.isEmpty())
        std::printf("hostdb-setup: a login that is not a superuser needs the role zorva_user: "
                    "%s --grant LOGIN gives it, with the demo's companies "
                    "(the statement is GRANT zorva_user TO LOGIN)\n",
                    qPrintable(settings.setupCommand()));
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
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
    // A server's option beside --sqlite would be passed over, and what it
    // asks (a grant) not done.
    for (const char *option : {"host", "port", "user", "dbname", "grant"}) {
        if (sqlite && args.isSet(QLatin1String(option))) {
            std::fprintf(stderr, "hostdb-setup: --%s goes with --postgres, not with --sqlite\n", option);
            return 2;
        }
    }
    // An option given empty, as an unset variable gives it, would name the
    // current folder, or let libpq fall back to its defaults (the login's own
    // database, PGHOST, PGUSER): another database than the one meant.
    const struct {
        const char *option;
        const char *remedy;
    } empties[] = {
        {"sqlite", "give the folder of the database to prepare"},
        {"dbname", "give the name of the database to prepare"},
        {"host", "give it a value, or leave it out"},
        {"port", "give it a value, or leave it out"},
        {"user", "give it a value, or leave it out"},
        {"grant", "give it a login, or leave it out"},
    };
    for (const auto &e : empties) {
        if (args.values(QLatin1String(e.option)).contains(QString())) {
            std::fprintf(stderr, "hostdb-setup: --%s is given empty; %s\n", e.option, e.remedy);
            return 2;
        }
    }
    Settings settings;
    settings.withDemoData = !args.isSet(QStringLiteral("no-demo"));
    try {
        settings.connection.dbname = args.value(QStringLiteral("dbname"));
        settings.connection.host = args.value(QStringLiteral("host"));
        settings.connection.user = args.value(QStringLiteral("user"));
        if (args.isSet(QStringLiteral("port"))) {
            bool ok = false;
            settings.connection.port = args.value(QStringLiteral("port")).toInt(&ok);
            if (!ok || settings.connection.port <= 0 || settings.connection.port > 65535)
                fail(QStringLiteral("--port needs a port number"));
        }
        settings.grants = args.values(QStringLiteral("grant"));
        // What would carry a password to libpq or to the server's log, and
        // a login the host's tables could only keep cut: refused before
        // anything is prepared or granted.
        settings.connection.check();
        for (const QString &login : std::as_const(settings.grants)) {
            zorva::hostdb::checkLoginName(login);
            zorva::hostdb::checkUserName(login);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hostdb-setup: %s\n", e.what());
        return 2;
    }
    try {
        if (sqlite) {
            zorva::hostdb::createSqliteDatabase(args.value(QStringLiteral("sqlite")), settings.withDemoData);
            return 0;
        }
        return installPostgres(settings);
    } catch (const Interrupted &e) {
        std::fprintf(stderr, "hostdb-setup: %s\n", qPrintable(withoutPasswords(QString::fromUtf8(e.what()))));
        return 128 + Interruption::signal();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hostdb-setup: %s\n", qPrintable(withoutPasswords(QString::fromUtf8(e.what()))));
        return 1;
    }
}
