#pragma once

#include "CabecalhoImportacao.h"

namespace zorva::productimport {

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

    bool concluida() const { return desfecho == Desfecho::Concluida; }
};

} // namespace zorva::productimport
