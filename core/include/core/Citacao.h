#pragma once

#include <QString>

#include <optional>

namespace zorva::core {

// An outside value as a message quotes it: whole up to kCaracteresCitados
// characters, otherwise its first kCaracteresCitados (a character is never
// cut in two) followed by "…". A field of a hostile file or a pasted text
// may be megabytes long; its message stays readable and small.
inline constexpr qsizetype kCaracteresCitados = 60;
inline constexpr QChar kReticencias = u'\u2026';

QString citar(QStringView valor);

// A message never shows a control character (category Cc) raw: its quote
// (citarVisivel) shows it as the replacement mark, and the message ends
// naming the first by its code (avisoDeControle: ": contém um caractere de
// controle (código 26)", empty for a value without one).
std::optional<QChar> caractereDeControle(QStringView valor);
QString citarVisivel(QStringView valor);
QString avisoDeControle(QStringView valor);

} // namespace zorva::core
