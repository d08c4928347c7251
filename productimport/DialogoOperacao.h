#pragma once

#include <QString>

namespace zorva::productimport {

// The user's side of the load-list operations: their message boxes and
// confirmations. The windows answer through the library's dialog service;
// tests answer by script and read the texts.
class DialogoOperacao
{
public:
    virtual ~DialogoOperacao() = default;

    // A message box titled "Erro" with the error icon and an OK button.
    virtual void erro(const QString &texto) = 0;
    // A warning with an OK button.
    virtual void aviso(const QString &texto) = 0;
    // A confirmation with Yes and No buttons; true for Yes.
    virtual bool confirma(const QString &texto) = 0;
};

} // namespace zorva::productimport
