#pragma once

#include <QString>

namespace zorva::productimport {

// What an import run shows while it works: the detail window's status text
// and progress bar, and the message box of a failed run. Tests record it.
class AcompanhamentoImportacao
{
public:
    virtual ~AcompanhamentoImportacao() = default;

    // The phase text; empty clears it.
    virtual void status(const QString &texto) = 0;
    // The progress bar: 0 to maximo, advanced once per line in each pass.
    virtual void progresso(int valor, int maximo) = 0;
    // A failed run's message in a message box captioned "Erro" (error icon,
    // OK button). Two-line messages hold a carriage return between the lines.
    virtual void erro(const QString &mensagem) = 0;
};

} // namespace zorva::productimport
