// zorva-bench-importacao: imports a generated 5,000-line file of
// 447-character lines (slaughter and pallet data) and, in the same run,
// inserts the same 5,000 item rows with one bare prepared statement in one
// transaction; prints both times and their ratio for each backend, and the
// memory the import needed against the file's size.
//
//   zorva-bench-importacao [--lines N] [--backend sqlite|postgres|both]
//
// PostgreSQL runs when ZORVA_PG_HOST is set (scripts/pg-cluster.sh sets it).

#include "AcompanhamentoImportacao.h"
#include "ConsultaImportacaoBanco.h"
#include "GeradorAmostras.h"
#include "ImportacaoArquivo.h"
#include "ArquivoFornecedor.h"
#include "LayoutImportacao.h"
#include "TestDatabase.h"

#include <data/Database.h>
#include <data/Query.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::data::Query;
using zorva::samplegen::GeradorAmostras;
using zorva::testsupport::TestDatabase;

namespace {

// Resident memory now, and the process's peak so far, in kilobytes.
long residenteKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long picoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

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

void executar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

bool medir(const char *backend, const QString &caminho, qint64 bytesArquivo)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                       "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));

    // The full run: read, check structure and content, store.
    Fases fases;
    ImportacaoArquivo importacao(db, &fases);
    const long antes = residenteKb();
    QElapsedTimer relogio;
    relogio.start();
    fases.relogio.start();
    const ResultadoImportacao r = importacao.importarArquivo({1, 1, 101}, caminho, 0);
    const qint64 nsImportacao = relogio.nsecsElapsed();
    const long pico = picoKb();
    if (!r.concluida()) {
        std::printf("%s: import failed: %s\n", backend, qPrintable(r.mensagem));
        return false;
    }

    // The same item rows, mapped beforehand (not timed), inserted bare: one
    // prepared statement re-bound per row, keys counted locally, one
    // transaction.
    const auto arquivo = ArquivoFornecedor::ler(caminho);
    ConsultaImportacaoBanco consulta(db);
    const auto leiaute = LayoutImportacao::criar(0, consulta, {101, arquivo->nome(), {}, {}});
    QList<QList<ItemImportado::Coluna>> linhas;
    linhas.reserve(arquivo->quantidadeLinhas());
    for (int n = 1; n <= arquivo->quantidadeLinhas(); ++n)
        linhas.append(leiaute->mapear(arquivo->linhas().at(n - 1), n).item->colunas(1000000 + n, 999999));
    QStringList nomes;
    for (const auto &coluna : linhas.first())
        nomes.append(coluna.first);
    Query insercao(db);
    insercao.setSql(QStringList{QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (") + nomes.join(u',') + u')',
                                QStringLiteral("VALUES (:") + nomes.join(QStringLiteral(", :")) + u')'});
    relogio.restart();
    db.startTransaction();
    for (const auto &colunas : linhas) {
        for (const auto &[nome, valor] : colunas)
            insercao.paramByName(nome).setValue(valor);
        insercao.execSql();
    }
    db.commit();
    const qint64 nsInsercao = relogio.nsecsElapsed();

    const double msImportacao = nsImportacao / 1e6;
    const double msInsercao = nsInsercao / 1e6;
    std::printf("%-8s lines %d  import %8.1f ms  bare insert %8.1f ms  ratio %.2f  "
                "memory: resident before %ld KB, peak %ld KB (+%ld KB), file %lld KB\n",
                backend, r.itens, msImportacao, msInsercao, msImportacao / msInsercao, antes, pico, pico - antes,
                bytesArquivo / 1024);
    std::printf("%-8s phases: structure %.1f ms, content %.1f ms, store %.1f ms\n", backend,
                fases.duracaoMs(QStringLiteral("Verificando integridade da estrutura")),
                fases.duracaoMs(QStringLiteral("Verificando integridade do conte")),
                fases.duracaoMs(QStringLiteral("Importando")));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lines"), QStringLiteral("Lines of the file (5000)."), QStringLiteral("n"),
                      QStringLiteral("5000")});
    parser.addOption({QStringLiteral("backend"), QStringLiteral("sqlite, postgres or both (both)."),
                      QStringLiteral("name"), QStringLiteral("both")});
    parser.process(app);

    QTemporaryDir pasta;
    GeradorAmostras::Opcoes opcoes;
    opcoes.layout = 0;
    opcoes.linhas = parser.value(QStringLiteral("lines")).toInt();
    opcoes.abate = true;
    opcoes.pallet = true;
    const QByteArray bytes = GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {});
    const QString caminho = pasta.filePath(QStringLiteral("caixas-447.txt"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return 2;
    f.close();

    const QString backend = parser.value(QStringLiteral("backend"));
    bool ok = true;
    try {
        if (backend != QLatin1String("postgres"))
            ok = medir("sqlite", caminho, bytes.size()) && ok;
        if (backend != QLatin1String("sqlite")) {
            if (qEnvironmentVariableIsEmpty("ZORVA_PG_HOST"))
                std::printf("postgres skipped: ZORVA_PG_HOST is not set (source scripts/pg-cluster.sh)\n");
            else
                ok = medir("postgres", caminho, bytes.size()) && ok;
        }
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
