// zorva-bench-romaneio: generates the load list of imports of 500, 5,000 and
// 50,000 boxes (generated files of 447-character lines with slaughter and
// pallet data, stored by the file import run) and, in the same run, writes
// the very receiving-consistency rows and item links the generation wrote
// straight through the driver in one transaction: the driver floor (SQLite:
// the C API's prepared insert bound by index; PostgreSQL: COPY FROM STDIN
// through libpq on a connection of its own; then on both one UPDATE ... FROM
// the staged links). For each backend and size it prints the generation's
// time, the floor, their ratio (against its target) and the peak memory of
// the generation over the file's size (the best of a few rounds).
//
//   zorva-bench-romaneio [--lines N] [--backend sqlite|postgres|both] [--repeat N] [--pin]
//
// PostgreSQL runs when ZORVA_PG_HOST is set (scripts/pg-cluster.sh sets it).

#include "AcompanhamentoImportacao.h"
#include "ApoioBench.h"
#include "DesfazImportacao.h"
#include "DialogoOperacao.h"
#include "GeracaoConsistencia.h"
#include "ImportacaoArquivo.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "TestDatabase.h"

#include <data/Database.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::testsupport::TestDatabase;

namespace {

// Nobody answers: every message is printed.
class DialogoImpresso : public DialogoOperacao, public AcompanhamentoImportacao
{
public:
    void erro(const QString &texto) override { std::printf("message: %s\n", qPrintable(texto)); }
    void aviso(const QString &texto) override { erro(texto); }
    bool confirma(const QString &) override { return true; }
    void status(const QString &) override {}
    void progresso(int, int) override {}
};

const QString kConsistencia = QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
const QString kItem = QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM");

// The floor: the rows and links the generation wrote, taken back and
// written again; the links staged and applied by one update.
double piso(const QSqlDatabase &db)
{
    const QString ligacoes = QStringLiteral("PISO_LIGACAO");
    return zorva::bench::pisoMs(
        db,
        {{kConsistencia, QStringLiteral("SELECT * FROM ") + kConsistencia},
         {ligacoes, QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ITEM AS ID_ITEM, ID_CONSISTENCIA_ITEM_RECEPCAO AS "
                                   "ID_CONSISTENCIA FROM ")
                        + kItem}},
        {QStringLiteral("UPDATE ") + kItem + QStringLiteral(" SET ID_CONSISTENCIA_ITEM_RECEPCAO = NULL"),
         QStringLiteral("DELETE FROM ") + kConsistencia,
         QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (ID_ITEM BIGINT, ID_CONSISTENCIA BIGINT)").arg(ligacoes),
         QStringLiteral("DELETE FROM ") + ligacoes},
        {QStringLiteral("UPDATE %1 AS IPI SET ID_CONSISTENCIA_ITEM_RECEPCAO = L.ID_CONSISTENCIA FROM %2 L"
                        " WHERE IPI.ID_IMPORTACAO_PRODUTO_ITEM = L.ID_ITEM")
             .arg(kItem, ligacoes)});
}

bool medir(const char *backend, const QString &caminho, qint64 bytesArquivo, int repeticoes)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    zorva::bench::fixarSessao(host.db());
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    zorva::bench::executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                                     "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));
    zorva::bench::executar(host.db(), QStringLiteral("SELECT pkg_zorva_set_empresa(1) FROM DUAL"));
    DialogoImpresso dialogo;
    const ResultadoImportacao importado = ImportacaoArquivo(db, &dialogo).importarArquivo({1, 1, 101}, caminho, 0);
    if (!importado.concluida()) {
        std::printf("%s: import failed: %s\n", backend, qPrintable(importado.mensagem));
        return false;
    }

    // Each side runs `repeticoes` times on the same import: after the
    // generation the floor writes the same rows in their place, and an undo
    // (not timed) takes them back. The best time of each counts, which keeps
    // other work on the machine out of the ratio; memory as the first
    // generation found it.
    double msGeracao = std::numeric_limits<double>::max();
    double msPiso = std::numeric_limits<double>::max();
    long picoKb = 0;
    for (int vez = 0; vez < repeticoes; ++vez) {
        const zorva::bench::MedidaMemoria memoria;
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoOperacao gerado = GeracaoConsistencia(dialogo).executar({1, 0, {}, {}});
        msGeracao = std::min(msGeracao, relogio.nsecsElapsed() / 1e6);
        if (vez == 0)
            picoKb = memoria.acimaKb();
        if (!gerado.concluida()) {
            std::printf("%s: generation failed\n", backend);
            return false;
        }
        msPiso = std::min(msPiso, piso(host.db()));
        if (DesfazImportacao(dialogo).executar(1).desfecho != ResultadoOperacao::Desfecho::Concluida)
            return false;
    }
    // The target holds from 5,000 boxes on; below that the generation's few
    // fixed statements weigh against a floor of a few milliseconds.
    zorva::bench::imprimir(backend, "load list", importado.itens, msGeracao, msPiso, picoKb, bytesArquivo,
                           QStringLiteral("(target: ratio <= 1.50)"));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption linesOption(QStringLiteral("lines"),
                                         QStringLiteral("Items of the one import (500, 5,000 and 50,000)."),
                                         QStringLiteral("n"));
    const QCommandLineOption backendOption(QStringLiteral("backend"),
                                           QStringLiteral("sqlite, postgres or both (both)."), QStringLiteral("name"),
                                           QStringLiteral("both"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"),
                                          QStringLiteral("Runs of each side; the best counts (5)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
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
    return zorva::bench::porBackend(backends, [&](const char *backend) {
        for (const auto &[caminho, tamanho] : arquivos) {
            if (!medir(backend, caminho, tamanho, repeticoes))
                return false;
        }
        return true;
    });
}
