#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace zorva::productimport {

// Supplier files without a byte-order mark are written in the Windows ANSI
// code page 1252. It equals Latin-1 except for 0x80-0x9F, which carry
// typographic characters; the five bytes Windows leaves undefined keep their
// C1 control code point, as the Windows converter does.
QString fromWindows1252(QByteArrayView bytes);
// The code point of one byte.
char16_t codePoint1252(unsigned char byte);

// The UTF-8 of one byte of code page 1252, for decoding a file a byte at a
// time without a look-up of its code point.
struct Utf8De1252
{
    char bytes[3];
    unsigned char tamanho; // 1 to 3
    bool controle;         // a control character (category Cc) other than TAB
};
extern const std::array<Utf8De1252, 256> kUtf8De1252;

// The reverse; characters that code page 1252 cannot hold become '?'.
QByteArray toWindows1252(QStringView text);

} // namespace zorva::productimport
