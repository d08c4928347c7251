// zorva-samplegen: writes supplier label files for tests, benchmarks and the
// demo.
//
//   zorva-samplegen --layout padrao --lines 500 --slaughter --pallet -o boxes.txt
//   zorva-samplegen --layout 251 --fault semcaixa@3 --fault curta@7 -o faulty.txt
//   zorva-samplegen --demo demo/arquivos

#include "GeradorAmostras.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"

#include <files/WholeFile.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using zorva::samplegen::GeradorAmostras;

namespace {

// Ties a name accepted by --layout to the index that GeradorAmostras expects in Opcoes::layout.
struct NomeLayout
{
    const char *nome;
    int indice;
};

constexpr NomeLayout kLayouts[] = {{"padrao", 0}, {"csv", 1}, {"218", 2}, {"251", 3}};

// Puts the path in front of the reason, so that callers can print the message as it is. On success
// *erro is left untouched.
bool gravar(const QString &caminho, const QByteArray &bytes, QString *erro)
{
    QString motivo;
    if (!zorva::files::writeWholeFile(caminho, bytes, &motivo)) {
        *erro = QStringLiteral("%1: %2").arg(caminho, motivo);
        return false;
    }
    return true;
}

// A few files of each layout for trying the import by hand.
bool gravarDemo(const QString &pasta, QString *erro)
{
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // the demo can be written again into the same place.
    if (!QDir().mkpath(pasta)) {
        *erro = QStringLiteral("%1: cannot create the folder").arg(pasta);
        return false;
    }
    // What sets one demo file apart. Product codes, tax number, species, age and production date
    // keep the defaults of Opcoes, which match the demo data.
    struct Amostra
    {
        const char *arquivo;
        int layout;
        bool abate;
        bool pallet;
        // Lines count from 1 and have to stay within the 12 lines given to each demo file below;
        // the highest one used in the table is 8.
        QList<GeradorAmostras::DefeitoNaLinha> defeitos;
    };
    using D = GeradorAmostras::Defeito;
    const Amostra amostras[] = {
        {"padrao-376.txt", 0, false, true, {}},
        {"padrao-447-abate.txt", 0, true, false, {}},
        {"padrao-inconsistente.txt", 0, false, false, {{D::SemCaixa, 2}, {D::Curta, 4}, {D::TaraZerada, 5}}},
        {"csv.txt", 1, false, false, {}},
        {"csv-inconsistente.txt", 1, false, false, {{D::Longa, 1}, {D::SemProduto, 3}}},
        {"218-posicoes.txt", 2, false, false, {}},
        {"218-inconsistente.txt", 2, false, false, {{D::TaraZerada, 2}, {D::Curta, 6}}},
        {"251-posicoes.txt", 3, false, false, {}},
        {"251-inconsistente.txt", 3, false, false, {{D::SemDataProducao, 1}, {D::Longa, 8}}},
    };
    qint64 caixa = 2000000001;
    for (const Amostra &a : amostras) {
        // Fresh options for each file, so nothing set for one sample carries over to the next.
        GeradorAmostras::Opcoes opcoes;
        opcoes.layout = a.layout;
        opcoes.linhas = 12;
        opcoes.abate = a.abate;
        opcoes.pallet = a.pallet;
        opcoes.primeiraCaixa = caixa;
        opcoes.defeitos = a.defeitos;
        // The step is far larger than the 12 lines of a file, which keeps the box ranges apart:
        // the first file starts at 2000000001, the second at 2000001001 and the ninth at
        // 2000008001. A file of more than 1000 lines would run into the range of the next.
        caixa += 1000;
        // The empty braces give the default Formato: Windows-1252, CR LF, a terminator after the
        // last line and no empty line added.
        const QByteArray bytes = GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {});
        // The first failure ends the run; files written before it stay in the folder.
        if (!gravar(QDir(pasta).filePath(QString::fromLatin1(a.arquivo)), bytes, erro))
            return false;
    }
    return true;
}

} // namespace

// Returns 0 when the files were written, 1 when a folder or file could not be, and 2 when a check
// below refuses the arguments.
int main(int argc, char *argv[])
{
    zorva::tools::startProgram();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorva-samplegen"));
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes supplier label files of the four import layouts."));
    parser.addHelpOption();
    const QCommandLineOption layout({QStringLiteral("l"), QStringLiteral("layout")},
                                    QStringLiteral("padrao, csv, 218 or 251 (default padrao)."),
                                    QStringLiteral("layout"), QStringLiteral("padrao"));
    const QCommandLineOption lines({QStringLiteral("n"), QStringLiteral("lines")},
                                   QStringLiteral("Number of lines (default 10)."), QStringLiteral("count"),
                                   QStringLiteral("10"));
    const QCommandLineOption slaughter(QStringLiteral("slaughter"),
                                       QStringLiteral("Standard layout: 447-character lines with slaughter data."));
    const QCommandLineOption pallet(QStringLiteral("pallet"), QStringLiteral("Standard layout: pallet data."));
    // Has no default value here, as with --first-box and --cnpj: when the option is absent, the
    // default in Opcoes stays in force.
    const QCommandLineOption products(QStringLiteral("products"),
                                      QStringLiteral("Supplier product codes, comma-separated, used in turn."),
                                      QStringLiteral("codes"));
    const QCommandLineOption firstBox(QStringLiteral("first-box"), QStringLiteral("First box number."),
                                      QStringLiteral("number"));
    const QCommandLineOption cnpj(QStringLiteral("cnpj"), QStringLiteral("Supplier tax number of slaughter data."),
                                  QStringLiteral("digits"));
    // May be given several times; the loop over parser.values below gathers them all. The list of
    // kinds in the help comes from GeradorAmostras, so it follows the names known there.
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("A fault at a line, as KIND@LINE; kinds: %1.")
                                       .arg(GeradorAmostras::nomesDefeitos().join(QStringLiteral(", "))),
                                   QStringLiteral("kind@line"));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
                                      QStringLiteral("cp1252 (default), utf8-bom or utf16le-bom."),
                                      QStringLiteral("encoding"), QStringLiteral("cp1252"));
    const QCommandLineOption lf(QStringLiteral("lf"), QStringLiteral("End lines with LF instead of CR LF."));
    const QCommandLineOption noFinal(QStringLiteral("no-final-newline"),
                                     QStringLiteral("Do not end the last line with a terminator."));
    const QCommandLineOption blankLast(QStringLiteral("blank-last-line"), QStringLiteral("Add an empty last line."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("File to write."),
                                    QStringLiteral("file"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Write a set of valid and faulty files of every layout into a folder."),
                                  QStringLiteral("folder"));
    parser.addOptions({layout, lines, slaughter, pallet, products, firstBox, cnpj, fault, encoding, lf, noFinal,
                       blankLast, output, demo});
    // The arguments have to be processed before isSet and value are used below.
    zorva::tools::processArguments(parser, app);

    QString erro;
    // --demo takes precedence: the remaining options, --output among them, are not looked at.
    if (parser.isSet(demo)) {
        if (!gravarDemo(parser.value(demo), &erro)) {
            err << erro << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (!parser.isSet(output)) {
        err << "zorva-samplegen: --output or --demo is required" << Qt::endl;
        return 2;
    }

    GeradorAmostras::Opcoes opcoes;
    // Marks a name not found in kLayouts. The default of 0 would not do, being the index of the
    // standard layout.
    opcoes.layout = -1;
    for (const NomeLayout &n : kLayouts) {
        if (parser.value(layout).compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            opcoes.layout = n.indice;
    }
    bool ok = opcoes.layout >= 0;
    // toInt overwrites ok, which is why the condition below tests the layout index again. A count
    // of 0 is accepted; a negative one or text that is not a number is refused.
    opcoes.linhas = parser.value(lines).toInt(&ok);
    if (!ok || opcoes.layout < 0 || opcoes.linhas < 0) {
        err << "zorva-samplegen: bad --layout or --lines" << Qt::endl;
        return 2;
    }
    opcoes.abate = parser.isSet(slaughter);
    opcoes.pallet = parser.isSet(pallet);
    // Empty parts are dropped: "1001,,1002" gives two codes, while "," gives an empty list, which
    // is refused below.
    if (parser.isSet(products))
        opcoes.produtos = parser.value(products).split(u',', Qt::SkipEmptyParts);
    // Without --first-box, ok is still true from the line count, so the check below fails only for
    // a number that was given and could not be read.
    if (parser.isSet(firstBox))
        opcoes.primeiraCaixa = parser.value(firstBox).toLongLong(&ok);
    if (parser.isSet(cnpj))
        opcoes.cnpj = parser.value(cnpj);
    if (!ok || opcoes.produtos.isEmpty()) {
        err << "zorva-samplegen: bad --products or --first-box" << Qt::endl;
        return 2;
    }
    for (const QString &f : parser.values(fault)) {
        // The kind is the text before the first "@" and the line number everything after it:
        // "curta@7" gives curta and 7. Without an "@" the second part is empty, toInt fails and
        // the fault is refused.
        const auto defeito = GeradorAmostras::defeitoPorNome(f.section(u'@', 0, 0));
        const int linha = f.section(u'@', 1).toInt(&ok);
        if (!defeito || !ok) {
            // The value refused is not repeated: it may be anything typed there.
            err << "zorva-samplegen: bad --fault (KIND@LINE, with a kind of "
                << GeradorAmostras::nomesDefeitos().join(QStringLiteral(", ")) << ')' << Qt::endl;
            return 2;
        }
        opcoes.defeitos.append({*defeito, linha});
    }

    GeradorAmostras::Formato formato;
    // Unlike the layout name, this is compared with case, so "CP1252" is refused. cp1252 itself
    // needs no assignment, being the default of Formato.
    const QString codificacao = parser.value(encoding);
    if (codificacao == QLatin1String("utf8-bom"))
        formato.codificacao = GeradorAmostras::Codificacao::Utf8ComBom;
    else if (codificacao == QLatin1String("utf16le-bom"))
        formato.codificacao = GeradorAmostras::Codificacao::Utf16LeComBom;
    else if (codificacao != QLatin1String("cp1252")) {
        err << "zorva-samplegen: bad --encoding (cp1252, utf8-bom or utf16le-bom)" << Qt::endl;
        return 2;
    }
    formato.somenteLf = parser.isSet(lf);
    // The option is worded as a negative and the field as a positive, hence the inversion.
    formato.terminadorFinal = !parser.isSet(noFinal);
    formato.linhaEmBrancoFinal = parser.isSet(blankLast);

    // Reached only once all the checks above have passed, so refused arguments leave an existing
    // output file as it was. linhas builds the text with its faults first; arquivo then applies
    // encoding and line ends to the whole.
    if (!gravar(parser.value(output), GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), formato), &erro)) {
        err << erro << Qt::endl;
        return 1;
    }
    return 0;
}
