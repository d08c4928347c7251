#pragma once

#include "ResultadoOperacao.h"

namespace zorva::productimport {

class DialogoOperacao;

// "Desfaz Importação": takes an imported import back to pending while no
// product reception uses its load list. In one transaction on "Data_Base":
// every item of the import loses its receiving-consistency row, the load
// list's receiving-consistency rows are deleted, and the header becomes P
// with DATA_IMPORTACAO and USUARIO_PROCESSAMENTO emptied. The load list and
// SEQUENCIAL_ROMANEIO stay for the next generation.
//
// A refusal or a failure is rolled back and shown in a message box "Erro";
// the result then carries the header as still stored (imported), which the
// window puts back into its row.
class DesfazImportacao
{
public:
    explicit DesfazImportacao(DialogoOperacao &dialogo);

    ResultadoOperacao executar(qint64 idImportacaoProduto);

private:
    DialogoOperacao &m_dialogo;
};

} // namespace zorva::productimport
