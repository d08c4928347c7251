#pragma once

#include "ResultadoOperacao.h"

namespace zorva::productimport {

class DialogoOperacao;

// "Cancelar" of the import list: after the user's confirmation, a pending or
// divergent import becomes C, its SEQUENCIAL_ROMANEIO is emptied and its load
// list (ZORVA_VEN.ROMANEIO) deleted when it had one, in one transaction on
// "Data_Base". The status is read from the database (and locked) first: an
// import in another status is refused with a warning and left as it is.
//
// A database failure is rolled back and its exception leaves this call for
// the error window; nothing has changed then, so the window's row, which
// this class never touches, still matches the database. After success the
// window searches again.
class CancelamentoImportacao
{
public:
    explicit CancelamentoImportacao(DialogoOperacao &dialogo);

    ResultadoOperacao executar(qint64 idImportacaoProduto);

private:
    DialogoOperacao &m_dialogo;
};

} // namespace zorva::productimport
