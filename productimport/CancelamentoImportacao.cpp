/*
 * Runs the cancellation in a fixed order: confirm, lock and read the header, check its status,
 * update it, and delete its load list. A refusal travels as a Recusa exception, so that
 * emTransacao() rolls back before the warning appears and no row lock is held while the user reads
 * it. Other exceptions pass through executar() to the caller.
 */
#include "CancelamentoImportacao.h"

#include "ComandoBanco.h"
#include "DialogoOperacao.h"
#include "ErroOperacao.h"
#include "SituacaoImportacao.h"

#include <data/Database.h>

namespace zorva::productimport {

CancelamentoImportacao::CancelamentoImportacao(DialogoOperacao &dialogo) : m_dialogo(dialogo) {}

ResultadoOperacao CancelamentoImportacao::executar(qint64 idImportacaoProduto)
{
    ResultadoOperacao resultado;
    if (!m_dialogo.confirma(QStringLiteral("Deseja cancelar o registro selecionado?"))) {
        resultado.desfecho = ResultadoOperacao::Desfecho::NaoConfirmada;
        return resultado;
    }
    zorva::data::Database &db = bancoDados();
    try {
        emTransacao(db, [&] {
            const CabecalhoImportacao cabecalho = CabecalhoImportacao::ler(db, idImportacaoProduto, true);
            if (!cabecalho.pendenteOuDivergente())
                throw Recusa(MensagemSituacaoNaoPermitida(OperacaoCabecalho::Cancelamento));
            executarComando(db,
                            {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO"),
                             QStringLiteral("   SET STATUS = 'C', SEQUENCIAL_ROMANEIO = NULL"),
                             QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
                             QStringLiteral("   AND STATUS = :STATUS")},
                            {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto},
                             {QStringLiteral("STATUS"), cabecalho.status}});
            // The number comes from the header read before the UPDATE, which has just emptied the
            // column. If 57 was read, the header first lets go of 57 and then load list 57 is
            // deleted.
            if (cabecalho.sequencialRomaneio) {
                executarComando(db,
                                {QStringLiteral("DELETE FROM ZORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")},
                                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), *cabecalho.sequencialRomaneio}});
            }
        });
        resultado.desfecho = ResultadoOperacao::Desfecho::Concluida;
    } catch (const Recusa &recusa) {
        m_dialogo.aviso(recusa.mensagem());
        resultado.desfecho = ResultadoOperacao::Desfecho::Recusada;
    }
    // Reached after success and after a refusal, but not after a declined confirmation, which
    // returned before the database was used.
    resultado.releCabecalho(db, idImportacaoProduto, m_dialogo);
    return resultado;
}

} // namespace zorva::productimport
