#pragma once

#include "DialogoOperacao.h"

namespace zorva::productimport {

// The import windows' answers to the load-list operations: the library's
// message boxes and confirmations, through its dialog service.
class DialogoJanela : public DialogoOperacao {
public:
    void erro(const QString &texto) override;
    void aviso(const QString &texto) override;
    bool confirma(const QString &texto) override;
};

} // namespace zorva::productimport
