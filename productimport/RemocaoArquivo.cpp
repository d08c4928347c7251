/*
 * Removes one stored file of an import together with the items read from it, after asking the
 * user. The file is looked up twice: once to word the question, and again inside the transaction,
 * because the answer may take any length of time and another session can act meanwhile. Refusals
 * inside the transaction travel as Recusa exceptions to the handlers at the end of executar(),
 * which show the message and translate the outcome into a Desfecho.
 */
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

// The stored file as the question names it; not found when another session
// removed it (or it is not the import's).
struct ArquivoArmazenado {
    bool encontrado = false;
    QString nome;
    QString descricao; // "csv.txt (código 12, incluído em 18/12/2026 14:30:05)"
};

// Filters by both keys, so a file ID belonging to another import counts as not found. In that case
// the returned value keeps its defaults, with encontrado false and empty texts.
ArquivoArmazenado lerArquivo(zorva::data::Database &db, qint64 idImportacaoProduto, qint64 idImportacaoProdutoArquivo)
{
    zorva::data::Query q(db);
    abrirConsulta(q,
                  {QStringLiteral("SELECT NOME_ARQUIVO, DATA_INCLUSAO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"),
                   QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                   QStringLiteral("   AND ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")},
                  {{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idImportacaoProdutoArquivo},
                   {QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto}});
    ArquivoArmazenado a;
    if (q.isEmpty())
        return a;
    a.encontrado = true;
    a.nome = q.field(0).asString();
    const QString quando = q.field(1).asString();
    // Without an inclusion date the third part is empty, and the text closes right after the code:
    // "csv.txt (código 12)".
    a.descricao = QStringLiteral("%1 (código %2%3)")
                      .arg(a.nome, QString::number(idImportacaoProdutoArquivo),
                           quando.isEmpty() ? QString() : QStringLiteral(", incluído em ") + quando);
    return a;
}

} // namespace

RemocaoArquivo::RemocaoArquivo(DialogoOperacao &dialogo) : m_dialogo(dialogo) {}

// The ID is joined into the text instead of being bound; as a qint64 it can only add digits and a
// sign. The quoted aliases are the column captions.
QString RemocaoArquivo::textoEscolhaArquivo(qint64 idImportacaoProduto)
{
    return QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO \"Código\",        NOME_ARQUIVO \"Arquivo\",        "
                          "DATA_INCLUSAO \"Incluído em\"                    "
                          "FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO     WHERE ID_IMPORTACAO_PRODUTO = ")
        + QString::number(idImportacaoProduto)
        + QStringLiteral(" ORDER BY ID_IMPORTACAO_PRODUTO_ARQUIVO");
}

RemocaoArquivo::Desfecho RemocaoArquivo::executar(qint64 idImportacaoProduto, qint64 idImportacaoProdutoArquivo,
                                                  const std::function<void(const QString &)> &aoConfirmar)
{
    zorva::data::Database &db = bancoDados();
    const ArquivoArmazenado escolhido = lerArquivo(db, idImportacaoProduto, idImportacaoProdutoArquivo);
    if (!escolhido.encontrado) {
        m_dialogo.aviso(MensagemArquivoRemovidoPorOutroUsuario());
        return Desfecho::JaRemovido;
    }
    if (!m_dialogo.confirma(QStringLiteral("Deseja remover o arquivo selecionado?") + QLatin1Char('\r') + escolhido.descricao))
        return Desfecho::NaoConfirmado;
    // The callback is optional. It runs after the user's yes but before the transaction, so it may
    // be called for a removal that is then refused or fails.
    if (aoConfirmar)
        aoConfirmar(escolhido.nome);
    // Both refusals below arrive as the same exception type; this flag, kept outside the lambda,
    // lets the handler tell a vanished file from a status that forbids removal.
    bool jaRemovido = false;
    try {
        emTransacao(db, [&] {
            // Status and existence are checked before the first DELETE, so a refusal leaves
            // nothing deleted.
            if (!CabecalhoImportacao::ler(db, idImportacaoProduto, true).pendenteOuDivergente())
                throw Recusa(MensagemSituacaoNaoPermitida(OperacaoCabecalho::RemocaoArquivos));
            // Another session that removed the file held the import's lock
            // until it committed: the file is gone by now.
            if (!lerArquivo(db, idImportacaoProduto, idImportacaoProdutoArquivo).encontrado) {
                jaRemovido = true;
                throw Recusa(MensagemArquivoRemovidoPorOutroUsuario());
            }
            const ValoresComando arquivo{{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idImportacaoProdutoArquivo}};
            // Items go first because they refer to the file by its ID; the opposite order would
            // leave them pointing at a missing row in between.
            executarComando(db,
                            {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                            arquivo);
            executarComando(db,
                            {QStringLiteral("DELETE FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO")},
                            arquivo);
        });
    } catch (const Recusa &recusa) {
        m_dialogo.aviso(recusa.mensagem());
        return jaRemovido ? Desfecho::JaRemovido : Desfecho::Recusado;
    } catch (const zorva::data::SilentAbort &) {
        // Caught ahead of the general handler so that it reaches the caller without an error
        // dialog.
        throw;
    } catch (const std::exception &erro) {
        m_dialogo.erro(QStringLiteral("Falha ao remover o arquivo selecionado. ") + mensagemDe(erro));
        return Desfecho::Falhou;
    }
    return Desfecho::Removido;
}

} // namespace zorva::productimport
