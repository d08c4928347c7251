// Two users on one import at once: two sessions (processes of their own,
// each with its own connection; on SQLite two connections to the same
// files) run a pair of commands released together from a barrier. Whatever
// the order the database gives them, the import ends as one of the two
// sessions left it: one load list at most, no receiving row twice, no item
// linked outside an imported import, no file added to a cancelled one.
#include "TestDatabase.h"

#include "CabecalhoImportacao.h"

#include <GeradorAmostras.h>

#include <data/Database.h>
#include <data/Query.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::data::Query;
using zorva::samplegen::GeradorAmostras;
using zorva::testsupport::TestDatabase;

namespace {

// The start of a case: the stored import before the race.
enum class Inicio {
    Pendente,        // P, one file of three boxes
    PendenteDesfeita, // P after an undo: a load list without rows
    DoisArquivos,    // P, two files of three boxes each
    Importada        // I: load list, rows, items linked
};

struct Caso
{
    const char *nome;
    Inicio inicio;
    const char *comando1;
    const char *comando2;
    const char *finais; // the statuses the two may leave, in whichever order they run
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

// Every pair among generation, undo, cancel, file run, header save and file
// removal, each from a start where both commands are offered (or where one
// session's window still shows what the other is about to change).
const Caso kCasos[] = {
    {"GerarGerar", Inicio::Pendente, "gerar", "gerar", "I"},
    {"GerarDesfazer", Inicio::Pendente, "gerar", "desfazer", "IP"},
    {"GerarCancelar", Inicio::Pendente, "gerar", "cancelar", "IC"},
    {"GerarArquivo", Inicio::Pendente, "gerar", "arquivo", "I"},
    // A file with findings fails its run, which stores D only over P or D.
    {"GerarArquivoRuim", Inicio::Pendente, "gerar", "arquivoruim", "I"},
    {"GerarGravar", Inicio::Pendente, "gerar", "gravar", "I"},
    {"GerarRemover", Inicio::DoisArquivos, "gerar", "remover", "I"},
    {"DesfazerDesfazer", Inicio::Importada, "desfazer", "desfazer", "P"},
    {"DesfazerCancelar", Inicio::Importada, "desfazer", "cancelar", "PC"},
    {"DesfazerArquivo", Inicio::Importada, "desfazer", "arquivo", "P"},
    {"DesfazerGravar", Inicio::Importada, "desfazer", "gravar", "P"},
    {"DesfazerRemover", Inicio::Importada, "desfazer", "remover", "P"},
    {"CancelarCancelar", Inicio::PendenteDesfeita, "cancelar", "cancelar", "C"},
    {"CancelarArquivo", Inicio::Pendente, "cancelar", "arquivo", "C"},
    {"CancelarGravar", Inicio::PendenteDesfeita, "cancelar", "gravar", "C"},
    {"CancelarRemover", Inicio::DoisArquivos, "cancelar", "remover", "C"},
    {"ArquivoArquivo", Inicio::Pendente, "arquivo", "arquivo", "P"},
    {"ArquivoGravar", Inicio::Pendente, "arquivo", "gravar", "P"},
    {"ArquivoRemover", Inicio::DoisArquivos, "arquivo", "remover", "P"},
    {"GravarGravar", Inicio::Pendente, "gravar", "gravar", "P"},
    {"GravarRemover", Inicio::DoisArquivos, "gravar", "remover", "P"},
    {"RemoverRemover", Inicio::DoisArquivos, "remover", "remover", "P"},
};

// What one session printed.
struct Sessao
{
    QString desfecho;
    QStringList mensagens;
};

class CorridaImportacao : public ::testing::TestWithParam<Caso>
{
protected:
    TestDatabase host{TestDatabase::HostSchemaWithDemoData};
    Database db{QStringLiteral("Data_Base")};
    QTemporaryDir pasta;
    qint64 id = 0;
    qint64 primeiroArquivo = 0;
    qint64 proximaCaixa = 2000000001;

    void SetUp() override { db.attach(1); }

    // Values bind to the statement's '?' in order.
    void exec(QString sql, const QVariantList &valores = {})
    {
        for (int i = 0; sql.contains(u'?'); ++i)
            sql.replace(sql.indexOf(u'?'), 1, QStringLiteral(":P%1").arg(i));
        Query q(db);
        q.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.params()[i].setValue(valores.at(i));
        q.execSql();
    }

    qint64 contar(const QString &sql)
    {
        Query q(db);
        q.setSql(sql);
        if (sql.contains(QLatin1String(":ID")))
            q.paramByName(QStringLiteral("ID")).setAsInteger(id);
        q.open();
        return q.field(0).asInteger();
    }

    qint64 novoArquivo()
    {
        const qint64 arquivo = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"));
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO,"
                            " ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ARQUIVO) VALUES (?, ?, 'caixas.txt', 'linhas')"),
             {arquivo, id});
        for (int i = 0; i < 3; ++i) {
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM,"
                                " ID_IMPORTACAO_PRODUTO_ARQUIVO, CODIGO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA,"
                                " DATA_PRODUCAO, DATA_VALIDADE, QUANTIDADE, PESO_LIQUIDO, TARA_TOTAL, SERIE, NUMERO_DOCUMENTO)"
                                " VALUES (?, ?, '1001', 3001, ?, ?, ?, 1, 20.5, 0.7, 1, 555)"),
                 {db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM")), arquivo,
                  QString::number(proximaCaixa++), QDateTime(QDate(2026, 3, 1), QTime()),
                  QDateTime(QDate(2026, 6, 1), QTime())});
        }
        return arquivo;
    }

    void preparar(Inicio inicio)
    {
        id = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO"));
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO,"
                            " CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS) VALUES (?, ?, 'TESTE', 1, 101, '206', 'P')"),
             {id, QDateTime(QDate(2026, 3, 10), QTime(14, 30))});
        primeiroArquivo = novoArquivo();
        if (inicio == Inicio::DoisArquivos)
            novoArquivo();
        if (inicio == Inicio::PendenteDesfeita || inicio == Inicio::Importada) {
            ASSERT_TRUE(sessoes("gerar", "gerar", true).first.desfecho == QLatin1String("concluida"));
            if (inicio == Inicio::PendenteDesfeita) {
                ASSERT_TRUE(sessoes("desfazer", "desfazer", true).first.desfecho == QLatin1String("concluida"));
            }
        }
    }

    // A file of the standard layout with boxes no other file holds: valid,
    // or with a product no mapping knows.
    QString arquivoNovo(bool valido)
    {
        GeradorAmostras::Opcoes opcoes;
        opcoes.linhas = 3;
        opcoes.primeiraCaixa = 3000000001;
        if (!valido)
            opcoes.defeitos = {{GeradorAmostras::Defeito::ProdutoDesconhecido, 2}};
        const QString caminho = pasta.filePath(valido ? QStringLiteral("novo.txt") : QStringLiteral("ruim.txt"));
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(GeradorAmostras::arquivo(GeradorAmostras::linhas(opcoes), {}));
        return caminho;
    }

    QStringList argumentos(const QString &comando)
    {
        const bool ruim = comando == QLatin1String("arquivoruim");
        QStringList a{host.databaseName(), ruim ? QStringLiteral("arquivo") : comando, QString::number(id)};
        if (comando.startsWith(QLatin1String("arquivo")))
            a << arquivoNovo(!ruim);
        else if (comando == QLatin1String("remover"))
            a << QString::number(primeiroArquivo);
        return a;
    }

    // Two sessions released together (or, with `so`, only the first).
    std::pair<Sessao, Sessao> sessoes(const QString &comando1, const QString &comando2, bool so = false)
    {
        QProcess p[2];
        const QString comandos[2] = {comando1, comando2};
        const int n = so ? 1 : 2;
        for (int i = 0; i < n; ++i) {
            p[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p[i].start(QStringLiteral(ZORVA_SESSAO_IMPORTACAO), argumentos(comandos[i]));
        }
        // The barrier: both sessions are connected and hold their windows'
        // rows before either starts its command.
        for (int i = 0; i < n; ++i) {
            while (!p[i].canReadLine()) {
                if (!p[i].waitForReadyRead(30000)) {
                    ADD_FAILURE() << comandos[i].toStdString() << ": the session did not get ready";
                    return {};
                }
            }
            const QByteArray pronto = p[i].readLine().trimmed();
            EXPECT_EQ(pronto, QByteArray("PRONTO")) << comandos[i].toStdString();
        }
        // Released together: QProcess only sends what it was given while it
        // waits, so both are sent before waiting for either to finish.
        for (int i = 0; i < n; ++i)
            p[i].write("VAI\n");
        for (int i = 0; i < n; ++i)
            p[i].waitForBytesWritten(10000);
        Sessao s[2];
        for (int i = 0; i < n; ++i) {
            p[i].closeWriteChannel();
            EXPECT_TRUE(p[i].waitForFinished(60000)) << comandos[i].toStdString();
            // A session that crashed or stopped on its own error says nothing
            // about the race: it fails the case whatever it printed.
            EXPECT_EQ(p[i].exitStatus(), QProcess::NormalExit) << comandos[i].toStdString();
            EXPECT_EQ(p[i].exitCode(), 0) << comandos[i].toStdString();
            for (const QByteArray &linha : p[i].readAllStandardOutput().split('\n')) {
                const QString texto = QString::fromUtf8(linha);
                if (texto.startsWith(QLatin1String("DESFECHO ")))
                    s[i].desfecho = texto.mid(9);
                else if (!texto.isEmpty())
                    s[i].mensagens << texto;
            }
        }
        return {s[0], s[1]};
    }
};

TEST_P(CorridaImportacao, TheImportEndsAsOneOfTheTwoSessionsLeftIt)
{
    const Caso &caso = GetParam();
    preparar(caso.inicio);
    if (HasFatalFailure())
        return;
    const auto [s1, s2] = sessoes(QLatin1String(caso.comando1), QLatin1String(caso.comando2));

    // Each session either did its work or was refused with a message; no
    // session failed halfway (a lock error, a missing-sequence text).
    for (const Sessao *s : {&s1, &s2}) {
        if (s == &s2 && QLatin1String(caso.comando2) == QLatin1String("arquivoruim")) {
            EXPECT_EQ(s->desfecho, QStringLiteral("falhou")); // its findings
            continue;
        }
        EXPECT_TRUE(s->desfecho == QLatin1String("concluida") || s->desfecho == QLatin1String("recusada"))
            << s->desfecho.toStdString() << ": " << s->mensagens.join(u'|').toStdString();
        for (const QString &m : s->mensagens)
            EXPECT_FALSE(m.contains(QLatin1String("não existe!"))) << m.toStdString();
    }

    // Two removals of one file: one removes it, the other is told that
    // another user did (it removed nothing).
    if (QLatin1String(caso.comando1) == QLatin1String("remover") && QLatin1String(caso.comando2) == QLatin1String("remover")) {
        EXPECT_NE(s1.desfecho, s2.desfecho);
        const Sessao &segunda = s1.desfecho == QLatin1String("concluida") ? s2 : s1;
        EXPECT_EQ(segunda.mensagens, QStringList{QStringLiteral("MENSAGEM aviso ATENÇÃO! O arquivo selecionado já foi removido "
                                                                "por outro usuário. Por favor verifique.")});
    }

    const CabecalhoImportacao c = CabecalhoImportacao::ler(db, id);
    ASSERT_TRUE(c.encontrado);
    EXPECT_TRUE(QString::fromLatin1(caso.finais).contains(c.status)) << c.status.toStdString();

    const qint64 itens = contar(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I,"
                                               " ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"
                                               " WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                               " AND A.ID_IMPORTACAO_PRODUTO = :ID"));
    const qint64 ligados = contar(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I,"
                                                 " ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"
                                                 " WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                                 " AND A.ID_IMPORTACAO_PRODUTO = :ID"
                                                 " AND I.ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"));
    // Every receiving row belongs to an item of the import that links it:
    // none twice, none for a removed file.
    const qint64 linhas = contar(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO "));
    const qint64 caixasDistintas = contar(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT NUMERO_CAIXA FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                       ") X"));
    EXPECT_EQ(linhas, caixasDistintas);
    EXPECT_EQ(linhas, ligados);
    if (c.status == QLatin1String("I")) {
        EXPECT_EQ(ligados, itens);
        ASSERT_TRUE(c.sequencialRomaneio.has_value());
    } else {
        EXPECT_EQ(ligados, 0);
    }
    // One load list at most, the one the header names (none after a cancel).
    const qint64 romaneios = contar(QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.ROMANEIO "));
    if (c.status == QLatin1String("C")) {
        EXPECT_FALSE(c.sequencialRomaneio.has_value());
        EXPECT_EQ(romaneios, 0);
    } else {
        EXPECT_EQ(romaneios, c.sequencialRomaneio ? 1 : 0);
    }
    // A cancelled import took no file after its cancel: a file run that
    // stored its file did so first, and the cancel then still found P.
    const bool arquivoGravado = (QLatin1String(caso.comando1) == QLatin1String("arquivo") && s1.desfecho == QLatin1String("concluida"))
        || (QLatin1String(caso.comando2) == QLatin1String("arquivo") && s2.desfecho == QLatin1String("concluida"));
    const qint64 arquivos = contar(
        QStringLiteral("SELECT COUNT(*) FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO = :ID"));
    const qint64 arquivosAntes = caso.inicio == Inicio::DoisArquivos ? 2 : 1;
    const bool removido = (QLatin1String(caso.comando1) == QLatin1String("remover") && s1.desfecho == QLatin1String("concluida"))
        || (QLatin1String(caso.comando2) == QLatin1String("remover") && s2.desfecho == QLatin1String("concluida"));
    const int duasCopias = QLatin1String(caso.comando1) == QLatin1String("arquivo")
            && QLatin1String(caso.comando2) == QLatin1String("arquivo") && s1.desfecho == s2.desfecho
            && s1.desfecho == QLatin1String("concluida")
        ? 1
        : 0;
    EXPECT_EQ(arquivos, arquivosAntes + (arquivoGravado ? 1 : 0) + duasCopias - (removido ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Pares, CorridaImportacao, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

} // namespace
