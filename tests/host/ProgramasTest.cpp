// Every program of the project, as the build finds them in its folders: each
// answers --help with its usage where there is no display, and none ends by
// the signal of a limit on the size of its files (ulimit -f, a service's
// LimitFSIZE): a write past the limit is refused with its reason, as on a
// full disk, and leaves no file cut or empty.
#include "HostArguments.h"
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using zorva::testsupport::isPostgres;

namespace {

using Execucao = zorva::testsupport::ProgramRun;

const QStringList kProgramas = QStringLiteral(ZORVA_PROGRAMAS).split(u'|');

// A program of the build by its file name.
QString programa(const QString &nome)
{
    for (const QString &caminho : kProgramas)
        if (QFileInfo(caminho).fileName() == nome)
            return caminho;
    ADD_FAILURE() << "no program " << nome.toStdString();
    return {};
}

// What a folder holds, each file with its size, the folders within too.
QStringList conteudo(const QString &pasta)
{
    QStringList arquivos;
    for (QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f = it.nextFileInfo();
        arquivos << QStringLiteral("%1 %2").arg(QDir(pasta).relativeFilePath(f.filePath())).arg(f.size());
    }
    arquivos.sort();
    return arquivos;
}

TEST(Programas, HelpWithoutADisplay)
{
    if (isPostgres())
        GTEST_SKIP() << "no database is opened: one backend is enough";
    // The host, three tools, three examples and the benchmarks.
    EXPECT_GE(kProgramas.size(), 12) << kProgramas.join(u' ').toStdString();
    for (const QString &p : kProgramas) {
        const Execucao r = zorva::testsupport::runProgram(p, {QStringLiteral("--help")},
                                                          {{QStringLiteral("DISPLAY"), QString()},
                                                           {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                                           {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
        EXPECT_EQ(r.exitCode, 0) << p.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QLatin1String("usage: "), Qt::CaseInsensitive))
            << p.toStdString() << ": " << r.out.toStdString();
    }
}

// Without a display Qt's platform ends the process: the host refuses first,
// a faulty option (named without what follows it) as where there is one.
TEST(Programas, TheHostWithoutADisplayRefusesInsteadOfEnding)
{
    if (isPostgres())
        GTEST_SKIP() << "no database is opened: one backend is enough";
    const struct {
        QStringList argumentos;
        const char *motivo;
    } casos[] = {
        {{}, "zorva-host: choose a database with --database DIR"},
        {{QStringLiteral("--database"), QStringLiteral("demo")}, "zorva-host: there is no display to show the window on"},
        {{QStringLiteral("--database"), QStringLiteral("demo"), QStringLiteral("--screenshot"), QStringLiteral("x.png")},
         "zorva-host: there is no display"},
        {{QStringLiteral("--nada")}, "zorva-host: unknown option --nada"},
        {{QStringLiteral("-pSECRET")}, "zorva-host: unknown option -p"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Execucao r = zorva::testsupport::runProgram(programa(QStringLiteral("zorva-host")), caso.argumentos,
                                                          {{QStringLiteral("DISPLAY"), QString()},
                                                           {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                                           {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
        EXPECT_EQ(r.exitCode, 2) << r.all().toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(caso.motivo))) << r.err.toStdString();
        EXPECT_FALSE(r.all().contains(QStringLiteral("SECRET"))) << r.all().toStdString();
    }
}

// Each program ignores the signal first thing: its usage written to a file
// under a limit of 0 bytes is a failed write, not its end.
TEST(Programas, NoneEndsAtASizeLimit)
{
    if (isPostgres())
        GTEST_SKIP() << "no database is opened: one backend is enough";
    QTemporaryDir pasta;
    for (const QString &p : kProgramas) {
        QProcess processo;
        processo.setStandardOutputFile(pasta.filePath(QFileInfo(p).fileName()));
        processo.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit nada{0, 0};
            setrlimit(RLIMIT_FSIZE, &nada);
        });
        processo.start(p, {QStringLiteral("--help")});
        ASSERT_TRUE(processo.waitForFinished(60000)) << p.toStdString();
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << p.toStdString() << " ended by the size limit";
    }
}

// The host writes its database (SQLite: files of its own, which SQLite
// refuses with its own reason) and the window's picture; neither is left cut.
TEST(Programas, TheHostRefusesAtASizeLimit)
{
    zorva::testsupport::TestDatabase db;
    QTemporaryDir pasta;
    const QString foto = pasta.filePath(QStringLiteral("janela.png"));
    const Execucao r = zorva::testsupport::runProgramWithFileLimit(
        programa(QStringLiteral("zorva-host")),
        zorva::testsupport::hostDatabaseArguments(db)
            + QStringList{QStringLiteral("--screenshot"), foto, QStringLiteral("--quit-after"), QStringLiteral("1500")},
        8192);
    EXPECT_EQ(r.exitCode, 1) << r.all().toStdString();
    const QString motivo = isPostgres() ? QStringLiteral("zorva-host: cannot write %1: File too large\n").arg(foto)
                                        : QStringLiteral("disk I/O error");
    EXPECT_TRUE(r.err.contains(motivo)) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("saved"))) << r.out.toStdString();
    EXPECT_EQ(conteudo(pasta.path()), QStringList());
}

// The tools and the slip benchmark, each writing past the limit: refused
// with the reason, ending with 1, and the folder as it was (the database
// that the demo tool fills included).
TEST(Programas, EveryToolRefusesAtASizeLimit)
{
    if (isPostgres())
        GTEST_SKIP() << "the files of SQLite databases and plain files: one backend is enough";
    const struct {
        const char *programa;
        QStringList argumentos; // %1: the case's folder
        bool banco;             // run on a demo database prepared in %1/demo
        const char *motivo;
    } casos[] = {
        {"hostdb-setup", {"--sqlite", "%1/demo"}, false, "hostdb-setup: cannot commit: disk I/O error\n"},
        {"zorva-samplegen", {"--lines", "500", "-o", "%1/amostra.txt"}, false, "%1/amostra.txt: File too large\n"},
        {"zorva-demo-imports", {"%1/demo", "--files", "%1"}, true, "disk I/O error\n"},
        {"zorva-bench-boleto-pdf", {"--boletos", "2", "--repeticoes", "1", "--pasta", "%1"}, false,
         "zorva-bench-boleto-pdf: Falha ao gravar o arquivo PDF %1/Tit"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.programa);
        QTemporaryDir pasta;
        if (caso.banco) {
            ASSERT_EQ(zorva::testsupport::runTool(programa(QStringLiteral("hostdb-setup")),
                                                  {QStringLiteral("--sqlite"), pasta.filePath(QStringLiteral("demo"))}),
                      0);
            ASSERT_EQ(zorva::testsupport::runTool(programa(QStringLiteral("zorva-samplegen")),
                                                  {QStringLiteral("--demo"), pasta.path()}),
                      0);
        }
        const QStringList antes = conteudo(pasta.path());
        QStringList argumentos;
        for (const QString &a : caso.argumentos)
            argumentos << QString(a).replace(QStringLiteral("%1"), pasta.path());
        const Execucao r = zorva::testsupport::runProgramWithFileLimit(programa(QString::fromLatin1(caso.programa)),
                                                                       argumentos, 8192);
        EXPECT_EQ(r.exitCode, 1) << r.all().toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(caso.motivo).replace(QStringLiteral("%1"), pasta.path())))
            << r.err.toStdString();
        EXPECT_EQ(conteudo(pasta.path()), antes);
    }
}

// ./run.sh in a copy of the repository's folder where installing and
// building do nothing and the build's host is linked in: without a display
// it tells of the window's picture only when the host saved one.
TEST(Programas, RunShTellsOfAPictureOnlyWhenTheHostSavedOne)
{
    if (isPostgres())
        GTEST_SKIP() << "the demo database is SQLite's";
    QTemporaryDir raiz;
    const QDir r(raiz.path());
    const auto escreve = [&](const QString &nome, const QByteArray &texto) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(r.filePath(nome)).path()));
        QFile f(r.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    QFile script(QStringLiteral(ZORVA_RUN_SH));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    escreve(QStringLiteral("run.sh"), script.readAll());
    escreve(QStringLiteral("scripts/install-deps.sh"), "exit 0\n");
    escreve(QStringLiteral("bin/cmake"), "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(QDir().mkpath(r.filePath(QStringLiteral("build/host"))));
    ASSERT_TRUE(QFile::link(programa(QStringLiteral("zorva-host")), r.filePath(QStringLiteral("build/host/zorva-host"))));
    const QMap<QString, QString> semTela{
        {QStringLiteral("PATH"), r.filePath(QStringLiteral("bin")) + u':' + qEnvironmentVariable("PATH")},
        {QStringLiteral("DISPLAY"), QString()},
        {QStringLiteral("WAYLAND_DISPLAY"), QString()},
        {QStringLiteral("QT_QPA_PLATFORM"), QString()}};
    const QString foto = r.filePath(QStringLiteral("demo/zorva-host.png"));
    const QString salva = QStringLiteral("zorva-host: the library's window is saved to demo/zorva-host.png\n");

    // No demo database: the host refuses to start and saves nothing.
    const Execucao recusada = zorva::testsupport::runProgram(QStringLiteral("bash"), {r.filePath(QStringLiteral("run.sh"))},
                                                             semTela, 60000, raiz.path());
    EXPECT_EQ(recusada.exitCode, 1) << recusada.all().toStdString();
    EXPECT_TRUE(recusada.out.contains(QStringLiteral("No display"))) << recusada.out.toStdString();
    EXPECT_FALSE(recusada.all().contains(QStringLiteral("saved"))) << recusada.all().toStdString();
    EXPECT_FALSE(QFile::exists(foto));

    ASSERT_EQ(zorva::testsupport::runTool(programa(QStringLiteral("hostdb-setup")),
                                          {QStringLiteral("--sqlite"), r.filePath(QStringLiteral("demo"))}),
              0);
    const Execucao salvou = zorva::testsupport::runProgram(
        QStringLiteral("bash"), {r.filePath(QStringLiteral("run.sh")), QStringLiteral("--quit-after"), QStringLiteral("1500")},
        semTela, 60000, raiz.path());
    EXPECT_EQ(salvou.exitCode, 0) << salvou.all().toStdString();
    EXPECT_TRUE(salvou.out.contains(salva)) << salvou.out.toStdString();
    EXPECT_TRUE(QFile::exists(foto));
}

} // namespace
