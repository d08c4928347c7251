#pragma once

#include "ResultadoOperacao.h"

#include <QString>

namespace zorva::productimport {

class DialogoOperacao;

// What the detail window hands to the load-list generation besides the
// header's key: the item index of its layout box and the typed "Documento"
// and "Série".
struct DadosGeracao
{
    qint64 idImportacaoProduto = 0;
    int indiceLayout = 0; // 0 the system's own layout, 1 CSV, 2 218 positions, 3 251 positions, -1 none
    QString documento;
    QString serie;
};

// "Importar": turns the stored items of an import into a load list
// (ZORVA_VEN.ROMANEIO, reused after an undo) with one receiving-consistency
// row per item, links every item to its row and marks the import imported,
// all in one transaction. Works on "Data_Base".
//
// - Files of the system's own layout and of the 251-position layout carry
//   document and series per line; the other layouts take them from the
//   typed "Documento" and "Série", which must then be filled: otherwise
//   ErroOperacao is thrown before anything runs (for the error window).
// - The header is re-read and locked first; an import that is not pending or
//   divergent is refused with a message and left as it is.
// - Any failure after that rolls everything back, is shown in a message box
//   "Erro", and the import is then saved as divergent on its own, only while
//   it still holds the status the generation found (otherwise the user is
//   told that another user changed it); when that save fails, its exception
//   leaves this call.
class GeracaoConsistencia
{
public:
    explicit GeracaoConsistencia(DialogoOperacao &dialogo);

    // The import's items are taken inside the transaction, after the
    // header's lock; they take the keys of their receiving rows in the order
    // of their own keys. The rows and links are written set-based, by one
    // update and one insert from the items.
    ResultadoOperacao executar(const DadosGeracao &dados);

    // Whether a layout item takes document and series from the typed fields.
    static bool usaDocumentoDigitado(int indiceLayout);

private:
    DialogoOperacao &m_dialogo;
};

} // namespace zorva::productimport
