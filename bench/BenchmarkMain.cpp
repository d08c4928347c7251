// The main() of the benchmarks written with Google Benchmark, in place of
// the library's own: that one repeats whole a flag it does not know, or a
// value it cannot read (a password typed as -pSECRET included). These
// programs take options as the project's other programs do, read by its
// parser, and the library gets only flags written here from values checked
// here.
//
//   <benchmark> [--min-time SECONDS] [--repeat N] [--format console|json|csv]
#include "ProgramOptions.h"

#include <benchmark/benchmark.h>

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The value the library gets, or empty when the given one is refused.
std::string segundos(const QString &valor)
{
    bool ok = false;
    const double s = valor.toDouble(&ok);
    return ok && std::isfinite(s) && s > 0 ? std::to_string(s) : std::string();
}

std::string rodadas(const QString &valor)
{
    bool ok = false;
    const int n = valor.toInt(&ok);
    return ok && n > 0 ? std::to_string(n) : std::string();
}

std::string formato(const QString &valor)
{
    static const QStringList formatos{QStringLiteral("console"), QStringLiteral("json"), QStringLiteral("csv")};
    return formatos.contains(valor) ? valor.toStdString() : std::string();
}

// An option, the library's flag it sets, and what its value must be.
struct Opcao
{
    const char *nome;
    const char *descricao;
    const char *valor;
    const char *flag;
    std::string (*ler)(const QString &);
    const char *recusa;
};

const Opcao kOpcoes[] = {
    {"min-time", "Seconds each benchmark runs at least (0.5).", "seconds", "--benchmark_min_time=", segundos,
     "--min-time needs a number of seconds above 0"},
    {"repeat", "Runs of each benchmark, followed by their mean, median and deviation (1).", "n",
     "--benchmark_repetitions=", rodadas, "--repeat needs a number of runs above 0"},
    {"format", "console, json or csv (console).", "format", "--benchmark_format=", formato,
     "--format needs console, json or csv"},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    for (const Opcao &o : kOpcoes)
        parser.addOption({QString::fromLatin1(o.nome), QString::fromLatin1(o.descricao), QString::fromLatin1(o.valor)});
    zorva::tools::processArguments(parser, app);

    std::vector<std::string> flags{argv[0]};
    for (const Opcao &o : kOpcoes) {
        if (!parser.isSet(QString::fromLatin1(o.nome)))
            continue;
        const std::string valor = o.ler(parser.value(QString::fromLatin1(o.nome)));
        if (valor.empty()) {
            std::fprintf(stderr, "%s: %s (see --help)\n", qPrintable(QCoreApplication::applicationName()), o.recusa);
            return 2;
        }
        flags.push_back(o.flag + valor);
    }
    std::vector<char *> argumentos;
    for (std::string &f : flags)
        argumentos.push_back(f.data());
    int quantos = int(argumentos.size());
    argumentos.push_back(nullptr);
    benchmark::Initialize(&quantos, argumentos.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
