#pragma once

#include <QByteArray>
#include <QString>

namespace zorva::productimport {

// Supplier files without a byte-order mark are written in the Windows ANSI
// code page 1252. It equals Latin-1 except for 0x80-0x9F, which carry
// typographic characters; the five bytes Windows leaves undefined keep their
// C1 control code point, as the Windows converter does.
QString fromWindows1252(QByteArrayView bytes);
// The code point of one byte.
char16_t codePoint1252(unsigned char byte);

// The reverse; characters that code page 1252 cannot hold become '?'.
QByteArray toWindows1252(QStringView text);

} // namespace zorva::productimport
