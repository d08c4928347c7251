#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace zorva::tools {

// What is wrong with `arguments` (the program's name first) as `parser`
// reads them, in words that never repeat what was typed after an option's
// name: a long option is named up to its '=', a short one by its letter
// alone, anything else not at all. Qt's own message spells out every letter
// after an unknown '-' (a password typed as -pSECRET) and quotes a whole
// argument before a missing value. Empty when the arguments are fine;
// arguments that are no options are a fault unless `takesArguments`.
QString argumentFault(QCommandLineParser &parser, const QStringList &arguments, bool takesArguments = false);

// QCommandLineParser::process (--help and --version answered) with the
// fault told as argumentFault tells it: "<program>: <fault> (see --help)"
// on the error output, and the program ends with status 2.
void processArguments(QCommandLineParser &parser, const QCoreApplication &app, bool takesArguments = false);

// The value of `option` as a whole number above 0; any other value ends
// the program as processArguments does, naming the option alone: "--<name>
// needs a number above 0".
int positiveNumber(const QCommandLineParser &parser, const QCommandLineOption &option);

// The same for a number that may have decimals (a decimal point, never a
// comma), as seconds are given.
double positiveDecimal(const QCommandLineParser &parser, const QCommandLineOption &option);

// The value of `option` when it is one of `choices`; any other value ends
// the program the same way: "--<name> needs a, b or c".
QString choice(const QCommandLineParser &parser, const QCommandLineOption &option, const QStringList &choices);

} // namespace zorva::tools
