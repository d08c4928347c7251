// zorva-bench-importacao: imports a generated 5,000-line file of
// 447-character lines (slaughter and pallet data) and, in the same run,
// inserts the same 5,000 item rows with one bare prepared statement in one
// transaction; prints both times and their ratio for each backend, and the
// memory the import needed against the file's size. Then, per backend, a
// hostile file: one semicolon-separated line of 10 MB (its box), which the
// run refuses; it prints the peak memory of that run (target: under 200 MB).
//
//   zorva-bench-importacao [--lines N] [--backend sqlite|postgres|both] [--repeat N]
//
// PostgreSQL runs when ZORVA_PG_HOST is set (scripts/pg-cluster.sh sets it).

#include "AcompanhamentoImportacao.h"
#include "ApoioBench.h"
#include "ConsultaImportacaoBanco.h"
#include "ImportacaoArquivo.h"
#include "ArquivoFornecedor.h"
#include "LayoutImportacao.h"
#include "TestDatabase.h"

#include <GeradorAmostras.h>

#include <data/Database.h>
#include <data/Query.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::data::Query;
using zorva::testsupport::TestDatabase;

namespace {

// Resident memory now, and the peak since the last reset, in kilobytes.
long campoStatusKb(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

long residenteKb()
{
    return campoStatusKb("VmRSS:");
}

// Starts measuring the peak from the memory resident now (the file's
// generation and earlier rounds do not count); false when the system does
// not allow it, and the peak is then the process's.
bool reiniciarPico()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

long picoKb()
{
    return campoStatusKb("VmHWM:");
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

// One round on a fresh database: the import, then the bare insert.
struct Rodada
{
    bool ok = false;
    int itens = 0;
    double msImportacao = 0;
    double msInsercao = 0;
    double msFases[3] = {}; // structure, content, store
    long residenteAntes = 0;
    long pico = 0;
};

Rodada rodada(const QString &caminho)
{
    Rodada m;
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    zorva::bench::executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                                     "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));

    // The full run: read, check structure and content, store.
    Fases fases;
    ImportacaoArquivo importacao(db, &fases);
    reiniciarPico();
    m.residenteAntes = residenteKb();
    QElapsedTimer relogio;
    relogio.start();
    fases.relogio.start();
    const ResultadoImportacao r = importacao.importarArquivo({1, 1, 101}, caminho, 0);
    m.msImportacao = relogio.nsecsElapsed() / 1e6;
    m.pico = picoKb();
    if (!r.concluida()) {
        std::printf("import failed: %s\n", qPrintable(r.mensagem));
        return m;
    }
    m.itens = r.itens;
    m.msFases[0] = fases.duracaoMs(QStringLiteral("Verificando integridade da estrutura"));
    m.msFases[1] = fases.duracaoMs(QStringLiteral("Verificando integridade do conte"));
    m.msFases[2] = fases.duracaoMs(QStringLiteral("Importando"));

    // The same item rows, mapped beforehand (not timed), inserted bare: one
    // prepared statement re-bound per row, keys counted locally, one
    // transaction without a savepoint per statement.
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
    {
        const Database::AllOrNothingScope tudoOuNada(db);
        for (const auto &colunas : linhas) {
            for (const auto &[nome, valor] : colunas)
                insercao.paramByName(nome).setValue(valor);
            insercao.execSql();
        }
        db.commit();
    }
    m.msInsercao = relogio.nsecsElapsed() / 1e6;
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
        melhor.msInsercao = std::min(melhor.msInsercao, m.msInsercao);
    }
    std::printf("%-8s lines %d  import %8.1f ms  bare insert %8.1f ms  ratio %.2f  "
                "memory: resident before %ld KB, peak %ld KB (+%ld KB), file %lld KB\n",
                backend, melhor.itens, melhor.msImportacao, melhor.msInsercao, melhor.msImportacao / melhor.msInsercao,
                melhor.residenteAntes, melhor.pico, melhor.pico - melhor.residenteAntes, bytesArquivo / 1024);
    std::printf("%-8s phases: structure %.1f ms, content %.1f ms, store %.1f ms\n", backend, melhor.msFases[0],
                melhor.msFases[1], melhor.msFases[2]);
    std::fflush(stdout);
    return true;
}

// The 10 MB single-line semicolon file: refused for its box, and the peak
// memory of the run that refused it.
bool medirLinhaLonga(const char *backend, const QString &caminho, qint64 bytesArquivo)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    zorva::bench::executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                                     "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));
    ImportacaoArquivo importacao(db);
    reiniciarPico();
    const long antes = residenteKb();
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoImportacao r = importacao.importarArquivo({1, 1, 101}, caminho, LayoutImportacao::CSV);
    const double ms = relogio.nsecsElapsed() / 1e6;
    const long pico = picoKb();
    std::printf("%-8s 10 MB single-line CSV: %s in %.1f ms, memory: resident before %ld KB, peak %ld KB (+%ld KB), "
                "file %lld KB (target: peak under 200 MB)\n",
                backend, r.concluida() ? "stored" : "refused", ms, antes, pico, pico - antes, bytesArquivo / 1024);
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
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Rounds of each side; the best counts (3)."),
                      QStringLiteral("n"), QStringLiteral("3")});
    parser.process(app);
    const int repeticoes = std::max(1, parser.value(QStringLiteral("repeat")).toInt());

    QTemporaryDir pasta;
    qint64 tamanho = 0;
    const QString caminho = zorva::bench::gravarArquivoCaixas(pasta, parser.value(QStringLiteral("lines")).toInt(), &tamanho);
    if (caminho.isEmpty())
        return 2;
    qint64 tamanhoLonga = 0;
    const QString linhaLonga = gravarLinhaLonga(pasta, &tamanhoLonga);
    if (linhaLonga.isEmpty())
        return 2;
    return zorva::bench::porBackend(parser.value(QStringLiteral("backend")), [&](const char *backend) {
        return medir(backend, caminho, tamanho, repeticoes) && medirLinhaLonga(backend, linhaLonga, tamanhoLonga);
    });
}
