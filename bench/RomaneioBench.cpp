// zorva-bench-romaneio: generates the load list of an import of 5,000 boxes
// (a generated file of 447-character lines with slaughter and pallet data,
// stored by the file import run) and, in the same run, writes the same
// receiving-consistency rows and item links with two bare prepared
// statements in one transaction; prints both times and their ratio for each
// backend.
//
//   zorva-bench-romaneio [--lines N] [--backend sqlite|postgres|both] [--repeat N]
//
// PostgreSQL runs when ZORVA_PG_HOST is set (scripts/pg-cluster.sh sets it).

#include "AcompanhamentoImportacao.h"
#include "DesfazImportacao.h"
#include "DialogoOperacao.h"
#include "GeracaoConsistencia.h"
#include "GeradorAmostras.h"
#include "ImportacaoArquivo.h"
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

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::data::Query;
using zorva::samplegen::GeradorAmostras;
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

void executar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

bool medir(const char *backend, const QString &caminho, int repeticoes)
{
    qputenv("ZORVA_TEST_BACKEND", backend);
    TestDatabase host(TestDatabase::HostSchemaWithDemoData);
    Database db(QStringLiteral("Data_Base"));
    db.attach(1);
    executar(host.db(), QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                                       "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS) VALUES (1, 1, 101, 'P')"));
    executar(host.db(), QStringLiteral("SELECT pkg_zorva_set_empresa(1) FROM DUAL"));
    DialogoImpresso dialogo;
    const ResultadoImportacao importado = ImportacaoArquivo(db, &dialogo).importarArquivo({1, 1, 101}, caminho, 0);
    if (!importado.concluida()) {
        std::printf("%s: import failed: %s\n", backend, qPrintable(importado.mensagem));
        return false;
    }

    // The detail window's item query, open before "Importar" is clicked
    // (timed on its own).
    QElapsedTimer relogio;
    relogio.start();
    Query itens(db);
    itens.setSql(QStringLiteral("SELECT IPI.*, IPA.NOME_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI,"
                                " ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                                " WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                " AND IPA.ID_IMPORTACAO_PRODUTO = 1"));
    itens.open();
    const qint64 nsItens = relogio.nsecsElapsed();

    // Each side runs `repeticoes` times on the same import (an undo, not
    // timed, takes the rows back in between); the best time of each counts,
    // which keeps other work on the machine out of the ratio.
    qint64 nsGeracao = std::numeric_limits<qint64>::max();
    qint64 nsBare = std::numeric_limits<qint64>::max();
    Query lidas(db);
    QStringList colunas;
    Query insercao(db);
    Query ligacao(db);
    int linhas = 0;
    for (int vez = 0; vez < repeticoes; ++vez) {
        // The generation, timed from the button's call to its result.
        relogio.restart();
        const ResultadoOperacao gerado = GeracaoConsistencia(dialogo).executar({1, 0, {}, {}});
        nsGeracao = std::min(nsGeracao, relogio.nsecsElapsed());
        if (!gerado.concluida()) {
            std::printf("%s: generation failed\n", backend);
            return false;
        }
        if (vez == 0) {
            // The rows it wrote, kept for the bare statements (not timed).
            lidas.setSql(QStringLiteral("SELECT C.*, I.ID_IMPORTACAO_PRODUTO_ITEM AS ITEM_LIGADO"
                                        "  FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO C, ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I"
                                        " WHERE I.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO"));
            lidas.open();
            linhas = lidas.recordCount();
            for (int c = 0; c < lidas.fieldCount() - 1; ++c)
                colunas << lidas.field(c).fieldName();
            insercao.setSql(QStringList{QStringLiteral("INSERT INTO ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (")
                                            + colunas.join(u',') + u')',
                                        QStringLiteral("VALUES (:") + colunas.join(QStringLiteral(", :")) + u')'});
            ligacao.setSql(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = :C"
                                          " WHERE ID_IMPORTACAO_PRODUTO_ITEM = :I"));
        }
        if (DesfazImportacao(dialogo).executar(1).desfecho != ResultadoOperacao::Desfecho::Concluida)
            return false;

        // The same rows and links, written bare under the same keys.
        const int campoItem = lidas.fieldCount() - 1;
        const int campoId = lidas.fieldByName(QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO")).index();
        relogio.restart();
        db.startTransaction();
        const zorva::data::Database::AllOrNothingScope tudoOuNada(db);
        for (int linha = 0; linha < linhas; ++linha) {
            for (int c = 0; c < colunas.size(); ++c)
                insercao.params()[c].setValue(lidas.valueAt(linha, c));
            insercao.execSql();
            ligacao.paramByName(QStringLiteral("C")).setValue(lidas.valueAt(linha, campoId));
            ligacao.paramByName(QStringLiteral("I")).setValue(lidas.valueAt(linha, campoItem));
            ligacao.execSql();
        }
        db.commit();
        nsBare = std::min(nsBare, relogio.nsecsElapsed());
        if (DesfazImportacao(dialogo).executar(1).desfecho != ResultadoOperacao::Desfecho::Concluida)
            return false;
    }

    std::printf("%-8s items %d  best of %d: generation %8.1f ms  bare insert+update %8.1f ms  ratio %.2f"
                "  (the window's item query beforehand: %.1f ms)\n",
                backend, linhas, repeticoes, nsGeracao / 1e6, nsBare / 1e6, double(nsGeracao) / double(nsBare), nsItens / 1e6);
    std::fflush(stdout);
    return linhas == importado.itens;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lines"), QStringLiteral("Items of the import (5000)."), QStringLiteral("n"),
                      QStringLiteral("5000")});
    parser.addOption({QStringLiteral("backend"), QStringLiteral("sqlite, postgres or both (both)."),
                      QStringLiteral("name"), QStringLiteral("both")});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("Runs of each side; the best counts (3)."),
                      QStringLiteral("n"), QStringLiteral("3")});
    parser.process(app);
    const int repeticoes = std::max(1, parser.value(QStringLiteral("repeat")).toInt());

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
            ok = medir("sqlite", caminho, repeticoes) && ok;
        if (backend != QLatin1String("sqlite")) {
            if (qEnvironmentVariableIsEmpty("ZORVA_PG_HOST"))
                std::printf("postgres skipped: ZORVA_PG_HOST is not set (source scripts/pg-cluster.sh)\n");
            else
                ok = medir("postgres", caminho, repeticoes) && ok;
        }
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
