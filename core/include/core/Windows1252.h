#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace zorva::core {

// Single-byte files from Windows (supplier files, collection returns) are
// written in the ANSI code page 1252. It equals Latin-1 except for
// 0x80-0x9F, which carry typographic characters; the five bytes Windows
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 control code
// point, as the Windows converter does, so a reader finds them as control
// characters. The code points of bytes 0x80 to 0x9F:
inline constexpr std::array<char16_t, 32> kCodePoints80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point of one byte.
constexpr char16_t codePoint1252(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kCodePoints80a9F[byte - 0x80] : char16_t(byte);
}

// Whether a byte is one of the five the code page leaves undefined.
constexpr bool indefinido1252(unsigned char byte)
{
    const char16_t c = codePoint1252(byte);
    return c >= 0x80 && c <= 0x9F;
}

QString fromWindows1252(QByteArrayView bytes);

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

} // namespace zorva::core
