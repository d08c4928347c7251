#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace zorva::testsupport {

// What a program of the build (or of the machine) did when a test ran it.
struct ProgramRun {
    int exitCode = -1; // -1: it crashed or did not end in time
    QString out;
    QString err;
    QString all() const { return out + err; }
};

// Runs a program headless (QT_QPA_PLATFORM=offscreen), as run.sh and the
// tests run the tools: the test's environment with `environment` added (a
// null value takes the variable away), in `workingDirectory` (else the
// test's own), waiting up to `timeoutMs` (a program that does not end fails
// the test).
ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QMap<QString, QString> &environment = {}, int timeoutMs = 120000,
                      const QString &workingDirectory = {});

// The same with the files the program writes limited to `bytes`, as `ulimit
// -f` limits them, and the system's reasons in English (LC_ALL=C). SIGXFSZ
// keeps its default, which ends a program at the limit: a program that is
// to refuse the write instead must ignore the signal itself.
ProgramRun runProgramWithFileLimit(const QString &program, const QStringList &arguments, qint64 bytes,
                                   const QMap<QString, QString> &environment = {}, int timeoutMs = 120000);

// The same, for a tool that must succeed: its exit code, a failure of the
// test with its error output when that is not 0.
int runTool(const QString &program, const QStringList &arguments);

} // namespace zorva::testsupport
