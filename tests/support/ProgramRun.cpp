#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace zorva::testsupport {

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment,
                      int timeoutMs, const QString &workingDirectory)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString();
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

int runTool(const QString &program, const QStringList &arguments)
{
    const ProgramRun r = runProgram(program, arguments);
    if (r.exitCode != 0)
        ADD_FAILURE() << program.toStdString() << ": " << r.err.toStdString();
    return r.exitCode;
}

} // namespace zorva::testsupport
