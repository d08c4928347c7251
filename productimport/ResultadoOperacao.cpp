/*
 * Reads the stored header back after an operation has ended and picks the wording of a failed read
 * by whether that operation concluded.
 */
#include "ResultadoOperacao.h"

#include "DialogoOperacao.h"
#include "ErroOperacao.h"

#include <data/DataError.h>

namespace zorva::productimport {

void ResultadoOperacao::releCabecalho(zorva::data::Database &db, qint64 idImportacaoProduto, DialogoOperacao &dialogo)
{
    try {
        cabecalho = CabecalhoImportacao::ler(db, idImportacaoProduto);
        cabecalhoLido = true;
    } catch (const zorva::data::SilentAbort &) {
        // Rethrown ahead of the general handler, which would otherwise show it in a message box.
        throw;
    } catch (const std::exception &erro) {
        // Also clears a true left by an earlier successful call.
        cabecalhoLido = false;
        const QString inicio = concluida() ? QStringLiteral("A operação foi concluída, mas não foi possível reler a importação. Erro: ")
                                           : QStringLiteral("Não foi possível reler a importação. Erro: ");
        dialogo.erro(inicio + mensagemDe(erro));
    }
}

} // namespace zorva::productimport
