// Setting the host database up as the README tells a new user: hostdb-setup
// creates a PostgreSQL database, refuses to prepare one twice, lets a login
// that is not a superuser work, and the host and the demo tool then open it
// with the same options; a preparation that fails or is interrupted leaves
// the database as it was, and two runs at once lose no prepared database;
// every hint runs as printed, whatever the names in it; no connection error
// ever shows a password, nor does it reach the process list or the server's
// log; no program repeats what was typed in a faulty option; and a SQLite
// folder holding part of a database has one way out.
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using zorva::testsupport::isPostgres;

namespace {

using Execucao = zorva::testsupport::ProgramRun;

Execucao run(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment = {})
{
    return zorva::testsupport::runProgram(program, arguments, environment);
}

// What a hint says between `before` and `after` (the end of its line when
// `after` is empty), `after` sought from the end.
QString between(const QString &text, const QString &before, const QString &after = {})
{
    const qsizetype start = text.indexOf(before);
    if (start < 0)
        return {};
    const QString rest = text.mid(start + before.size()).section(u'\n', 0, 0);
    return after.isEmpty() ? rest : rest.left(rest.lastIndexOf(after));
}

// Looks every few milliseconds until `done` holds; false when it does not
// within a minute.
bool waitUntil(const std::function<bool()> &done)
{
    for (int i = 0; i < 20000; ++i) {
        if (done())
            return true;
        QThread::msleep(3);
    }
    return done();
}

const QString kSetup = QStringLiteral(ZORVA_HOSTDB_SETUP);
// The set-up program as every hint names it: by its absolute path, which
// runs from any folder.
const QString kSetupHinted = QFileInfo(kSetup).canonicalFilePath();
const QString kHost = QStringLiteral(ZORVA_HOST_PROGRAM);
const QString kDemo = QStringLiteral(ZORVA_DEMO_IMPORTS);
const QString kSamples = QStringLiteral(ZORVA_SAMPLEGEN);
const QStringList kBenchmarks = {QStringLiteral(ZORVA_BENCH_IMPORTACAO), QStringLiteral(ZORVA_BENCH_ROMANEIO),
                                 QStringLiteral(ZORVA_BENCH_SOAP), QStringLiteral(ZORVA_BENCH_COBRANCA),
                                 QStringLiteral(ZORVA_BENCH_BOLETO_PDF),
#ifdef ZORVA_BENCH_CODIGO_BARRAS
                                 QStringLiteral(ZORVA_BENCH_CODIGO_BARRAS),
#endif
};

QString pgHost() { return qEnvironmentVariable("ZORVA_PG_HOST"); }
QString pgPort() { return qEnvironmentVariable("ZORVA_PG_PORT", QStringLiteral("5432")); }
QString pgAdmin() { return qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres")); }

// The cluster's own database, for what only an administrator does.
class Admin {
public:
    Admin()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kName);
        zorva::testsupport::configurePostgres(db, QStringLiteral("postgres"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    ~Admin()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(kName));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QString value(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(kName));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec() && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toString();
    }
    // Whether the login is a member of the library's role.
    bool member(const QString &login)
    {
        return value(QStringLiteral("SELECT pg_has_role(?::name, 'zorva_user', 'MEMBER')"), {login}) == QStringLiteral("true");
    }

private:
    static inline const QString kName = QStringLiteral("hostdb-setup-admin");
};

// A connection of the test's own to `database`, as the cluster's superuser.
class Session {
public:
    explicit Session(const QString &database) : m_name(QStringLiteral("hostdb-setup-session-") + database)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        zorva::testsupport::configurePostgres(db, database);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~Session()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QString value(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toString();
    }

private:
    QString m_name;
};

// A process's parent and command line, as /proc shows them (-1 and empty
// once it is gone).
std::pair<qint64, QByteArray> processOf(const QString &pid)
{
    QFile linha(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray comando = linha.open(QIODevice::ReadOnly) ? linha.readAll() : QByteArray();
    const QByteArray stat = estado.open(QIODevice::ReadOnly) ? estado.readAll() : QByteArray();
    // The parent's pid is the second field after the command's name in parentheses.
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return {campos.size() > 1 ? campos.at(1).toLongLong() : -1, comando};
}

// Whether a process other than the test shows `canario` in its command line
// while `work` runs. A program that the test itself gives the canary among
// its arguments (its own child) is let be: the test put it there; so is a
// clone of that child sharing its memory, and so its command line (the
// sanitizers' leak checker stops the program's threads from one).
bool inTheProcessList(const QString &canario, bool givenToTheChild, const std::function<void()> &work)
{
    const QByteArray procurado = canario.toUtf8();
    const qint64 test = ::getpid();
    auto feito = std::async(std::launch::async, work);
    bool visto = false;
    do {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &nome : pids) {
            bool ok = false;
            const qint64 pid = nome.toLongLong(&ok);
            if (!ok || pid == test)
                continue;
            const auto [pai, comando] = processOf(nome);
            if (!comando.contains(procurado))
                continue;
            if (givenToTheChild && pai == test)
                continue;
            if (givenToTheChild && pai > 0) {
                const auto [avo, comandoDoPai] = processOf(QString::number(pai));
                if (avo == test && comandoDoPai == comando)
                    continue;
            }
            visto = true;
        }
    } while (feito.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready);
    feito.get();
    return visto;
}

// The test cluster's server log: scripts/pg-cluster.sh keeps it in the
// folder of the socket. A null text when there is none to read.
QString serverLog()
{
    for (const QString &path : {pgHost() + QStringLiteral("/server.log"), pgHost() + QStringLiteral("/../server.log")}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll());
    }
    return {};
}

QStringList setupArguments(const QString &database, const QString &login)
{
    return {QStringLiteral("--postgres"), QStringLiteral("--dbname"), database, QStringLiteral("--host"), pgHost(),
            QStringLiteral("--port"), pgPort(), QStringLiteral("--user"), login};
}

QString connectionText(const QString &database, const QString &login)
{
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(pgHost(), pgPort(), login, database);
}

TEST(HostdbSetup, PreparesAPostgresDatabaseForALoginThatIsNoSuperuser)
{
    if (!isPostgres())
        GTEST_SKIP() << "the PostgreSQL set-up; the SQLite folder has its own test";
    const QString database = QStringLiteral("zorva_setup_%1").arg(::getpid());
    const QString login = QStringLiteral("zorva_login_%1").arg(::getpid());
    const QString semBanco = QStringLiteral("zorva_nodb_%1").arg(::getpid());
    Admin admin;
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
    QTemporaryDir pasta;
    const QString arquivos = pasta.filePath(QStringLiteral("arquivos"));
    ASSERT_EQ(run(kSamples, {QStringLiteral("--demo"), arquivos}).exitCode, 0);

    // The database does not exist yet: the installing superuser creates it.
    const Execucao primeira = run(kSetup, setupArguments(database, pgAdmin()));
    EXPECT_EQ(primeira.exitCode, 0) << primeira.all().toStdString();
    EXPECT_TRUE(primeira.out.contains(QStringLiteral("created the database ") + database)) << primeira.out.toStdString();
    EXPECT_TRUE(primeira.out.contains(QStringLiteral("GRANT zorva_user TO LOGIN"))) << primeira.out.toStdString();
    // The hint names the same server and login, to be pasted as it is.
    EXPECT_TRUE(primeira.out.contains(QStringLiteral("hostdb-setup --postgres --host %1 --port %2 --user %3 --dbname %4 "
                                                     "--grant LOGIN")
                                          .arg(pgHost(), pgPort(), pgAdmin(), database)))
        << primeira.out.toStdString();
    EXPECT_TRUE(primeira.err.isEmpty()) << primeira.err.toStdString();

    // Twice: one clear sentence, nothing raw.
    const Execucao segunda = run(kSetup, setupArguments(database, pgAdmin()));
    EXPECT_EQ(segunda.exitCode, 1);
    EXPECT_EQ(segunda.err, QStringLiteral("hostdb-setup: the database %1 is already prepared; nothing was changed\n")
                               .arg(database));
    EXPECT_TRUE(segunda.out.isEmpty()) << segunda.out.toStdString();

    // The login may not take the library's role yet: the host says the GRANT.
    const QStringList opcoes{QStringLiteral("--postgres"), connectionText(database, login)};
    const Execucao semPapel = run(kHost, opcoes + QStringList{QStringLiteral("--quit-after"), QStringLiteral("100")});
    EXPECT_EQ(semPapel.exitCode, 1);
    EXPECT_TRUE(semPapel.err.contains(QStringLiteral("GRANT zorva_user TO \"%1\"").arg(login))) << semPapel.err.toStdString();
    EXPECT_TRUE(semPapel.err.contains(QStringLiteral("hostdb-setup --postgres --host %1 --port %2 --dbname %3 --grant %4")
                                          .arg(pgHost(), pgPort(), database, login)))
        << semPapel.err.toStdString();

    // --grant on the prepared database; a login that does not exist is told,
    // with the commands to paste (a name a shell would split quoted), and
    // fails the run without keeping the next login from its grant. Then the
    // demo tool and the host open the database as that login, with the
    // host's options.
    const QString ninguem = QStringLiteral("ninguém; d'x");
    const Execucao concede = run(kSetup, setupArguments(database, pgAdmin())
                                             + QStringList{QStringLiteral("--grant"), ninguem, QStringLiteral("--grant"), login});
    EXPECT_EQ(concede.exitCode, 1) << concede.all().toStdString();
    EXPECT_TRUE(concede.err.contains(QStringLiteral("there is no login %1: a superuser creates it with \"createuser -h %2 -p %3 "
                                                    "--pwprompt 'ninguém; d'\\''x'\", then run %6 --postgres "
                                                    "--host %2 --port %3 --user %4 --dbname %5 --grant 'ninguém; d'\\''x'")
                                         .arg(ninguem, pgHost(), pgPort(), pgAdmin(), database, kSetupHinted)))
        << concede.err.toStdString();
    EXPECT_TRUE(concede.out.contains(QStringLiteral("the login %1 may work with the library").arg(login)))
        << concede.out.toStdString();
    const Execucao demo = run(kDemo, opcoes + QStringList{QStringLiteral("--files"), arquivos});
    EXPECT_EQ(demo.exitCode, 0) << demo.all().toStdString();
    EXPECT_FALSE(demo.err.contains(QStringLiteral("NOTICE"))) << demo.err.toStdString();
    const Execucao deNovo = run(kDemo, opcoes + QStringList{QStringLiteral("--files"), arquivos});
    EXPECT_EQ(deNovo.exitCode, 0) << deNovo.all().toStdString();
    EXPECT_TRUE(deNovo.out.contains(QStringLiteral("already holds imports"))) << deNovo.out.toStdString();
    // The same through a URI, the socket folder percent-encoded.
    const QString uri = QStringLiteral("postgresql://%1@%2:%3/%4")
                            .arg(login, QString::fromLatin1(QUrl::toPercentEncoding(pgHost())), pgPort(), database);
    const Execucao host = run(kHost, {QStringLiteral("--postgres"), uri, QStringLiteral("--quit-after"), QStringLiteral("500")});
    EXPECT_EQ(host.exitCode, 0) << host.all().toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("hostdb-setup-check"));
        zorva::testsupport::configurePostgres(db, database);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT string_agg(DISTINCT status, '' ORDER BY status) FROM "
                                          "zorva_ven.importacao_produto")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("CDIP")); // every status
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostdb-setup-check"));

    // A login that may not create databases is told why, and the command that does.
    const Execucao semCriar = run(kSetup, setupArguments(semBanco, login));
    EXPECT_EQ(semCriar.exitCode, 1);
    EXPECT_TRUE(semCriar.err.contains(QStringLiteral("may not create it (permission denied to create database)")))
        << semCriar.err.toStdString();
    EXPECT_TRUE(semCriar.err.contains(QStringLiteral("createdb -h %1 -p %2 -O %3 %4").arg(pgHost(), pgPort(), login, semBanco)))
        << semCriar.err.toStdString();

    admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    admin.exec(QStringLiteral("DROP ROLE %1").arg(login));
}

// A login longer than the 30 characters the host's user columns keep
// (maria_…_costa), which they would keep cut as another login's name
// (maria_…_cost): --grant refuses it before anything is granted, and the
// host and the demo tool refuse to work under it even when it was made a
// member of the role by other means; nothing is kept under either name.
// The login of 30 characters is granted and its imports keep its name whole.
TEST(HostdbSetup, ALoginLongerThanTheUserColumnsIsNeitherGrantedNorKeptCut)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL logins; a SQLite database user has its own test";
    const QString database = QStringLiteral("zorva_longo_%1").arg(::getpid());
    const QString longo = QStringLiteral("maria_%1_").arg(::getpid()).leftJustified(31, u'x');
    const QString cortado = longo.left(30);
    Admin admin;
    for (const QString &login : {longo, cortado})
        admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
    QTemporaryDir pasta;
    const QString arquivos = pasta.filePath(QStringLiteral("arquivos"));
    ASSERT_EQ(run(kSamples, {QStringLiteral("--demo"), arquivos}).exitCode, 0);
    ASSERT_EQ(run(kSetup, setupArguments(database, pgAdmin())).exitCode, 0);
    // The rows that name the login: its companies, and the imports it made or processed.
    const auto linhas = [&](const QString &login) {
        Session banco(database);
        return banco.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM zorva.usuario_empresa WHERE upper(usuario) = upper('%1'))"
                                          " + (SELECT COUNT(*) FROM zorva_ven.importacao_produto WHERE upper(usuario_criacao) = "
                                          "upper('%1') OR upper(usuario_processamento) = upper('%1'))")
                               .arg(login))
            .toInt();
    };
    const QString limite = QStringLiteral("the login %1 has 31 characters, more than the 30 that the host database keeps of "
                                          "a user name")
                               .arg(longo);

    const Execucao concede = run(kSetup, setupArguments(database, pgAdmin()) + QStringList{QStringLiteral("--grant"), longo});
    EXPECT_NE(concede.exitCode, 0) << concede.all().toStdString();
    EXPECT_TRUE(concede.err.contains(limite)) << concede.err.toStdString();
    EXPECT_TRUE(concede.out.isEmpty()) << concede.out.toStdString();
    EXPECT_FALSE(admin.member(longo));
    EXPECT_EQ(linhas(longo), 0);
    EXPECT_EQ(linhas(cortado), 0);

    admin.exec(QStringLiteral("GRANT zorva_user TO %1").arg(longo));
    const QStringList opcoes{QStringLiteral("--postgres"), connectionText(database, longo)};
    for (const Execucao &r : {run(kHost, opcoes + QStringList{QStringLiteral("--quit-after"), QStringLiteral("100")}),
                              run(kDemo, opcoes + QStringList{QStringLiteral("--files"), arquivos})}) {
        EXPECT_EQ(r.exitCode, 1) << r.all().toStdString();
        EXPECT_TRUE(r.err.contains(limite)) << r.err.toStdString();
    }
    EXPECT_EQ(linhas(longo), 0);
    EXPECT_EQ(linhas(cortado), 0);

    const Execucao trinta = run(kSetup, setupArguments(database, pgAdmin()) + QStringList{QStringLiteral("--grant"), cortado});
    EXPECT_EQ(trinta.exitCode, 0) << trinta.all().toStdString();
    EXPECT_TRUE(admin.member(cortado));
    EXPECT_EQ(linhas(cortado), 2); // the demo's companies
    const Execucao demo = run(kDemo, {QStringLiteral("--postgres"), connectionText(database, cortado), QStringLiteral("--files"), arquivos});
    EXPECT_EQ(demo.exitCode, 0) << demo.all().toStdString();
    {
        Session banco(database);
        EXPECT_NE(banco.value(QStringLiteral("SELECT COUNT(*) FROM zorva_ven.importacao_produto WHERE usuario_criacao = '%1'")
                                  .arg(cortado)),
                  QStringLiteral("0"));
    }
    admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    for (const QString &login : {longo, cortado})
        admin.exec(QStringLiteral("DROP ROLE %1").arg(login));
}

// A --grant that fails grants nothing, and says so: the role and the
// companies go in one transaction. The companies are refused here by a
// trigger, after the role was granted in that transaction.
TEST(HostdbSetup, AFailedGrantGrantsNothingAndSaysSo)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL logins";
    const QString database = QStringLiteral("zorva_nada_%1").arg(::getpid());
    const QString login = QStringLiteral("zorva_nada_%1").arg(::getpid());
    Admin admin;
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
    ASSERT_EQ(run(kSetup, setupArguments(database, pgAdmin())).exitCode, 0);
    {
        Session banco(database);
        banco.exec(QStringLiteral("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql "
                                  "AS $$ BEGIN RAISE EXCEPTION 'companies refused'; END $$"));
        banco.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON zorva.usuario_empresa "
                                  "EXECUTE FUNCTION public.recusa()"));
    }
    const QStringList concede = setupArguments(database, pgAdmin()) + QStringList{QStringLiteral("--grant"), login};
    const Execucao falhou = run(kSetup, concede);
    EXPECT_EQ(falhou.exitCode, 1) << falhou.all().toStdString();
    EXPECT_TRUE(falhou.err.startsWith(QStringLiteral("hostdb-setup: the login %1 was granted nothing (neither the role "
                                                     "zorva_user nor the companies of %2): ")
                                          .arg(login, database)))
        << falhou.err.toStdString();
    EXPECT_TRUE(falhou.err.contains(QStringLiteral("companies refused"))) << falhou.err.toStdString();
    EXPECT_FALSE(admin.member(login));
    {
        Session banco(database);
        banco.exec(QStringLiteral("DROP TRIGGER recusa ON zorva.usuario_empresa"));
    }
    const Execucao deNovo = run(kSetup, concede);
    EXPECT_EQ(deNovo.exitCode, 0) << deNovo.all().toStdString();
    EXPECT_TRUE(admin.member(login));
    admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    admin.exec(QStringLiteral("DROP ROLE %1").arg(login));
}

// The host refuses to work under a SQLite database user (ZORVA_SQLITE_USER)
// longer than the user columns keep, naming the limit; one of 30 characters
// opens it. (A PostgreSQL login has the test above.)
TEST(HostdbSetup, TheHostRefusesADatabaseUserLongerThanTheUserColumns)
{
    if (isPostgres())
        GTEST_SKIP() << "a SQLite database user; the PostgreSQL login's refusal is part of the --grant test";
    QTemporaryDir pasta;
    const QString demo = pasta.filePath(QStringLiteral("demo"));
    ASSERT_EQ(run(kSetup, {QStringLiteral("--sqlite"), demo}).exitCode, 0);
    const QString longo = QStringLiteral("maria_silva_do_nascimento_costa");
    const QStringList opcoes{QStringLiteral("--database"), demo, QStringLiteral("--quit-after"), QStringLiteral("100")};
    const Execucao recusado = run(kHost, opcoes, {{QStringLiteral("ZORVA_SQLITE_USER"), longo}});
    EXPECT_EQ(recusado.exitCode, 1) << recusado.all().toStdString();
    EXPECT_TRUE(recusado.err.contains(QStringLiteral("the login %1 has 31 characters, more than the 30 that the host "
                                                     "database keeps of a user name")
                                          .arg(longo)))
        << recusado.err.toStdString();
    const Execucao aberto = run(kHost, opcoes, {{QStringLiteral("ZORVA_SQLITE_USER"), longo.left(30)}});
    EXPECT_EQ(aberto.exitCode, 0) << aberto.all().toStdString();
}

// A throw-away cluster of the test's own, started by the script that starts
// the shared one (as root, the server as user postgres), for what would
// change the shared cluster for the tests that run beside this one. It is
// stopped when the test ends, or dies: the script's shell then reads the end
// of its input.
class OwnCluster {
public:
    OwnCluster()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZORVA_PG_PORT"), pgPort());
        m_shell.setProcessEnvironment(environment);
        m_shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_shell.start(QStringLiteral("/bin/bash"),
                      {QStringLiteral("-c"), QStringLiteral("source \"$0\" >/dev/null && echo \"$ZORVA_PG_HOST\" && cat >/dev/null"),
                       QStringLiteral(ZORVA_PG_CLUSTER_SCRIPT)});
        // Its socket's folder once it runs, or nothing when it cannot start (within a minute).
        for (int i = 0; i < 600 && !m_shell.canReadLine() && m_shell.state() != QProcess::NotRunning; ++i)
            m_shell.waitForReadyRead(100);
        m_host = QString::fromUtf8(m_shell.readLine()).trimmed();
    }
    ~OwnCluster()
    {
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(60000);
    }
    OwnCluster(const OwnCluster &) = delete;
    OwnCluster &operator=(const OwnCluster &) = delete;
    // The folder of its socket; empty when it did not start.
    const QString &host() const { return m_host; }
    // Runs SQL as its superuser in its database postgres.
    Execucao psql(const QString &sql) const
    {
        return run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                            QStringLiteral("-h"), m_host, QStringLiteral("-p"), pgPort(), QStringLiteral("-U"),
                                            QStringLiteral("postgres"), QStringLiteral("-d"), QStringLiteral("postgres"),
                                            QStringLiteral("-c"), sql});
    }

private:
    QProcess m_shell;
    QString m_host;
};

// Runs on one database take turns in the server's database postgres: a
// login that may not connect there is told the GRANT that lets it (the
// login a quoted identifier), and that GRANT, pasted into psql as it is,
// lets the run take its turn. Every login may connect there unless that was
// revoked, which a cluster of the test's own shows.
TEST(HostdbSetup, ALoginThatMayNotConnectToPostgresIsToldTheGrant)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL logins";
    OwnCluster cluster;
    ASSERT_FALSE(cluster.host().isEmpty());
    const QString login = QStringLiteral("Ana \"Souza\"");
    for (const char *sql : {"CREATE ROLE \"Ana \"\"Souza\"\"\" LOGIN", "REVOKE CONNECT ON DATABASE postgres FROM PUBLIC"}) {
        const Execucao r = cluster.psql(QLatin1String(sql));
        ASSERT_EQ(r.exitCode, 0) << sql << ": " << r.all().toStdString();
    }
    const QStringList argumentos{QStringLiteral("--postgres"), QStringLiteral("--dbname"), QStringLiteral("zorva"),
                                 QStringLiteral("--host"), cluster.host(), QStringLiteral("--port"), pgPort(),
                                 QStringLiteral("--user"), login};
    const Execucao recusado = run(kSetup, argumentos);
    EXPECT_EQ(recusado.exitCode, 1) << recusado.all().toStdString();
    const QString grant = between(recusado.err, QStringLiteral("a superuser allows it with "), QStringLiteral(", then run "));
    EXPECT_EQ(grant, QStringLiteral("GRANT CONNECT ON DATABASE postgres TO \"Ana \"\"Souza\"\"\"")) << recusado.err.toStdString();
    const Execucao colado = cluster.psql(grant);
    EXPECT_EQ(colado.exitCode, 0) << grant.toStdString() << ": " << colado.all().toStdString();
    // It now has its turn, and goes on to the database it may not create.
    const Execucao deNovo = run(kSetup, argumentos);
    EXPECT_EQ(deNovo.exitCode, 1) << deNovo.all().toStdString();
    EXPECT_TRUE(deNovo.err.contains(QStringLiteral("the database zorva does not exist and the login %1 may not create it")
                                        .arg(login)))
        << deNovo.err.toStdString();
}

// A database a superuser made, as the README has it for a login that may
// not create one: whatever stops its preparation (the demo data refused,
// Ctrl+C or SIGTERM while the demo data is being written), nothing of it
// stays, the message says so, and the next run prepares it. The demo data
// is stopped by a trigger that an event trigger of the database puts on a
// demo table as soon as the schema script creates it.
TEST(HostdbSetup, AFailedOrInterruptedPreparationLeavesTheDatabaseAsItWas)
{
    if (!isPostgres())
        GTEST_SKIP() << "the PostgreSQL set-up; a SQLite folder is built aside and moved in whole";
    const int chave = ::getpid();
    const struct {
        const char *caso;
        const char *gatilho; // the body of the trigger on the demo table
        int sinal;
        const char *mensagem;
    } casos[] = {
        {"demo data refused", "RAISE EXCEPTION 'demo data refused'", 0,
         "the database %1 was not prepared, and nothing was changed in it: ERROR:  demo data refused"},
        {"Ctrl+C", "PERFORM pg_advisory_xact_lock_shared(KEY); RETURN NULL", SIGINT,
         "interrupted: the database %1 was not prepared, and nothing was changed in it"},
        {"SIGTERM", "PERFORM pg_advisory_xact_lock_shared(KEY); RETURN NULL", SIGTERM,
         "interrupted: the database %1 was not prepared, and nothing was changed in it"},
    };
    Admin admin;
    for (const auto &c : casos) {
        const QString database = QStringLiteral("zorva_meio_%1").arg(chave);
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(database));
        {
            Session banco(database);
            banco.exec(QStringLiteral("CREATE FUNCTION public.stop_demo() RETURNS trigger LANGUAGE plpgsql "
                                      "AS $$ BEGIN %1; END $$")
                           .arg(QString::fromLatin1(c.gatilho).replace(QStringLiteral("KEY"), QString::number(chave))));
            banco.exec(QStringLiteral(
                "CREATE FUNCTION public.stop_demo_on_new_table() RETURNS event_trigger LANGUAGE plpgsql AS $$ "
                "DECLARE r record; BEGIN FOR r IN SELECT * FROM pg_event_trigger_ddl_commands() LOOP "
                "IF r.object_identity = 'zorva_mat.material' THEN EXECUTE 'CREATE TRIGGER stop_demo BEFORE INSERT "
                "ON zorva_mat.material EXECUTE FUNCTION public.stop_demo()'; END IF; END LOOP; END $$"));
            banco.exec(QStringLiteral("CREATE EVENT TRIGGER stop_demo ON ddl_command_end WHEN TAG IN ('CREATE TABLE') "
                                      "EXECUTE FUNCTION public.stop_demo_on_new_table()"));
            if (c.sinal)
                banco.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(chave));

            QProcess setup;
            setup.start(kSetup, setupArguments(database, pgAdmin()));
            ASSERT_TRUE(setup.waitForStarted()) << c.caso;
            if (c.sinal) {
                // Signalled once the demo data waits, inside the preparation.
                const QString esperando = QStringLiteral(
                    "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                    "AND wait_event_type = 'Lock' AND wait_event = 'advisory'");
                for (int i = 0; i < 6000 && banco.value(esperando) == QStringLiteral("0"); ++i)
                    QThread::msleep(10);
                ASSERT_EQ(banco.value(esperando), QStringLiteral("1")) << c.caso;
                ::kill(setup.processId(), c.sinal);
            }
            EXPECT_TRUE(setup.waitForFinished(60000)) << c.caso;
            if (c.sinal)
                banco.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(chave));
            const QString err = QString::fromUtf8(setup.readAllStandardError());
            EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit) << c.caso;
            EXPECT_EQ(setup.exitCode(), c.sinal ? 128 + c.sinal : 1) << c.caso << ": " << err.toStdString();
            EXPECT_TRUE(err.contains(QString::fromLatin1(c.mensagem).arg(database))) << c.caso << ": " << err.toStdString();
            EXPECT_TRUE(setup.readAllStandardOutput().isEmpty()) << c.caso;
            EXPECT_EQ(banco.value(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'zorva%'")),
                      QStringLiteral("0"))
                << c.caso;
            banco.exec(QStringLiteral("DROP EVENT TRIGGER stop_demo"));
        }
        const Execucao deNovo = run(kSetup, setupArguments(database, pgAdmin()));
        EXPECT_EQ(deNovo.exitCode, 0) << c.caso << ": " << deNovo.all().toStdString();
        EXPECT_TRUE(deNovo.out.contains(QStringLiteral("prepared the database %1 (the schemas, the role zorva_user and "
                                                       "the demo data)")
                                            .arg(database)))
            << c.caso << ": " << deNovo.out.toStdString();
        admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    }
}

// A run that creates `database` (as the installing superuser), stopped with
// SIGSTOP inside its preparation: its transaction has written and not
// committed. A run that committed before it could be stopped is let end,
// its database removed, and started again.
bool stopInsideItsPreparation(Admin &admin, QProcess &setup, const QString &database)
{
    const QString escreve = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND backend_xid IS NOT NULL");
    const QString estado = QStringLiteral("SELECT COALESCE(string_agg(state, ','), '') FROM pg_stat_activity WHERE datname = ?");
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        setup.start(kSetup, setupArguments(database, pgAdmin()));
        if (!setup.waitForStarted())
            return false;
        bool terminou = false;
        waitUntil([&] { return (terminou = setup.waitForFinished(1)) || admin.value(escreve, {database}) != QStringLiteral("0"); });
        if (!terminou) {
            ::kill(setup.processId(), SIGSTOP);
            // The statement of the moment ends; the transaction stays open.
            waitUntil([&] { return !admin.value(estado, {database}).contains(QStringLiteral("active")); });
            if (admin.value(estado, {database}) == QStringLiteral("idle in transaction"))
                return true;
            ::kill(setup.processId(), SIGCONT);
        }
        setup.waitForFinished(60000);
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }
    return false;
}

// Two runs of the set-up on one new database at once, as an administrator
// may start them (a second terminal, a script run twice): whatever becomes
// of the first, the database stays prepared and each run says what
// happened. The first is stopped inside its preparation, after creating the
// database and before its commit; the second starts then, and the first is
// let go, interrupted or not, once the second waits (or has ended). Runs on
// one database take turns: the second waits for the first to end. Without
// them, the second prepared the database the first then removed.
TEST(HostdbSetup, TwoRunsOnOneNewDatabaseLoseNoPreparedDatabase)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL; two runs on one new SQLite folder have their own test";
    const QString database = QStringLiteral("zorva_corrida_%1").arg(::getpid());
    const QString preparada = QStringLiteral("prepared the database %1 (").arg(database);
    const struct {
        const char *caso;
        int sinal; // what the first run gets when it is let go
    } ordens[] = {{"the first run interrupted", SIGINT}, {"the first run let end", 0}};
    Admin admin;
    for (int rodada = 0; rodada < 20; ++rodada) {
        const auto &o = ordens[rodada % 2];
        QProcess primeira;
        ASSERT_TRUE(stopInsideItsPreparation(admin, primeira, database)) << o.caso;
        QProcess segunda;
        segunda.start(kSetup, setupArguments(database, pgAdmin()));
        ASSERT_TRUE(segunda.waitForStarted());
        QString saida;
        const QString travada = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ? AND "
                                               "wait_event_type = 'Lock'");
        EXPECT_TRUE(waitUntil([&] {
            const bool terminou = segunda.waitForFinished(1);
            saida += QString::fromUtf8(segunda.readAllStandardOutput());
            return terminou || saida.contains(QStringLiteral("waiting for it to end"))
                || admin.value(travada, {database}) != QStringLiteral("0");
        })) << o.caso;
        if (rodada == 0) {
            // A third run, stopped by Ctrl+C while it waits, ends at once.
            QProcess terceira;
            terceira.start(kSetup, setupArguments(database, pgAdmin()));
            QString espera;
            EXPECT_TRUE(waitUntil([&] {
                terceira.waitForReadyRead(1);
                espera += QString::fromUtf8(terceira.readAllStandardOutput());
                return espera.contains(QStringLiteral("waiting for it to end"));
            }));
            ::kill(terceira.processId(), SIGINT);
            EXPECT_TRUE(terceira.waitForFinished(60000));
            EXPECT_EQ(terceira.exitCode(), 128 + SIGINT);
            EXPECT_EQ(QString::fromUtf8(terceira.readAllStandardError()),
                      QStringLiteral("hostdb-setup: interrupted while waiting for another run at the database %1; nothing "
                                     "was changed\n")
                          .arg(database));
        }
        if (o.sinal)
            ::kill(primeira.processId(), o.sinal);
        ::kill(primeira.processId(), SIGCONT);
        ASSERT_TRUE(primeira.waitForFinished(60000)) << o.caso;
        ASSERT_TRUE(segunda.waitForFinished(60000)) << o.caso;
        const QString errA = QString::fromUtf8(primeira.readAllStandardError());
        const QString outA = QString::fromUtf8(primeira.readAllStandardOutput());
        const QString errB = QString::fromUtf8(segunda.readAllStandardError());
        const QString outB = saida + QString::fromUtf8(segunda.readAllStandardOutput());
        const std::string tudo = (o.caso + QStringLiteral(": first: ") + outA + errA + QStringLiteral("second: ") + outB + errB).toStdString();
        EXPECT_TRUE(outB.contains(QStringLiteral("another run is at the database %1: waiting for it to end").arg(database))) << tudo;
        if (o.sinal) {
            EXPECT_EQ(primeira.exitCode(), 128 + o.sinal) << tudo;
            EXPECT_EQ(errA, QStringLiteral("hostdb-setup: interrupted: the database %1 was not prepared, and the database "
                                           "this run created is removed again\n")
                                .arg(database))
                << tudo;
            EXPECT_EQ(segunda.exitCode(), 0) << tudo;
            EXPECT_TRUE(outB.contains(QStringLiteral("created the database %1\n").arg(database)) && outB.contains(preparada)) << tudo;
        } else {
            EXPECT_EQ(primeira.exitCode(), 0) << tudo;
            EXPECT_TRUE(outA.contains(preparada)) << tudo;
            EXPECT_EQ(segunda.exitCode(), 1) << tudo;
            EXPECT_EQ(errB, QStringLiteral("hostdb-setup: the database %1 was prepared by another run while this one "
                                           "waited; nothing was changed\n")
                                .arg(database))
                << tudo;
        }
        {
            Session banco(database);
            EXPECT_EQ(banco.value(QStringLiteral("SELECT COUNT(*) FROM pg_views WHERE schemaname = 'zorva' AND "
                                                 "viewname = 'dual'")),
                      QStringLiteral("1"))
                << tudo;
        }
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }
}

// Two runs of the set-up on one new SQLite folder at once: the one that
// moves its database in first keeps it; the other, stopped (SIGSTOP) while
// it builds its own, says so, and the folder holds the first one's files
// alone. A file there is never replaced, nor the other's temporary folder
// left.
TEST(HostdbSetup, TwoRunsInOneNewFolderLoseNoPreparedDatabase)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite folders";
    const QStringList arquivos = {QStringLiteral("main.db"),     QStringLiteral("zorva.db"),     QStringLiteral("zorva_fin.db"),
                                  QStringLiteral("zorva_fis.db"), QStringLiteral("zorva_mat.db"), QStringLiteral("zorva_pcp.db"),
                                  QStringLiteral("zorva_pec.db"), QStringLiteral("zorva_ven.db")};
    const auto tudoNa = [](const QString &pasta) {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    for (int rodada = 0; rodada < 10; ++rodada) {
        QTemporaryDir pasta;
        const QString demo = pasta.filePath(QStringLiteral("demo"));
        QProcess segunda;
        bool parada = false;
        for (int tentativa = 0; tentativa < 20 && !parada; ++tentativa) {
            segunda.start(kSetup, {QStringLiteral("--sqlite"), demo});
            ASSERT_TRUE(segunda.waitForStarted());
            // Stopped once it builds its own, past its look at the folder.
            bool terminou = false;
            waitUntil([&] {
                return (terminou = segunda.waitForFinished(1))
                    || !QDir(demo).entryList({QStringLiteral(".hostdb-setup-*")}, QDir::Dirs | QDir::Hidden).isEmpty();
            });
            if (!terminou) {
                ::kill(segunda.processId(), SIGSTOP);
                parada = tudoNa(demo).filter(QStringLiteral(".db")).isEmpty();
                if (!parada)
                    ::kill(segunda.processId(), SIGCONT);
            }
            if (!parada) {
                segunda.waitForFinished(60000);
                QDir(demo).removeRecursively();
            }
        }
        ASSERT_TRUE(parada);
        const Execucao primeira = run(kSetup, {QStringLiteral("--sqlite"), demo});
        ::kill(segunda.processId(), SIGCONT);
        ASSERT_TRUE(segunda.waitForFinished(60000));
        EXPECT_EQ(primeira.exitCode, 0) << primeira.all().toStdString();
        EXPECT_EQ(segunda.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(segunda.readAllStandardError()),
                  QStringLiteral("hostdb-setup: another run prepared a host database in %1 while this one built its own; "
                                 "that database stays, and nothing of this run's was kept\n")
                      .arg(demo));
        EXPECT_EQ(tudoNa(demo), arquivos);
        if (rodada == 0) {
            const Execucao host = run(kHost, {QStringLiteral("--database"), demo, QStringLiteral("--quit-after"), QStringLiteral("100")});
            EXPECT_EQ(host.exitCode, 0) << host.all().toStdString();
        }
    }
}

// A password given in any form of connection string, or read by libpq, never
// comes back in what the programs print, whatever fails; nor is it handed on
// in a command line, nor does it reach the server, and so its log: what
// libpq would send on (a password written into the login's name, a database
// name that it reads as a connection text) is refused before connecting.
TEST(HostdbSetup, ConnectionErrorsNeverShowAPassword)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL connections";
    const QString canario = QStringLiteral("Canario%1x").arg(::getpid());
    QTemporaryDir pasta;
    const QString arquivoSenha = pasta.filePath(QStringLiteral("senha"));
    {
        QFile f(arquivoSenha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(canario.toUtf8() + '\n');
    }
    QFile::setPermissions(arquivoSenha, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString socket = QString::fromLatin1(QUrl::toPercentEncoding(pgHost()));
    const QString servidor = QStringLiteral("host=%1 port=%2").arg(pgHost(), pgPort());
    const QString semLogin = servidor + QStringLiteral(" user=nao_existe dbname=zorva");
    const QMap<QString, QString> senhaNoAmbiente{{QStringLiteral("PGPASSWORD"), canario}};
    const struct {
        const char *forma;
        QStringList argumentos;
        QMap<QString, QString> ambiente;
        int exitCode; // 2: refused unread, before connecting
    } formas[] = {
        {"key=value", {"--postgres", semLogin + " password=" + canario}, {}, 2},
        {"key = 'value'", {"--postgres", semLogin + " PASSWORD = '" + canario + "'"}, {}, 2},
        {"URI user:password@", {"--postgres", "postgresql://nao_existe:" + canario + "@" + socket + ":" + pgPort() + "/zorva"}, {}, 2},
        {"URI ?password=", {"--postgres", "postgres://nao_existe@" + socket + "/zorva?password=" + canario}, {}, 2},
        {"PGPASSWORD", {"--postgres", semLogin}, senhaNoAmbiente, 1},
        {"--password-file", {"--postgres", semLogin, "--password-file", arquivoSenha}, {}, 1},
        {"sslpassword=", {"--postgres", semLogin + " sslpassword=" + canario}, {}, 2},
        {"URI ?sslpassword=", {"--postgres", "postgres://nao_existe@" + socket + "/zorva?sslpassword=" + canario}, {}, 2},
        {"URI user%3Apassword@", {"--postgres", "postgresql://nao_existe%3A" + canario + "@" + socket + ":" + pgPort() + "/zorva"}, {}, 2},
        {"URI ?user=user:password", {"--postgres", "postgresql://" + socket + ":" + pgPort() + "/zorva?user=x%3A" + canario}, {}, 2},
        {"user=password@", {"--postgres", servidor + " dbname=zorva user=" + canario + "@x"}, {}, 2},
        {"dbname=URI", {"--postgres", servidor + " user=nao_existe dbname=postgresql://nao_existe:" + canario + "@" + socket + "/zorva"}, {}, 2},
        {"dbname='key=value'", {"--postgres", servidor + " user=nao_existe dbname='dbname=zorva password=" + canario + "'"}, {}, 2},
        {"URI path as URI", {"--postgres", "postgresql://nao_existe@" + socket + ":" + pgPort() + "/postgresql%3A%2F%2Fx%3A" + canario + "%40h%2Fzorva"}, {}, 2},
        {"--password-file PASSWORD", {"--postgres", semLogin, "--password-file", canario}, {}, 1},
        {"-pPASSWORD", {"-p" + canario, "--postgres", semLogin}, {}, 2},
        // A login or a host holding password=…: the server logs an unknown
        // login whole, and a host goes whole to the name lookup.
        {"user='x password='", {"--postgres", servidor + " dbname=zorva user='x password=" + canario + "'"}, {}, 2},
        {"host='x password='", {"--postgres", "host='x password=" + canario + "' port=" + pgPort() + " user=nao_existe dbname=zorva"}, {}, 2},
        {"URI user x password=", {"--postgres", "postgresql://x%20password%3D" + canario + "@" + socket + ":" + pgPort() + "/zorva"}, {}, 2},
        {"URI host x password=", {"--postgres", "postgresql://nao_existe@x%20password%3D" + canario + ":" + pgPort() + "/zorva"}, {}, 2},
    };
    for (const auto &f : formas) {
        for (const QString &programa : {kHost, kDemo}) {
            Execucao r;
            const bool naLista = inTheProcessList(canario, f.argumentos.join(u' ').contains(canario), [&] {
                r = run(programa, f.argumentos + QStringList{QStringLiteral("--quit-after"), QStringLiteral("100")},
                        f.ambiente);
            });
            EXPECT_EQ(r.exitCode, f.exitCode) << f.forma << ' ' << programa.toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE(r.all().contains(canario)) << f.forma << ' ' << programa.toStdString() << ": "
                                                     << r.all().toStdString();
            EXPECT_FALSE(naLista) << f.forma << ' ' << programa.toStdString();
        }
    }
    // hostdb-setup takes the same settings one option each.
    const QStringList semSenha = setupArguments(QStringLiteral("zorva"), QStringLiteral("nao_existe"));
    // The login is refused by the server (1), anything else before connecting (2).
    const struct {
        const char *forma;
        QStringList argumentos;
        QMap<QString, QString> ambiente;
        int exitCode;
    } opcoes[] = {
        {"PGPASSWORD", semSenha, senhaNoAmbiente, 1},
        {"--dbname URI", setupArguments("postgresql://nao_existe:" + canario + "@" + socket + "/zorva", "nao_existe"), {}, 2},
        {"--dbname key=value", setupArguments("dbname=zorva sslpassword=" + canario, "nao_existe"), {}, 2},
        {"--user user:password", setupArguments(QStringLiteral("zorva"), "nao_existe:" + canario), {}, 2},
        {"--user password@", setupArguments(QStringLiteral("zorva"), canario + "@x"), {}, 2},
        {"--grant user:password", semSenha + QStringList{"--grant", "x:" + canario}, {}, 2},
        {"-pPASSWORD", semSenha + QStringList{"-p" + canario}, {}, 2},
        {"--user 'x password='", setupArguments(QStringLiteral("zorva"), "x password=" + canario), {}, 2},
        {"--host 'x password='", {"--postgres", "--dbname", "zorva", "--host", "x password=" + canario, "--user", "nao_existe"}, {}, 2},
        {"--grant 'x password='", semSenha + QStringList{"--grant", "x password=" + canario}, {}, 2},
    };
    for (const auto &o : opcoes) {
        Execucao r;
        const bool naLista = inTheProcessList(canario, o.argumentos.join(u' ').contains(canario),
                                              [&] { r = run(kSetup, o.argumentos, o.ambiente); });
        EXPECT_EQ(r.exitCode, o.exitCode) << o.forma << ": " << r.all().toStdString();
        EXPECT_FALSE(r.all().contains(canario)) << o.forma << ": " << r.all().toStdString();
        EXPECT_FALSE(naLista) << o.forma;
    }
    const QString log = serverLog();
    if (log.isNull())
        GTEST_SKIP() << "no server log beside the cluster's socket: the log was not searched";
    EXPECT_TRUE(log.contains(QStringLiteral("\"nao_existe\""))) << "the server logged none of the refused logins";
    EXPECT_FALSE(log.contains(canario)) << log.toStdString();
}

// No program repeats what was typed after an option it does not know, or
// as a value it refuses: what was mistyped may be a password ("-pSECRET",
// "--senha=SECRET", the password where a value belongs). And hostdb-setup
// refuses an option given empty, as an unset variable gives it, instead of
// letting libpq fall back to another database, server or login.
TEST(HostdbSetup, NoProgramRepeatsWhatWasTypedInAFaultyOption)
{
    if (isPostgres())
        GTEST_SKIP() << "options are read before any database is opened: one backend is enough";
    const QString canario = QStringLiteral("Canario%1x").arg(::getpid());
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida.txt"));
    const QStringList programas = QStringList{kSetup, kSamples, kHost, kDemo} + kBenchmarks;
    const struct {
        QStringList argumentos;
        const char *mensagem;
        // What the programs that read their options with Qt's parser say, where
        // it differs: a known letter (-h) runs into unknown ones, named by the
        // argument's place.
        const char *mensagemQt = nullptr;
    } erros[] = {
        {{"-p" + canario}, "unknown option -p"},
        {{"--senha=" + canario}, "unknown option --senha"},
        {{"-h" + canario}, "unknown option -h", "unknown option in argument 1"},
        // Qt's parser quotes a run of short options whole before a missing value.
        {{"-x" + canario + "o"}, "unknown option -x"},
    };
    for (const QString &programa : programas) {
        const bool parserDoQt = programa != kHost && programa != kDemo;
        for (const auto &e : erros) {
            const Execucao r = run(programa, e.argumentos);
            const char *mensagem = parserDoQt && e.mensagemQt ? e.mensagemQt : e.mensagem;
            EXPECT_EQ(r.exitCode, 2) << programa.toStdString() << ' ' << mensagem << ": " << r.all().toStdString();
            EXPECT_TRUE(r.err.contains(QLatin1String(mensagem))) << programa.toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE(r.all().contains(canario)) << programa.toStdString() << ": " << r.all().toStdString();
        }
        // An argument that is no option (zorva-demo-imports takes one: its folder).
        if (programa != kDemo) {
            const Execucao r = run(programa, {canario});
            EXPECT_EQ(r.exitCode, 2) << programa.toStdString() << ": " << r.all().toStdString();
            EXPECT_FALSE(r.all().contains(canario)) << programa.toStdString() << ": " << r.all().toStdString();
        }
    }
    // The examples take no options: what looks like one is answered with
    // their usage, before the arguments they do take.
    const struct {
        QString programa;
        QStringList depois;
    } exemplos[] = {
        {QStringLiteral(ZORVA_EXEMPLO_BOLETO), {}},
        {QStringLiteral(ZORVA_EXEMPLO_REMESSA), {}},
        {QStringLiteral(ZORVA_EXEMPLO_SOAP), {QStringLiteral("01310000")}},
    };
    for (const auto &x : exemplos) {
        for (const auto &e : erros) {
            const Execucao r = run(x.programa, e.argumentos + x.depois);
            EXPECT_EQ(r.exitCode, 2) << x.programa.toStdString() << ": " << r.all().toStdString();
            EXPECT_TRUE(r.err.startsWith(QLatin1String("usage: ")))
                << x.programa.toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE(r.all().contains(canario)) << x.programa.toStdString() << ": " << r.all().toStdString();
        }
    }
    const struct {
        QString programa;
        QStringList argumentos;
        const char *mensagem;
    } valores[] = {
        {QStringLiteral(ZORVA_BENCH_IMPORTACAO), {"--lines", canario}, "--lines needs a number above 0"},
        {QStringLiteral(ZORVA_BENCH_ROMANEIO), {"--backend", canario}, "--backend needs sqlite, postgres or both"},
        {QStringLiteral(ZORVA_BENCH_COBRANCA), {"--titulos", canario}, "--titulos needs a number above 0"},
        {QStringLiteral(ZORVA_BENCH_BOLETO_PDF), {"--repeticoes", "0"}, "--repeticoes needs a number above 0"},
#ifdef ZORVA_BENCH_CODIGO_BARRAS
        {QStringLiteral(ZORVA_BENCH_CODIGO_BARRAS), {"--min-time", canario}, "--min-time needs a number above 0"},
        {QStringLiteral(ZORVA_BENCH_CODIGO_BARRAS), {"--format", canario}, "--format needs console, json or csv"},
#endif
        {kSamples, {"-o", saida, "--fault", canario}, "bad --fault (KIND@LINE"},
        {kSamples, {"-o", saida, "--encoding", canario}, "bad --encoding (cp1252"},
        {kSamples, {"-o", saida, "--layout", canario}, "bad --layout"},
        {kSetup, {"--postgres", "--dbname", ""}, "--dbname is given empty; give the name of the database to prepare\n"},
        {kSetup, {"--postgres", "--dbname", "zorva", "--host", ""}, "--host is given empty"},
        {kSetup, {"--postgres", "--dbname", "zorva", "--user", ""}, "--user is given empty"},
        {kSetup, {"--postgres", "--dbname", "zorva", "--grant", ""}, "--grant is given empty"},
        {kSetup, {"--sqlite", ""}, "--sqlite is given empty; give the folder of the database to prepare\n"},
        {kSetup, {"--postgres", "--dbname", "zorva", "--port", canario}, "--port needs a port number"},
        // A server's option beside --sqlite would be passed over, its grant not done.
        {kSetup, {"--sqlite", pasta.filePath(QStringLiteral("demo")), "--grant", "joao"}, "--grant goes with --postgres"},
        {kSetup, {"--sqlite", pasta.filePath(QStringLiteral("demo")), "--dbname", "zorva"}, "--dbname goes with --postgres"},
    };
    for (const auto &v : valores) {
        const Execucao r = run(v.programa, v.argumentos);
        EXPECT_EQ(r.exitCode, 2) << v.mensagem << ": " << r.all().toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(v.mensagem))) << r.err.toStdString();
        EXPECT_FALSE(r.all().contains(canario)) << r.all().toStdString();
    }
    EXPECT_FALSE(QFile::exists(saida));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("demo"))));
}

// A folder holding only main.db once sent the user from the host to
// hostdb-setup and back: both now say the same way out, and it works.
TEST(HostdbSetup, AFolderHoldingPartOfADatabaseHasOneWayOut)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite folders";
    QTemporaryDir pasta;
    const QString demo = pasta.filePath(QStringLiteral("demo"));
    ASSERT_TRUE(QDir().mkpath(demo));
    {
        QFile main(QDir(demo).filePath(QStringLiteral("main.db")));
        ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    }
    const QStringList hostArgs{QStringLiteral("--database"), demo, QStringLiteral("--quit-after"), QStringLiteral("100")};
    const Execucao host = run(kHost, hostArgs);
    const Execucao setup = run(kSetup, {QStringLiteral("--sqlite"), demo});
    EXPECT_EQ(host.exitCode, 1);
    EXPECT_EQ(setup.exitCode, 1);
    const QString saida = QStringLiteral("%1 holds an incomplete host database").arg(demo);
    for (const Execucao &r : {host, setup}) {
        EXPECT_TRUE(r.err.contains(saida)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("move its files main.db out of the folder, then %1 --sqlite %2 prepares "
                                                  "a new one")
                                       .arg(kSetupHinted, demo)))
            << r.err.toStdString();
    }
    EXPECT_EQ(QDir(demo).entryList(QDir::Files), QStringList{QStringLiteral("main.db")}); // nothing changed

    // Doing as told works at once.
    ASSERT_TRUE(QFile::rename(QDir(demo).filePath(QStringLiteral("main.db")), pasta.filePath(QStringLiteral("main.db"))));
    EXPECT_EQ(run(kSetup, {QStringLiteral("--sqlite"), demo}).exitCode, 0);
    const Execucao aberto = run(kHost, hostArgs);
    EXPECT_EQ(aberto.exitCode, 0) << aberto.err.toStdString();
    const Execucao outraVez = run(kSetup, {QStringLiteral("--sqlite"), demo});
    EXPECT_EQ(outraVez.exitCode, 1);
    EXPECT_EQ(outraVez.err, QStringLiteral("hostdb-setup: %1 already holds a host database; nothing was changed\n").arg(demo));
}

// Every hint a program prints about a SQLite folder, pasted into a shell as
// it is, in a folder other than the project's (the set-up program and the
// sample generator are named by their absolute paths): whatever the
// folder's name holds (a blank, a ';', a command in $() or backquotes, a
// leading '-'), one command runs, on that folder alone.
TEST(HostdbSetup, FolderHintsRunAsPrintedWhateverTheName)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite folders";
    QTemporaryDir raiz;
    const QDir aqui(raiz.path());
    const auto ali = [&](const QString &programa, const QStringList &argumentos) {
        return zorva::testsupport::runProgram(programa, argumentos, {}, 120000, raiz.path());
    };
    const auto cola = [&](const QString &dica) { return ali(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), dica}); };
    const QStringList nomes = {QStringLiteral("my db;touch MARCA"), QStringLiteral("$(touch MARCA)"),
                               QStringLiteral("-x`touch MARCA`"), QStringLiteral("--help")};
    for (const QString &nome : nomes) {
        const QDir pasta(aqui.filePath(nome));
        // No database there yet: the host says how to prepare one.
        const Execucao host = ali(kHost, {QStringLiteral("--database"), nome, QStringLiteral("--quit-after"), QStringLiteral("100")});
        EXPECT_EQ(host.exitCode, 1) << host.all().toStdString();
        const QString prepara = between(host.err, QStringLiteral("prepare one with "));
        const Execucao preparou = cola(prepara);
        EXPECT_EQ(preparou.exitCode, 0) << prepara.toStdString() << ": " << preparou.all().toStdString();
        EXPECT_TRUE(pasta.exists(QStringLiteral("main.db"))) << prepara.toStdString();
        // No sample files beside it: the demo tool says how to make them.
        const Execucao demo = ali(kDemo, {QStringLiteral("--database"), nome});
        EXPECT_EQ(demo.exitCode, 1) << demo.all().toStdString();
        const QString amostras = between(demo.err, QStringLiteral("make them with "));
        const Execucao fez = cola(amostras);
        EXPECT_EQ(fez.exitCode, 0) << amostras.toStdString() << ": " << fez.all().toStdString();
        EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("arquivos"))).isEmpty()) << amostras.toStdString();
        // Part of a database: the host and the set-up say the one way out.
        ASSERT_TRUE(aqui.mkpath(QStringLiteral("fora")));
        ASSERT_TRUE(QFile::rename(pasta.filePath(QStringLiteral("zorva_fin.db")), aqui.filePath(QStringLiteral("fora/zorva_fin.db"))));
        QString saida;
        for (const Execucao &r : {ali(kHost, {QStringLiteral("--database"), nome, QStringLiteral("--quit-after"), QStringLiteral("100")}),
                                  ali(kSetup, {QStringLiteral("--sqlite"), nome})}) {
            EXPECT_EQ(r.exitCode, 1) << r.all().toStdString();
            saida = between(r.err, QStringLiteral("out of the folder, then "), QStringLiteral(" prepares a new one"));
            EXPECT_TRUE(saida.startsWith(kSetupHinted + QStringLiteral(" --sqlite "))) << r.err.toStdString();
        }
        for (const QString &arquivo : pasta.entryList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::rename(pasta.filePath(arquivo), aqui.filePath(QStringLiteral("fora/") + arquivo)));
        const Execucao refez = cola(saida);
        EXPECT_EQ(refez.exitCode, 0) << saida.toStdString() << ": " << refez.all().toStdString();
        EXPECT_TRUE(pasta.exists(QStringLiteral("main.db"))) << saida.toStdString();
        EXPECT_TRUE(QDir(aqui.filePath(QStringLiteral("fora"))).removeRecursively());
    }
    // One folder each, under its own name; no other command ran.
    EXPECT_EQ(aqui.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("$(touch MARCA)"), QStringLiteral("--help"), QStringLiteral("-x`touch MARCA`"),
                           QStringLiteral("my db;touch MARCA")}));
}

// An installation keeps the host and the set-up program in one folder: the
// host names the set-up program beside it, by its absolute path quoted for
// the shell (the folder's name holds a blank), and the hint runs as printed
// from any folder. The host is a copy: the set-up program beside it, a link.
TEST(HostdbSetup, TheHostNamesTheSetUpProgramBesideIt)
{
    if (isPostgres())
        GTEST_SKIP() << "where the programs are, whatever the backend";
    QTemporaryDir raiz;
    const QDir aqui(raiz.path());
    const QString bin = aqui.filePath(QStringLiteral("My Apps/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(aqui.filePath(QStringLiteral("outra"))));
    ASSERT_TRUE(QFile::copy(kHost, bin + QStringLiteral("/zorva-host")));
    ASSERT_TRUE(QFile::link(kSetup, bin + QStringLiteral("/hostdb-setup")));
    const QString demo = aqui.filePath(QStringLiteral("demo"));
    const Execucao host = zorva::testsupport::runProgram(
        bin + QStringLiteral("/zorva-host"), {QStringLiteral("--database"), demo, QStringLiteral("--quit-after"), QStringLiteral("100")},
        {}, 120000, aqui.filePath(QStringLiteral("outra")));
    EXPECT_EQ(host.exitCode, 1) << host.all().toStdString();
    const QString prepara = between(host.err, QStringLiteral("prepare one with "));
    EXPECT_EQ(prepara, QStringLiteral("'%1/hostdb-setup' --sqlite %2").arg(bin, demo)) << host.err.toStdString();
    const Execucao preparou = zorva::testsupport::runProgram(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), prepara}, {},
                                                             120000, QDir::rootPath());
    EXPECT_EQ(preparou.exitCode, 0) << prepara.toStdString() << ": " << preparou.all().toStdString();
    EXPECT_TRUE(QFile::exists(demo + QStringLiteral("/main.db"))) << prepara.toStdString();
}

// A port on the loopback address that leads to the test cluster, which
// listens on its socket alone: a connection text may then name the server
// "localhost", as the README's set-up does.
class LoopbackRelay {
public:
    explicit LoopbackRelay(const QString &socket) : m_socket(QFile::encodeName(socket))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) == 0 && ::listen(m_listener, 16) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
        m_accepting = std::thread([this] { accept(); });
    }
    ~LoopbackRelay()
    {
        ::shutdown(m_listener, SHUT_RDWR); // ends the accept
        m_accepting.join();
        for (std::thread &relay : m_relays)
            relay.join();
        ::close(m_listener);
    }
    LoopbackRelay(const LoopbackRelay &) = delete;
    LoopbackRelay &operator=(const LoopbackRelay &) = delete;
    int port() const { return m_port; }

private:
    void accept()
    {
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, m_socket.constData(), sizeof address.sun_path - 1);
            if (::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            m_relays.emplace_back(&LoopbackRelay::relay, client, server);
        }
    }
    // Passes the bytes both ways until either side ends.
    static void relay(int a, int b)
    {
        pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        std::vector<char> buffer(65536);
        bool open = true;
        while (open && ::poll(ends, 2, -1) > 0) {
            for (int i = 0; i < 2 && open; ++i) {
                if (!ends[i].revents)
                    continue;
                const ssize_t read = ::read(ends[i].fd, buffer.data(), buffer.size());
                open = read > 0;
                for (ssize_t sent = 0; open && sent < read;) {
                    const ssize_t n = ::send(ends[1 - i].fd, buffer.data() + sent, read - sent, MSG_NOSIGNAL);
                    open = n > 0;
                    sent += std::max<ssize_t>(n, 0);
                }
            }
        }
        ::close(a);
        ::close(b);
    }

    QByteArray m_socket;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_accepting;
    std::vector<std::thread> m_relays;
};

// A value of a connection text, in quotes as libpq reads it.
QString libpqQuoted(QString value)
{
    return u'\'' + value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

// Every hint about a login or a database that the set-up and the host
// print, pasted as it is by the README's administrator on the local server:
// a statement into psql, a command into a shell in a folder other than the
// project's. Whatever the name holds (capitals, a ';' and a
// second statement, a command in $(), a leading '-'), one statement or
// command runs, on that name alone. The host was given the server as
// "localhost": its GRANT command names no host, where the administrator's
// login would need a password, and runs as printed.
TEST(HostdbSetup, LoginHintsRunAsPrintedOnTheLocalServer)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL logins";
    const QString database = QStringLiteral("zorva_dicas_%1").arg(::getpid());
    const QString vitima = QStringLiteral("zv_%1").arg(::getpid());
    Admin admin;
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(vitima));
    ASSERT_EQ(run(kSetup, setupArguments(database, pgAdmin())).exitCode, 0);
    // The server on "localhost", and its socket where the administrator's
    // programs look for the local one.
    const QString socket = QStringLiteral("%1/.s.PGSQL.%2").arg(pgHost(), pgPort());
    LoopbackRelay relay(socket);
    ASSERT_GT(relay.port(), 0);
    QTemporaryDir local;
    ASSERT_TRUE(QFile::link(socket, QStringLiteral("%1/.s.PGSQL.%2").arg(local.path()).arg(relay.port())));
    QTemporaryDir raiz;
    const QDir aqui(raiz.path());
    const QString senha = aqui.filePath(QStringLiteral("senha"));
    {
        QFile f(senha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\nx\n");
    }
    // Pasted into a shell by the administrator, without a terminal: a
    // password prompt reads what is typed from the standard input.
    const auto cola = [&](const QString &dica) {
        return zorva::testsupport::runProgram(
            QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("setsid -w bash -c \"$DICA\" < senha")},
            {{QStringLiteral("DICA"), dica}, {QStringLiteral("PGHOST"), local.path()}, {QStringLiteral("PGPORT"), QString()},
             {QStringLiteral("PGUSER"), pgAdmin()}},
            120000, raiz.path());
    };
    const auto colaNoPsql = [&](const QString &declaracao) {
        QFile f(aqui.filePath(QStringLiteral("colado.sql")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(declaracao.toUtf8() + '\n');
        f.close();
        return zorva::testsupport::runProgram(QStringLiteral("psql"),
                                              {QStringLiteral("-X"), QStringLiteral("-h"), pgHost(), QStringLiteral("-p"), pgPort(),
                                               QStringLiteral("-U"), pgAdmin(), QStringLiteral("-d"), database,
                                               QStringLiteral("-f"), f.fileName()});
    };
    const auto revoga = [&](const QString &login) {
        admin.exec(admin.value(QStringLiteral("SELECT format('REVOKE zorva_user FROM %I', ?::text)"), {login}));
    };
    // The companies keep a login of up to 30 characters.
    const QStringList logins = {QStringLiteral("zorva_app_%1").arg(::getpid()), QStringLiteral("Maria_%1").arg(::getpid()),
                                QStringLiteral("b; DROP DATABASE %1").arg(vitima),
                                QStringLiteral("-x_%1 $(touch MARCA)").arg(::getpid())};
    for (const QString &login : logins) {
        const std::string caso = login.toStdString();
        // No such login: the set-up says how to create it, then how to grant it.
        const Execucao semLogin = run(kSetup, setupArguments(database, pgAdmin()) + QStringList{QStringLiteral("--grant"), login});
        EXPECT_EQ(semLogin.exitCode, 1) << caso << ": " << semLogin.all().toStdString();
        const QString cria = between(semLogin.err, QStringLiteral("creates it with \""), QStringLiteral("\", then run "));
        const Execucao criou = cola(cria);
        EXPECT_EQ(criou.exitCode, 0) << cria.toStdString() << ": " << criou.all().toStdString();
        EXPECT_EQ(admin.value(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {login}), QStringLiteral("1"))
            << cria.toStdString();
        const QString concede = between(semLogin.err, QStringLiteral("\", then run "));
        const Execucao concedeu = cola(concede);
        EXPECT_EQ(concedeu.exitCode, 0) << concede.toStdString() << ": " << concedeu.all().toStdString();
        EXPECT_TRUE(admin.member(login)) << concede.toStdString();
        revoga(login);

        // The host, on "localhost", says the GRANT both ways.
        const QStringList host{QStringLiteral("--postgres"),
                               QStringLiteral("host=localhost port=%1 user=%2 dbname=%3")
                                   .arg(QString::number(relay.port()), libpqQuoted(login), database),
                               QStringLiteral("--quit-after"), QStringLiteral("100")};
        const Execucao semPapel = run(kHost, host);
        EXPECT_EQ(semPapel.exitCode, 1) << caso << ": " << semPapel.all().toStdString();
        const QString declaracao = between(semPapel.err, QStringLiteral("grants it with "), QStringLiteral(" (or "));
        const Execucao psql = colaNoPsql(declaracao);
        EXPECT_TRUE(admin.member(login)) << declaracao.toStdString() << ": " << psql.all().toStdString();
        revoga(login);
        const QString comando = between(semPapel.err, QStringLiteral(" (or "), QStringLiteral(")"));
        EXPECT_FALSE(comando.contains(QStringLiteral("--host"))) << comando.toStdString();
        const Execucao colado = cola(comando);
        EXPECT_EQ(colado.exitCode, 0) << comando.toStdString() << ": " << colado.all().toStdString();
        EXPECT_TRUE(admin.member(login)) << comando.toStdString();
        const Execucao abre = run(kHost, host);
        EXPECT_EQ(abre.exitCode, 0) << caso << ": " << abre.all().toStdString();

        // A login that may not create a database: the set-up says how a
        // superuser creates it, for that login.
        const QString novo = login + QStringLiteral("_db");
        const Execucao semCriar = run(kSetup, {QStringLiteral("--postgres"), QStringLiteral("--dbname"), novo,
                                               QStringLiteral("--host"), pgHost(), QStringLiteral("--port"), pgPort(),
                                               QStringLiteral("--user"), login});
        EXPECT_EQ(semCriar.exitCode, 1) << caso << ": " << semCriar.all().toStdString();
        const QString createdb = between(semCriar.err, QStringLiteral("creates it with \""), QStringLiteral("\", then run "));
        const Execucao criouBanco = cola(createdb);
        EXPECT_EQ(criouBanco.exitCode, 0) << createdb.toStdString() << ": " << criouBanco.all().toStdString();
        EXPECT_EQ(admin.value(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {novo}), login)
            << createdb.toStdString();
        admin.exec(admin.value(QStringLiteral("SELECT format('DROP DATABASE %I', ?::text)"), {novo}));
    }
    EXPECT_EQ(admin.value(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {vitima}), QStringLiteral("1"));
    EXPECT_FALSE(aqui.exists(QStringLiteral("MARCA")));
    admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    admin.exec(QStringLiteral("DROP DATABASE %1").arg(vitima));
    for (const QString &login : logins)
        admin.exec(admin.value(QStringLiteral("SELECT format('DROP ROLE IF EXISTS %I', ?::text)"), {login}));
}

} // namespace
