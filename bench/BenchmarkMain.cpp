// The main() of the benchmarks written with Google Benchmark, in place of
// the library's own: that one repeats whole a flag it does not know, or a
// value it cannot read (a password typed as -pSECRET included). These
// programs take options as the project's other programs do, read by its
// parser, and the library gets only flags written here from values checked
// here.
//
//   <benchmark> [--min-time SECONDS] [--repeat N] [--format console|json|csv]
#include "ProgramOptions.h"
#include "ProgramStart.h"

#include <benchmark/benchmark.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <string>
#include <vector>

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minTime(QStringLiteral("min-time"),
                                     QStringLiteral("Seconds each benchmark runs at least (0.5)."),
                                     QStringLiteral("seconds"));
    const QCommandLineOption repeat(QStringLiteral("repeat"),
                                    QStringLiteral("Runs of each benchmark, followed by their mean, median and "
                                                   "deviation (1)."),
                                    QStringLiteral("n"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("console, json or csv (console)."),
                                    QStringLiteral("format"));
    parser.addOptions({minTime, repeat, format});
    zorva::tools::processArguments(parser, app);

    std::vector<std::string> flags{argv[0]};
    if (parser.isSet(minTime))
        flags.push_back("--benchmark_min_time=" + std::to_string(zorva::tools::positiveDecimal(parser, minTime)));
    if (parser.isSet(repeat))
        flags.push_back("--benchmark_repetitions=" + std::to_string(zorva::tools::positiveNumber(parser, repeat)));
    if (parser.isSet(format)) {
        const QStringList formats{QStringLiteral("console"), QStringLiteral("json"), QStringLiteral("csv")};
        flags.push_back("--benchmark_format=" + zorva::tools::choice(parser, format, formats).toStdString());
    }
    std::vector<char *> arguments;
    for (std::string &flag : flags)
        arguments.push_back(flag.data());
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
