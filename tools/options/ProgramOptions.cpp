/*
 * Reads a program's command line through Qt's parser and ends the process with status 2 at the
 * first bad argument or value. argumentFault parses and words the fault, and processArguments
 * either prints that or lets Qt finish. The value readers further down parse nothing themselves,
 * so they need a parser that has already been through processArguments.
 */
#include "ProgramOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zorva::tools {

namespace {

[[noreturn]] void fail(const QString &fault)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", qPrintable(QCoreApplication::applicationName()), qPrintable(fault));
    std::exit(2);
}

QString optionName(const QCommandLineOption &option)
{
    // The last name registered is the one shown: an option declared as {"o", "output"} is reported
    // as --output. A lone letter gets a single dash.
    const QString name = option.names().constLast();
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString argumentFault(QCommandLineParser &parser, const QStringList &arguments, bool takesArguments)
{
    if (parser.parse(arguments)) {
        if (!takesArguments && !parser.positionalArguments().isEmpty())
            return QStringLiteral("an argument that is no option was given; the program takes options only");
        return {};
    }
    const QStringList unknown = parser.unknownOptionNames();
    // Without an unknown option the fault is a missing or an unexpected
    // value, and Qt's text quotes nothing but option names.
    if (unknown.isEmpty()) {
        QString text = parser.errorText();
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Everything after a bare -- is positional, so it cannot hold the unknown option.
        if (a == QLatin1String("--"))
            break;
        if (a.startsWith(QLatin1String("--"))) {
            // Cut at the first '=': --colour=red is compared and reported as colour.
            const QString name = a.mid(2).section(u'=', 0, 0);
            if (unknown.contains(name))
                return QStringLiteral("unknown option --%1").arg(name);
        } else if (a.startsWith(u'-') && a.size() > 1) {
            // Short options run together (-ab); a letter after the first
            // may already be a mistyped value.
            if (unknown.contains(a.mid(1, 1)))
                return QStringLiteral("unknown option -%1").arg(a.at(1));
            for (const QChar letter : a.mid(2))
                if (unknown.contains(QString(letter)))
                    return QStringLiteral("unknown option in argument %1").arg(i);
        }
    }
    // Still a non-empty text when no argument matched above, because processArguments takes an
    // empty one to mean that all is well.
    return QStringLiteral("unknown option");
}

void processArguments(QCommandLineParser &parser, const QCoreApplication &app, bool takesArguments)
{
    const QString fault = argumentFault(parser, app.arguments(), takesArguments);
    if (!fault.isEmpty())
        fail(fault);
    // The arguments are known good: only --help and --version are left to it.
    parser.process(app);
}

int positiveNumber(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    // ok turns false for empty text, for 2.5 and for a number too large for int, so none of these
    // arrives as a plausible value.
    const int number = parser.value(option).toInt(&ok);
    if (!ok || number < 1)
        fail(QStringLiteral("%1 needs a number above 0").arg(optionName(option)));
    return number;
}

double positiveDecimal(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const double number = parser.value(option).toDouble(&ok);
    if (!ok || !std::isfinite(number) || number <= 0)
        fail(QStringLiteral("%1 needs a number above 0").arg(optionName(option)));
    return number;
}

QString choice(const QCommandLineParser &parser, const QCommandLineOption &option, const QStringList &choices)
{
    const QString value = parser.value(option);
    if (!choices.contains(value)) {
        QString list = choices.join(QStringLiteral(", "));
        // Only the last separator is replaced: "a, b, c" becomes "a, b or c". A single choice has
        // none and stays as it is.
        const qsizetype last = list.lastIndexOf(QStringLiteral(", "));
        if (last >= 0)
            list.replace(last, 2, QStringLiteral(" or "));
        fail(QStringLiteral("%1 needs %2").arg(optionName(option), list));
    }
    return value;
}

} // namespace zorva::tools
