// One user's session on an import, as a process of its own, for the tests
// that race two sessions: it opens its own connection to the test database
// (ZORVA_TEST_BACKEND, as the tests), reads what its window would hold, says
// "PRONTO" and waits for a line on its input (the barrier), then runs one
// command and prints how it ended and what it showed.
//
//   productimport_sessao <database> <command> <import key> [<file path or file key>]
//
// Commands: gerar, desfazer, cancelar, arquivo (file run, standard layout),
// gravar (the list's header save of the row read before the barrier),
// remover (file removal).
#include "TestDatabase.h"

#include "CancelamentoImportacao.h"
#include "DesfazImportacao.h"
#include "DialogoOperacao.h"
#include "GeracaoConsistencia.h"
#include "ImportacaoArquivo.h"
#include "RemocaoArquivo.h"
#include "StatusDivergente.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <data/UpdateSql.h>
#include <hostdb/HostDatabase.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <iostream>
#include <string>

using namespace zorva::productimport;
namespace data = zorva::data;

namespace {

void diz(const QString &linha)
{
    std::printf("%s\n", linha.simplified().toUtf8().constData());
    std::fflush(stdout);
}

class DialogoSessao : public DialogoOperacao
{
public:
    void erro(const QString &texto) override { diz(QStringLiteral("MENSAGEM erro ") + texto); }
    void aviso(const QString &texto) override { diz(QStringLiteral("MENSAGEM aviso ") + texto); }
    bool confirma(const QString &) override { return true; }
};

QString nomeDesfecho(ResultadoOperacao::Desfecho d)
{
    switch (d) {
    case ResultadoOperacao::Desfecho::Concluida: return QStringLiteral("concluida");
    case ResultadoOperacao::Desfecho::NaoConfirmada: return QStringLiteral("nao-confirmada");
    case ResultadoOperacao::Desfecho::Recusada: return QStringLiteral("recusada");
    case ResultadoOperacao::Desfecho::Falhou: return QStringLiteral("falhou");
    }
    return {};
}

// The list window's update statement of the header row, from its stored
// definition.
QStringList sqlAlteracaoCabecalho()
{
    QFile arquivo(QStringLiteral(":/forms-data/TF_ImportacaoProduto.json"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw data::DataError(QStringLiteral("definição da janela de importação não encontrada"));
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll());
    QStringList sql;
    const std::function<void(const QJsonValue &)> procura = [&](const QJsonValue &v) {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            if (o.value(QStringLiteral("name")).toString() == QLatin1String("UPD_MainTable")) {
                for (const QJsonValue &linha : o.value(QStringLiteral("ModifySQL")).toArray())
                    sql << linha.toString();
                return;
            }
            for (const QJsonValue &filho : o)
                procura(filho);
        } else if (v.isArray()) {
            for (const QJsonValue &filho : v.toArray())
                procura(filho);
        }
    };
    procura(doc.object());
    if (sql.isEmpty())
        throw data::DataError(QStringLiteral("UPD_MainTable sem ModifySQL"));
    return sql;
}

int executar(const QStringList &args)
{
    const QString banco = args.at(1);
    const QString comando = args.at(2);
    const qint64 id = args.at(3).toLongLong();
    const QString extra = args.value(4);

    QSqlDatabase conexao = QSqlDatabase::addDatabase(
        zorva::testsupport::isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
        QStringLiteral("host-connection-1"));
    if (zorva::testsupport::isPostgres())
        zorva::testsupport::configurePostgres(conexao, banco);
    else
        conexao.setDatabaseName(banco);
    if (!conexao.open()) {
        diz(QStringLiteral("ERRO ") + conexao.lastError().text());
        return 2;
    }
    zorva::hostdb::prepareConnection(conexao);
    data::Database db(QStringLiteral("Data_Base"));
    db.attach(1);

    // What the session's window holds before the race: the header row as the
    // list read it, for a save.
    data::Query linha(db);
    data::UpdateSql atualizacao;
    if (comando == QLatin1String("gravar")) {
        atualizacao.setModifySql(sqlAlteracaoCabecalho());
        linha.setSql(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, DATA_IMPORTACAO, USUARIO_CRIACAO,"
                                    " USUARIO_PROCESSAMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_ROMANEIO,"
                                    " STATUS, LAYOUT FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID"));
        linha.paramByName(QStringLiteral("ID")).setAsInteger(id);
        linha.setCachedUpdates(true);
        linha.setUpdateObject(&atualizacao);
        linha.open();
    }

    diz(QStringLiteral("PRONTO"));
    std::string vai;
    std::getline(std::cin, vai);

    DialogoSessao dialogo;
    QString desfecho;
    try {
        if (comando == QLatin1String("gerar")) {
            desfecho = nomeDesfecho(GeracaoConsistencia(dialogo).executar({id, 0, {}, {}}).desfecho);
        } else if (comando == QLatin1String("desfazer")) {
            desfecho = nomeDesfecho(DesfazImportacao(dialogo).executar(id).desfecho);
        } else if (comando == QLatin1String("cancelar")) {
            desfecho = nomeDesfecho(CancelamentoImportacao(dialogo).executar(id).desfecho);
        } else if (comando == QLatin1String("remover")) {
            desfecho = RemocaoArquivo(dialogo).executar(id, extra.toLongLong()) == RemocaoArquivo::Desfecho::Removido
                ? QStringLiteral("concluida")
                : QStringLiteral("recusada");
        } else if (comando == QLatin1String("arquivo")) {
            ImportacaoArquivo importacao(db);
            const ResultadoImportacao r =
                importacao.importarArquivo({id, QVariant(1), QVariant(101)}, extra, 0);
            if (!r.mensagem.isEmpty())
                dialogo.erro(r.mensagem);
            // What the detail window does after a failed run.
            if (r.statusDivergente() && !gravarStatusDivergente(db, id, r.statusLido))
                dialogo.aviso(QStringLiteral("alterada por outro usuário"));
            desfecho = r.concluida() ? QStringLiteral("concluida")
                                     : (r.desfecho == ResultadoImportacao::Desfecho::Recusada ? QStringLiteral("recusada")
                                                                                              : QStringLiteral("falhou"));
        } else if (comando == QLatin1String("gravar")) {
            // The record editor's save of a change to the layout.
            db.startTransaction();
            try {
                linha.edit();
                linha.fieldByName(QStringLiteral("LAYOUT")).setValue(QStringLiteral("206"));
                linha.post();
                linha.applyUpdates();
                db.commit();
                desfecho = QStringLiteral("concluida");
            } catch (const data::StaleRecordError &e) {
                db.rollback();
                dialogo.erro(e.message());
                desfecho = QStringLiteral("recusada");
            }
        } else {
            diz(QStringLiteral("ERRO comando desconhecido"));
            return 2;
        }
    } catch (const data::DataError &e) {
        if (db.inTransaction())
            db.rollback();
        dialogo.erro(e.message());
        desfecho = QStringLiteral("falhou");
    } catch (const std::exception &e) {
        dialogo.erro(QString::fromUtf8(e.what()));
        desfecho = QStringLiteral("falhou");
    }
    diz(QStringLiteral("DESFECHO ") + desfecho);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: %s <banco> <comando> <importação> [<arquivo>]\n", argv[0]);
        return 2;
    }
    int codigo = 0;
    try {
        codigo = executar(args);
    } catch (const std::exception &e) {
        diz(QStringLiteral("ERRO ") + QString::fromUtf8(e.what()));
        codigo = 2;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("host-connection-1"));
    return codigo;
}
