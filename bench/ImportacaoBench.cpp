// zorva-bench-importacao: imports generated files of 447-character lines
// (slaughter and pallet data) of 500, 5,000 and 50,000 lines and, in the same
// run, writes the very rows the import stored (the file's row and its items)
// straight through the driver in one transaction: the driver floor (SQLite:
// the C API's prepared insert bound by index; PostgreSQL: COPY FROM STDIN
// through libpq on a connection of its own). For each backend and size it
// prints the import's time, the floor, their ratio and the peak memory of the
// import over the file's size (the best of a few rounds), and where the
// import's time went: reading and decoding the file, then the structure,
// content and store passes. Then, per backend, two hostile files of one line
// under the semicolon layout, which the run refuses: 10 MB of box before
// nine valid fields, and 10 MB of one character without a separator (every
// field the whole line); it prints the peak memory of each run over the
// file's size.
//
//   zorva-bench-importacao [--lines N] [--backend sqlite|postgres|both] [--repeat N] [--pin]
//
// PostgreSQL runs when ZORVA_PG_HOST is set (scripts/pg-cluster.sh sets it).

#include "AcompanhamentoImportacao.h"
#include "ApoioBench.h"
#include "ImportacaoArquivo.h"
#include "LayoutImportacao.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "TestDatabase.h"

#include <GeradorAmostras.h>

#include <data/Database.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::testsupport::TestDatabase;

namespace {

// When each phase of the run began, to show where the time goes.
class Fases : public AcompanhamentoImportacao
{
public:
    QElapsedTimer relogio;
    QList<QPair<QString, qint64>> inicios;

    void status(const QString &texto) override { inicios.append({texto, relogio.nsecsElapsed()}); }
    void progresso(int, int) override {}
    void erro(const QString &) override {}

    // Milliseconds from the start of the phase whose text begins with inicio
    // to the start of the next phase.
    double duracaoMs(const QString &inicio) const
    {
        for (qsizetype i = 0; i + 1 < inicios.size(); ++i) {
            if (inicios.at(i).first.startsWith(inicio))
                return (inicios.at(i + 1).second - inicios.at(i).second) / 1e6;
        }
        return 0;
    }
};

// One round on a fresh database: the import, then the floor writing the
// same rows.
struct Rodada
{
    bool ok = false;
    int itens = 0;
    double msImportacao = 0;
    double msPiso = 0;
    double msFases[4] = {}; // read and decode, structure, content, store
    long picoKb = 0;
};

Rodada rodada(const QString &caminho)
{
    Rodada m;
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    zorva::bench::fixarSessao(host.db());
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    zorva::bench::executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                                     "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));

    // The full run: read, check structure and content, store.
    Fases fases;
    ImportacaoArquivo importacao(db, &fases);
    const zorva::bench::MedidaMemoria memoria;
    QElapsedTimer relogio;
    relogio.start();
    fases.relogio.start();
    const ResultadoImportacao r = importacao.importarArquivo({1, 1, 101}, caminho, 0);
    m.msImportacao = relogio.nsecsElapsed() / 1e6;
    m.picoKb = memoria.acimaKb();
    if (!r.concluida()) {
        std::printf("import failed: %s\n", qPrintable(r.mensagem));
        return m;
    }
    m.itens = r.itens;
    // The file is read and decoded before the first phase is shown.
    m.msFases[0] = fases.inicios.isEmpty() ? 0 : fases.inicios.first().second / 1e6;
    m.msFases[1] = fases.duracaoMs(QStringLiteral("Verificando integridade da estrutura"));
    m.msFases[2] = fases.duracaoMs(QStringLiteral("Verificando integridade do conte"));
    m.msFases[3] = fases.duracaoMs(QStringLiteral("Importando"));

    // The rows the import stored, written again at the driver's speed.
    const QString arquivo = QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
    const QString item = QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM");
    m.msPiso = zorva::bench::pisoMs(host.db(),
                                    {{arquivo, QStringLiteral("SELECT * FROM ") + arquivo},
                                     {item, QStringLiteral("SELECT * FROM ") + item}},
                                    {QStringLiteral("DELETE FROM ") + item, QStringLiteral("DELETE FROM ") + arquivo});
    m.ok = true;
    return m;
}

// The best of a few rounds of each side (the machine's other work only ever
// adds time); memory as the first round found it.
bool medir(const char *backend, const QString &caminho, qint64 bytesArquivo, int repeticoes)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    Rodada melhor;
    for (int i = 0; i < repeticoes; ++i) {
        const Rodada m = rodada(caminho);
        if (!m.ok)
            return false;
        if (i == 0) {
            melhor = m;
            continue;
        }
        if (m.msImportacao < melhor.msImportacao) {
            melhor.msImportacao = m.msImportacao;
            std::copy(std::begin(m.msFases), std::end(m.msFases), std::begin(melhor.msFases));
        }
        melhor.msPiso = std::min(melhor.msPiso, m.msPiso);
    }
    zorva::bench::imprimir(backend, "import", melhor.itens, melhor.msImportacao, melhor.msPiso, melhor.picoKb,
                           bytesArquivo,
                           QStringLiteral("(read %1, structure %2, content %3, store %4 ms)")
                               .arg(melhor.msFases[0], 0, 'f', 1)
                               .arg(melhor.msFases[1], 0, 'f', 1)
                               .arg(melhor.msFases[2], 0, 'f', 1)
                               .arg(melhor.msFases[3], 0, 'f', 1));
    return true;
}

// A 10 MB single-line semicolon file, refused, and the peak memory of the
// run that refused it.
bool medirLinhaLonga(const char *backend, const char *nome, const QString &caminho, qint64 bytesArquivo)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    zorva::bench::executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                                     "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));
    ImportacaoArquivo importacao(db);
    const zorva::bench::MedidaMemoria memoria;
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoImportacao r = importacao.importarArquivo({1, 1, 101}, caminho, LayoutImportacao::CSV);
    const double ms = relogio.nsecsElapsed() / 1e6;
    const long picoKb = memoria.acimaKb();
    std::printf("%-8s 10 MB CSV, %-22s %s in %7.1f ms, peak +%ld KB / file %lld KB = %4.2f (target: at most 3)\n",
                backend, nome, r.concluida() ? "stored" : "refused", ms, picoKb, bytesArquivo / 1024,
                picoKb / (bytesArquivo / 1024.0));
    std::fflush(stdout);
    return !r.concluida();
}

// One line: a box of 10 MB, then the other nine fields of a valid line.
QString gravarLinhaLonga(QTemporaryDir &pasta, qint64 *tamanho)
{
    zorva::samplegen::GeradorAmostras::Opcoes opcoes;
    opcoes.layout = LayoutImportacao::CSV;
    const QString valida = zorva::samplegen::GeradorAmostras::linhaValida(opcoes, 0);
    const QByteArray linha = QByteArray(10 * 1024 * 1024, '7') + valida.mid(valida.indexOf(u';')).toLatin1() + "\r\n";
    const QString caminho = pasta.filePath(QStringLiteral("linha-longa.csv"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(linha) != linha.size())
        return {};
    *tamanho = linha.size();
    return caminho;
}

// One line of 10 MB of one character, without a separator.
QString gravarLinhaSemSeparador(QTemporaryDir &pasta, qint64 *tamanho)
{
    const QByteArray linha = QByteArray(10 * 1024 * 1024, '7') + "\r\n";
    const QString caminho = pasta.filePath(QStringLiteral("um-caractere.csv"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(linha) != linha.size())
        return {};
    *tamanho = linha.size();
    return caminho;
}

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption linesOption(QStringLiteral("lines"),
                                         QStringLiteral("Lines of the one file (500, 5,000 and 50,000)."),
                                         QStringLiteral("n"));
    const QCommandLineOption backendOption(QStringLiteral("backend"),
                                           QStringLiteral("sqlite, postgres or both (both)."), QStringLiteral("name"),
                                           QStringLiteral("both"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"),
                                          QStringLiteral("Rounds of each side; the best counts (3)."),
                                          QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption pinOption(QStringLiteral("pin"), QStringLiteral("Pin client and server to one CPU."));
    parser.addOptions({linesOption, backendOption, repeatOption, pinOption});
    zorva::tools::processArguments(parser, app);
    const int linhas = parser.isSet(linesOption) ? zorva::tools::positiveNumber(parser, linesOption) : 0;
    const QString backends = zorva::tools::choice(
        parser, backendOption, {QStringLiteral("sqlite"), QStringLiteral("postgres"), QStringLiteral("both")});
    const int repeticoes = zorva::tools::positiveNumber(parser, repeatOption);
    if (parser.isSet(pinOption))
        zorva::bench::fixarCpu();

    QTemporaryDir pasta;
    const auto arquivos = zorva::bench::arquivosCaixas(pasta, linhas);
    if (arquivos.isEmpty())
        return 2;
    qint64 tamanhoLonga = 0, tamanhoSemSeparador = 0;
    const QString linhaLonga = gravarLinhaLonga(pasta, &tamanhoLonga);
    const QString semSeparador = gravarLinhaSemSeparador(pasta, &tamanhoSemSeparador);
    if (linhaLonga.isEmpty() || semSeparador.isEmpty())
        return 2;
    std::printf("targets: import within 1.5 times the floor; peak within 1.5 times the file from 5,000 lines; "
                "10 MB CSV files within 3 times\n");
    return zorva::bench::porBackend(backends, [&](const char *backend) {
        for (const auto &[caminho, tamanho] : arquivos) {
            if (!medir(backend, caminho, tamanho, repeticoes))
                return false;
        }
        return medirLinhaLonga(backend, "box of 10 MB:", linhaLonga, tamanhoLonga)
            && medirLinhaLonga(backend, "no separator:", semSeparador, tamanhoSemSeparador);
    });
}
