#pragma once

#include <QString>

namespace zorva::productimport {

// One row of the inconsistency list: where a line of a supplier file breaks
// its layout and why. The offending text, and any text of the file the
// message repeats, is quoted by a readable prefix (citar()): a field of a
// hostile file may be megabytes long.
struct Inconsistencia
{
    QString arquivo;  // the file's name without its folder
    int linha = 0;    // from 1, the same in every pass
    QString posicao;  // "85 a 90", "1 a 206", a field label, or "Padrão"
    QString conteudo; // the offending text, usually trimmed, quoted; empty for length findings
    QString erro;     // the message

    friend bool operator==(const Inconsistencia &, const Inconsistencia &) = default;
};

} // namespace zorva::productimport
