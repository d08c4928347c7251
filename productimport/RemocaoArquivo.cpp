#include "RemocaoArquivo.h"

#include "CabecalhoImportacao.h"
#include "ComandoBanco.h"
#include "DialogoOperacao.h"
#include "ErroOperacao.h"
#include "SituacaoImportacao.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>

namespace zorva::productimport {

namespace {

QString nomeArquivo(zorva::data::Database &db, qint64 idImportacaoProdutoArquivo)
{
    zorva::data::Query q(db);
    abrirConsulta(q,
                  {QStringLiteral("SELECT NOME_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"),
                   QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                  {{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idImportacaoProdutoArquivo}});
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace

RemocaoArquivo::RemocaoArquivo(DialogoOperacao &dialogo) : m_dialogo(dialogo) {}

QString RemocaoArquivo::textoEscolhaArquivo(qint64 idImportacaoProduto)
{
    return QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO \"Código\",        NOME_ARQUIVO \"Arquivo\"                    "
                          "FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO     WHERE ID_IMPORTACAO_PRODUTO = ")
        + QString::number(idImportacaoProduto);
}

RemocaoArquivo::Desfecho RemocaoArquivo::executar(qint64 idImportacaoProduto, qint64 idImportacaoProdutoArquivo,
                                                  const std::function<void(const QString &)> &aoConfirmar)
{
    if (!m_dialogo.confirma(QStringLiteral("Deseja remover o arquivo selecionado?")))
        return Desfecho::NaoConfirmado;
    zorva::data::Database &db = bancoDados();
    if (aoConfirmar)
        aoConfirmar(nomeArquivo(db, idImportacaoProdutoArquivo));
    try {
        emTransacao(db, [&] {
            if (!CabecalhoImportacao::ler(db, idImportacaoProduto, true).pendenteOuDivergente())
                throw Recusa(MensagemSituacaoNaoPermitida(OperacaoCabecalho::RemocaoArquivos));
            const ValoresComando arquivo{{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idImportacaoProdutoArquivo}};
            executarComando(db,
                            {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                            arquivo);
            executarComando(db,
                            {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                            arquivo);
        });
    } catch (const Recusa &recusa) {
        m_dialogo.aviso(recusa.mensagem());
        return Desfecho::Recusado;
    } catch (const zorva::data::SilentAbort &) {
        throw;
    } catch (const std::exception &erro) {
        m_dialogo.erro(QStringLiteral("Falha ao remover o arquivo selecionado. ") + mensagemDe(erro));
        return Desfecho::Falhou;
    }
    return Desfecho::Removido;
}

} // namespace zorva::productimport
