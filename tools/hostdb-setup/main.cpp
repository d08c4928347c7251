// hostdb-setup: creates the host database with its demo data.
//
//   hostdb-setup --sqlite DIR [--no-demo]
//       main.db and one file per schema in DIR (refused when they exist).
//   hostdb-setup --postgres --dbname NAME [--host H] [--port P] [--user U] [--no-demo]
//       installs into an existing, empty PostgreSQL database. The password,
//       when the server asks for one, comes from PGPASSWORD or ~/.pgpass,
//       never from the command line.
#include "hostdb/HostDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <exception>

namespace {

void installPostgres(const QCommandLineParser &args, bool withDemoData)
{
    const QString connection = QStringLiteral("hostdb-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setDatabaseName(args.value(QStringLiteral("dbname")));
        if (args.isSet(QStringLiteral("host")))
            db.setHostName(args.value(QStringLiteral("host")));
        if (args.isSet(QStringLiteral("port")))
            db.setPort(args.value(QStringLiteral("port")).toInt());
        if (args.isSet(QStringLiteral("user")))
            db.setUserName(args.value(QStringLiteral("user")));
        if (!db.open())
            throw std::runtime_error(db.lastError().databaseText().toStdString());
        zorva::hostdb::prepareConnection(db);
        zorva::hostdb::installSchema(db);
        if (withDemoData)
            zorva::hostdb::installDemoData(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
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
        {QStringLiteral("postgres"), QStringLiteral("Install into a PostgreSQL database.")},
        {QStringLiteral("host"), QStringLiteral("PostgreSQL host or socket folder."), QStringLiteral("host")},
        {QStringLiteral("port"), QStringLiteral("PostgreSQL port."), QStringLiteral("port")},
        {QStringLiteral("user"), QStringLiteral("PostgreSQL login."), QStringLiteral("user")},
        {QStringLiteral("dbname"), QStringLiteral("PostgreSQL database."), QStringLiteral("name")},
        {QStringLiteral("no-demo"), QStringLiteral("Schema only, without the demo data.")},
    });
    args.process(app);

    const bool withDemoData = !args.isSet(QStringLiteral("no-demo"));
    const bool sqlite = args.isSet(QStringLiteral("sqlite"));
    const bool postgres = args.isSet(QStringLiteral("postgres"));
    if (sqlite == postgres || (postgres && !args.isSet(QStringLiteral("dbname")))) {
        std::fputs("hostdb-setup: give either --sqlite DIR or --postgres --dbname NAME\n", stderr);
        return 2;
    }
    try {
        if (sqlite)
            zorva::hostdb::createSqliteDatabase(args.value(QStringLiteral("sqlite")), withDemoData);
        else
            installPostgres(args, withDemoData);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "hostdb-setup: %s\n", e.what());
        return 1;
    }
    return 0;
}
