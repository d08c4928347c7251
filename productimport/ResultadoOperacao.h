#pragma once

#include "CabecalhoImportacao.h"

namespace zorva::data {
class Database;
} // namespace zorva::data

namespace zorva::productimport {

class DialogoOperacao;

// How a load-list operation ended, with the header as it is stored
// afterwards: the window puts it into its row
// (CabecalhoImportacao::aplicarNaLinha), after success and after failure
// alike, so that its row never shows what the database does not hold.
struct ResultadoOperacao
{
    enum class Desfecho {
        Concluida,     // done and committed
        NaoConfirmada, // the user answered No: nothing ran
        Recusada,      // refused by a guard, with its message: nothing changed
        Falhou         // failed with its message: rolled back
    };

    Desfecho desfecho = Desfecho::Falhou;
    CabecalhoImportacao cabecalho;
    // The header was read back after the operation; when that read failed,
    // the window keeps its row (which a later save cannot store over the
    // other's work, its update being conditional on what it read).
    bool cabecalhoLido = false;

    bool concluida() const { return desfecho == Desfecho::Concluida; }

    // Reads the stored header into `cabecalho` once the operation ended. A
    // failure of that read is told as such, never as a failure of the
    // operation, which has already committed or rolled back.
    void releCabecalho(zorva::data::Database &db, qint64 idImportacaoProduto, DialogoOperacao &dialogo);
};

} // namespace zorva::productimport
