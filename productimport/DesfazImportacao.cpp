/*
 * Undoes an import in one transaction: the header is read again, the guards test its status and
 * its load list, and then desfazer() changes the rows. A guard refuses by throwing Recusa out of
 * the transaction's callback, before the first change. Refusals and failures become a message box
 * and an outcome, and the header is read back after success, refusal and failure alike.
 */
#include "DesfazImportacao.h"

#include "ComandoBanco.h"
#include "DialogoOperacao.h"
#include "ErroOperacao.h"
#include "SituacaoImportacao.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/FormatFloat.h>
#include <data/Query.h>

#include <optional>

namespace zorva::productimport {

using zorva::data::Database;
using zorva::data::Query;

namespace {

// "Não será possivel desfazer ... romaneio "K" ... produtos "R" - Data "D"."
QString romaneioEmUso(qint64 romaneio, const QString &recepcao, const QString &data)
{
    const QChar aspas = u'"';
    // QString::number groups no digits, so a load list number reads 1234567 and not 1.234.567.
    return QStringLiteral("Não será possivel desfazer a importação, pois o romaneio") + u' ' + aspas
        + QString::number(romaneio) + aspas + u' ' + QStringLiteral("já está sendo utilizado na recepção de produtos")
        + u' ' + aspas + recepcao + aspas + QStringLiteral(" - Data ") + aspas + data + aspas + u'.'
        + QStringLiteral("\r\n") + QStringLiteral(" Processo Cancelado!");
}

// The refusal while a product reception uses the load list, else nothing.
std::optional<QString> recepcaoDoRomaneio(Database &db, qint64 romaneio)
{
    Query q(db);
    abrirConsulta(q,
                  {QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO,              "),
                   QStringLiteral("       R.DATA_RECEPCAO                     "),
                   QStringLiteral("  FROM ZORVA_VEN.RECEPCAO_PRODUTO R        "),
                   QStringLiteral(" WHERE R.NUMERO_ROMANEIO = :NUMERO_ROMANEIO")},
                  {{QStringLiteral("NUMERO_ROMANEIO"), romaneio}});
    // No row means that no reception refers to the load list. With several, the message names the
    // row the query gives first, in no set order.
    if (q.isEmpty())
        return std::nullopt;
    const zorva::data::Field &data = q.fieldByName(QStringLiteral("DATA_RECEPCAO"));
    // A null date is caught before asDateTime() and leaves empty quotes in the message.
    return romaneioEmUso(romaneio, q.fieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).asString(),
                         data.isNull() ? QString() : zorva::data::formatDateTime(QString(), data.asDateTime()));
}

// The undo's statements and the header's return to pending.
void desfazer(Database &db, const CabecalhoImportacao &cabecalho)
{
    const QVariant id(cabecalho.idImportacaoProduto);
    // Without a load list this is a null value. In SQL a comparison with NULL matches no row, so
    // the DELETE below then removes nothing.
    const QVariant romaneio = cabecalho.sequencialRomaneio ? QVariant(*cabecalho.sequencialRomaneio) : QVariant();
    // The links are emptied first, so that no item of this import still points at a consistency
    // row when the DELETE runs. The subselect goes through the files because the items are tied to
    // their file, and the file to the import.
    executarComando(db,
                    {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM                                          "),
                     QStringLiteral("   SET ID_CONSISTENCIA_ITEM_RECEPCAO = NULL                                       "),
                     QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO     "),
                     QStringLiteral("   FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO                                      "),
                     QStringLiteral("  WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)                         ")},
                    {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), id}});
    executarComando(db,
                    {QStringLiteral("DELETE FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")},
                    {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    // The status is compared with the text the header gave, so the row changes only while it still
    // holds that status. SEQUENCIAL_ROMANEIO is left out of SET; romaneioDaImportacao then finds
    // it and creates no second load list.
    executarComando(db,
                    {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO"),
                     QStringLiteral("   SET STATUS = 'P', DATA_IMPORTACAO = NULL, USUARIO_PROCESSAMENTO = NULL"),
                     QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
                     QStringLiteral("   AND STATUS = :STATUS")},
                    {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), id}, {QStringLiteral("STATUS"), cabecalho.status}});
}

} // namespace

// Keeps only a reference, so the dialog has to outlive this object.
DesfazImportacao::DesfazImportacao(DialogoOperacao &dialogo) : m_dialogo(dialogo) {}

ResultadoOperacao DesfazImportacao::executar(qint64 idImportacaoProduto)
{
    Database &db = bancoDados();
    ResultadoOperacao resultado;
    // Declared outside the try so that the last handler can see how far the callback got.
    bool desfazendo = false;
    try {
        emTransacao(db, [&] {
            const CabecalhoImportacao cabecalho = CabecalhoImportacao::ler(db, idImportacaoProduto, true);
            // Only an import stored as imported is undone: a window may show
            // a status that another session has changed since.
            if (SituacaoDe(cabecalho.status) != situacao::Importado)
                throw Recusa(MensagemDesfazerSomenteImportado());
            // Receptions are looked up by load list number, so without one there is nothing to
            // check.
            if (cabecalho.sequencialRomaneio) {
                if (const auto recusa = recepcaoDoRomaneio(db, *cabecalho.sequencialRomaneio))
                    throw Recusa(*recusa);
            }
            desfazendo = true; // from here on, failures name the undo
            desfazer(db, cabecalho);
        });
        resultado.desfecho = ResultadoOperacao::Desfecho::Concluida;
    } catch (const Recusa &recusa) {
        // Recusa is a std::exception too: its handler has to stand before the general one, or a
        // refusal would end as Falhou.
        m_dialogo.erro(recusa.mensagem());
        resultado.desfecho = ResultadoOperacao::Desfecho::Recusada;
    } catch (const zorva::data::SilentAbort &) {
        // Leaves without a message box and without the reread below.
        throw;
    } catch (const std::exception &erro) {
        // A failure while reading the header or checking receptions keeps its plain text; only one
        // from desfazer() or the commit gets the prefix.
        m_dialogo.erro(desfazendo ? QStringLiteral("Falha ao desfazer importação dos produtos. Erro: ") + mensagemDe(erro)
                                  : mensagemDe(erro));
        resultado.desfecho = ResultadoOperacao::Desfecho::Falhou;
    }
    resultado.releCabecalho(db, idImportacaoProduto, m_dialogo);
    return resultado;
}

} // namespace zorva::productimport
