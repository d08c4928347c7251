/*
 * Starts a child process, waits for it and gathers its exit code and both output streams. The
 * public runners share one helper and differ in whether they pass a file size limit; runTool
 * builds on runProgram and turns a nonzero exit code into a test failure.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace zorva::testsupport {

namespace {

ProgramRun run(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment,
               int timeoutMs, const QString &workingDirectory, std::optional<qint64> fileLimit)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (fileLimit)
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Applied after the defaults above, so a caller can override the platform or the locale. Only
    // a null value removes a variable; an empty, non-null one sets it to empty.
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    if (fileLimit) {
        const rlim_t bytes = rlim_t(*fileLimit);
        // Runs in the child before the program starts, so the limit binds the program and not the
        // test process. An ignored signal would stay ignored in the started program, hence the
        // reset of SIGXFSZ.
        p.setChildProcessModifier([bytes] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(program, arguments);
    // A timeout records a failure but does not leave the function, so what was written until then
    // is still returned.
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString();
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment,
                      int timeoutMs, const QString &workingDirectory)
{
    return run(program, arguments, environment, timeoutMs, workingDirectory, std::nullopt);
}

ProgramRun runProgramWithFileLimit(const QString &program, const QStringList &arguments, qint64 bytes,
                                   const QMap<QString, QString> &environment, int timeoutMs)
{
    return run(program, arguments, environment, timeoutMs, {}, bytes);
}

int runTool(const QString &program, const QStringList &arguments)
{
    const ProgramRun r = runProgram(program, arguments);
    if (r.exitCode != 0)
        ADD_FAILURE() << program.toStdString() << ": " << r.err.toStdString();
    return r.exitCode;
}

} // namespace zorva::testsupport
