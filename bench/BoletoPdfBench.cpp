// Slip PDFs: N slips (1,000 by default) of titles of the 28 banks in turn,
// each written as its own PDF file the way a slip run writes them (layout
// built and filled, pages laid out, file written). Prints slips per second,
// best of the repetitions, and the mean file size.
//
//   zorva-bench-boleto-pdf [--boletos N] [--repeticoes R] [--pasta DIR]
//
// With --pasta the files stay in that folder, to be looked at.
#include "kxAmbienteBoleto.h"

#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "TituloAmostra.h"
#include "kxboleto/kxCobranca.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Writes into the run's own folder; nothing is printed or shown.
class AmbienteBench : public TkxAmbienteBoleto
{
public:
    explicit AmbienteBench(QString APasta) : FPasta(std::move(APasta)) {}
    QString PastaTemporaria() const override { return FPasta; }
    QStringList Impressoras() const override { return {}; }

private:
    QString FPasta;
};

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption boletosOpcao(u"boletos"_s, u"Slips of each round (1000)."_s, u"n"_s, u"1000"_s);
    const QCommandLineOption repeticoesOpcao(u"repeticoes"_s, u"Rounds; the best counts (3)."_s, u"n"_s, u"3"_s);
    const QCommandLineOption pastaOpcao(u"pasta"_s, u"Folder that keeps the files, to be looked at."_s, u"folder"_s);
    parser.addOptions({boletosOpcao, repeticoesOpcao, pastaOpcao});
    zorva::tools::processArguments(parser, app);
    const int boletos = zorva::tools::positiveNumber(parser, boletosOpcao);
    const int repeticoes = zorva::tools::positiveNumber(parser, repeticoesOpcao);

    RegistrarRegrasBancos();
    const QStringList bancos = TkxRegistroBancos::Instancia().NomesClasses();

    double melhor = 0;
    qint64 bytes = 0;
    for (int r = 0; r < repeticoes; ++r) {
        QTemporaryDir temporaria;
        // The slips go to an absolute folder only: a folder given relative is
        // taken from where the program runs.
        AmbienteBench ambiente(parser.isSet(pastaOpcao) ? QDir(parser.value(pastaOpcao)).absolutePath()
                                                        : temporaria.path());
        TkxAmbienteBoleto::Definir(&ambiente);
        QElapsedTimer relogio;
        relogio.start();
        bytes = 0;
        try {
            for (int n = 0; n < boletos; ++n) {
                TkxTitulo titulo;
                PreencherTituloAmostra(titulo, bancos.at(n % bancos.size()).right(3), n);
                QStringList instrucoes;
                bytes += QFileInfo(titulo.GerarPDF(QString(), u"A"_s, instrucoes)).size();
            }
        } catch (const EkxCobranca &e) {
            // A slip that could not be written ends the run with its reason.
            TkxAmbienteBoleto::Definir(nullptr);
            std::fprintf(stderr, "zorva-bench-boleto-pdf: %s\n", e.what());
            return 1;
        }
        const double segundos = relogio.nsecsElapsed() / 1e9;
        TkxAmbienteBoleto::Definir(nullptr);
        melhor = std::max(melhor, boletos / segundos);
        std::printf("rodada %d: %d boletos em %.2f s\n", r + 1, boletos, segundos);
    }
    std::printf("boletos em PDF (28 bancos alternados): %.0f boletos/s; %.1f KB por arquivo\n", melhor,
                bytes / 1024.0 / std::max(1, boletos));
    return 0;
}
