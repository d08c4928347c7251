#pragma once

#include <QString>

namespace zorva::core {

// An outside value as a message quotes it: whole up to kCaracteresCitados
// characters, otherwise its first kCaracteresCitados (a character is never
// cut in two) followed by "…". A field of a hostile file or a pasted text
// may be megabytes long; its message stays readable and small.
inline constexpr qsizetype kCaracteresCitados = 60;
inline constexpr QChar kReticencias = u'\u2026';

QString citar(QStringView valor);

} // namespace zorva::core
