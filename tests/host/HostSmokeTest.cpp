// Runs the host program over a fresh host database, headless, as ./run.sh
// runs it over the demo database.
#include "HostArguments.h"
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zorva::testsupport::TestDatabase;
using zorva::testsupport::hostDatabaseArguments;

namespace {

using HostRun = zorva::testsupport::ProgramRun;

HostRun runHost(const QStringList &arguments, const QString &workingDirectory = {})
{
    // Under the sanitizers: the leak checker may follow the dynamic TLS of a
    // library that left with the unloaded plug-in into memory that is no
    // longer its own, and then crashes at exit instead of checking. Blocks of
    // dynamic TLS go unscanned; everything else is still checked.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    return zorva::testsupport::runProgram(
        QStringLiteral(ZORVA_HOST_PROGRAM), arguments,
        {{QStringLiteral("ASAN_OPTIONS"),
          (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("intercept_tls_get_addr=0")}},
        60000, workingDirectory);
}

// More than one colour: the window was painted.
bool painted(const QImage &image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

TEST(Host, OpensTheImportWindowAndExitsCleanly)
{
    TestDatabase db;
    QTemporaryDir out;
    for (const char *mode : {"--modal", "--modeless"}) {
        const QString shot = out.filePath(QStringLiteral("window-%1.png").arg(QLatin1String(mode + 2)));
        QStringList args = hostDatabaseArguments(db);
        args << QLatin1String(mode) << QStringLiteral("--language") << QStringLiteral("3")
             << QStringLiteral("--screenshot") << shot << QStringLiteral("--quit-after") << QStringLiteral("1500");
        const HostRun run = runHost(args);
        EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.err.toStdString();
        EXPECT_TRUE(painted(QImage(shot))) << mode << ": no picture of the library's window";
        EXPECT_EQ(run.out, QStringLiteral("zorva-host: the library's window is saved to %1\n").arg(shot)) << mode;
    }
    // The library read and deleted the rows the host handed over (on
    // PostgreSQL they belong to the host's ended session: read the base table).
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec(zorva::testsupport::isPostgres()
                           ? QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session_base WHERE name LIKE '*BDE*%'")
                           : QStringLiteral("SELECT COUNT(*) FROM zorva.zorva_session WHERE name LIKE '*BDE*%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// The library lets events through while it builds its window: a quit time
// that falls before the window shows still closes it once it does.
TEST(Host, AQuitTimeBeforeTheWindowShowsStillEndsTheRun)
{
    TestDatabase db;
    for (const char *mode : {"--modal", "--modeless"}) {
        QStringList args = hostDatabaseArguments(db);
        args << QLatin1String(mode) << QStringLiteral("--quit-after") << QStringLiteral("0");
        const HostRun run = runHost(args);
        EXPECT_EQ(run.exitCode, 0) << mode << ": " << run.err.toStdString();
    }
}

// A picture asked for that cannot be written is told with the system's
// reason, never said to be saved, and fails the run.
TEST(Host, APictureThatCannotBeWrittenFailsTheRun)
{
    TestDatabase db;
    QTemporaryDir out;
    const QString shot = out.filePath(QStringLiteral("no-folder/window.png"));
    QStringList args = hostDatabaseArguments(db);
    args << QStringLiteral("--screenshot") << shot << QStringLiteral("--quit-after") << QStringLiteral("1500");
    const HostRun run = runHost(args);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("zorva-host: cannot write %1: ").arg(shot))) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("saved"))) << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
}

TEST(Host, ReportsAFailingExportAndStillUnloadsCleanly)
{
    TestDatabase db;
    // The library cannot take the hand-over rows: DBSync raises into the host.
    QSqlQuery q(db.db());
    if (zorva::testsupport::isPostgres()) {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION zorva.refuse() RETURNS trigger LANGUAGE plpgsql "
                                          "AS $$ BEGIN RAISE EXCEPTION 'hand-over refused'; END $$")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON zorva.zorva_session_base "
                                          "FOR EACH ROW EXECUTE FUNCTION zorva.refuse()")));
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER zorva.refuse BEFORE DELETE ON zorva_session "
                                          "BEGIN SELECT RAISE(ABORT, 'hand-over refused'); END")));
    }
    QStringList args = hostDatabaseArguments(db);
    args << QStringLiteral("--quit-after") << QStringLiteral("100");
    const HostRun run = runHost(args);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("plug-in: hand-over refused"))) << run.err.toStdString();
}

// The library's file dialog opens in the demo's sample files: the folder
// next to a SQLite database, or for a server database demo/arquivos of the
// folder the host runs in (where ./run.sh makes them).
TEST(Host, HandsTheDemoFilesFolderToTheLibrary)
{
    TestDatabase db;
    QTemporaryDir trabalho;
    const bool postgres = zorva::testsupport::isPostgres();
    const QString arquivos = postgres ? trabalho.filePath(QStringLiteral("demo/arquivos"))
                                      : QFileInfo(db.databaseName()).absoluteDir().filePath(QStringLiteral("arquivos"));
    ASSERT_TRUE(QDir().mkpath(arquivos));
    // The hand-over row naming that folder is refused, with a text the host
    // reports: the proof of what it handed over.
    QSqlQuery q(db.db());
    if (postgres) {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION zorva.probe() RETURNS trigger LANGUAGE plpgsql "
                                          "AS $$ BEGIN RAISE EXCEPTION 'folder handed over'; END $$")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER probe BEFORE INSERT ON zorva.zorva_session_base FOR EACH ROW "
                                          "WHEN (NEW.name = '*BDE*PASTA ARQUIVOS' AND NEW.c_value = '%1') "
                                          "EXECUTE FUNCTION zorva.probe()")
                               .arg(arquivos)));
    } else {
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER zorva.probe BEFORE INSERT ON zorva_session "
                                          "WHEN new.name = '*BDE*PASTA ARQUIVOS' AND new.c_value = '%1' "
                                          "BEGIN SELECT RAISE(ABORT, 'folder handed over'); END")
                               .arg(arquivos)));
    }
    QStringList args = hostDatabaseArguments(db);
    args << QStringLiteral("--quit-after") << QStringLiteral("100");
    const HostRun run = runHost(args, trabalho.path());
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("folder handed over"))) << run.err.toStdString();
}

TEST(Host, RefusesALibraryWithoutTheExports)
{
    TestDatabase db;
    QStringList args = hostDatabaseArguments(db);
    // Any shared library lacking the entry points: the host's own Qt.
    args << QStringLiteral("--library") << QStringLiteral("libQt6Core.so.6") << QStringLiteral("--quit-after")
         << QStringLiteral("100");
    const HostRun run = runHost(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("does not export DBSync"))) << run.err.toStdString();
}

TEST(Host, HelpPrintsTheOptions)
{
    const HostRun run = runHost({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char *option : {"--database", "--postgres", "--password-file", "--modeless", "--screenshot"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
}

// What a user may get wrong is refused with a message that says what to do,
// and leaves nothing behind.
TEST(Host, RefusesAPasswordOnTheCommandLineAndAFolderWithoutADatabase)
{
    QTemporaryDir out;
    const QString vazia = out.filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(vazia));
    const QString senha = out.filePath(QStringLiteral("senha"));
    {
        QFile f(senha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("segredo\n");
    }
    QFile::setPermissions(senha, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther);
    const struct {
        QStringList args;
        int exitCode;
        const char *message;
    } casos[] = {
        {{"--postgres", "host=127.0.0.1 dbname=x password=segredo"}, 2, "no password on the command line"},
        {{"--postgres", "host=127.0.0.1 dbname=x PASSWORD = segredo"}, 2, "no password on the command line"},
        {{"--postgres", "host=127.0.0.1 dbname=x", "--password-file", senha}, 1, "chmod 600"},
        {{"--database", vazia}, 1, "hostdb-setup --sqlite"},
        {{"--senha=segredo", "--database", vazia}, 2, "unknown option --senha"},
        {{"--database", vazia, "segredo"}, 2, "unexpected argument 3"},
        {{"-psegredo", "--database", vazia}, 2, "unknown option -p"},
        {{"--company", "segredo", "--database", vazia}, 2, "option --company needs a whole number"},
        {{"--postgres", "host=127.0.0.1 dbname=x sslpassword=segredo"}, 2, "no password on the command line"},
        {{"--postgres", "postgresql://u%3Asegredo@127.0.0.1/x"}, 2, "a login name holding ':' or '@' is refused"},
        {{"--postgres", "host=127.0.0.1 dbname=postgresql://u:segredo@127.0.0.1/x"}, 2, "reads as a connection text"},
        {{"--postgres", "host=127.0.0.1 dbname=x", "--password-file", out.filePath(QStringLiteral("segredo"))},
         1,
         "the password file given with --password-file does not exist"},
        {{"--postgres", "host=127.0.0.1 dbname=''"}, 2, "the connection's dbname is empty"},
    };
    for (const auto &c : casos) {
        const HostRun run = runHost(c.args + QStringList{QStringLiteral("--quit-after"), QStringLiteral("100")});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("segredo"))) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(vazia).isEmpty());
}

} // namespace
