/*
 * Converts between code page 1252 and UTF-16, and prepares the UTF-8 of each byte in advance. Both
 * directions share one 32-entry table: decoding indexes it by byte, encoding searches it for the
 * character. The 256-entry UTF-8 table is built from the same mapping, so the two ways of decoding
 * agree.
 */
#include "Windows1252.h"

#include <array>

namespace zorva::productimport {

namespace {

// Code points of bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t codePoint(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kHighTable[byte - 0x80] : char16_t(byte);
}

constexpr std::array<Utf8De1252, 256> tabelaUtf8()
{
    std::array<Utf8De1252, 256> tabela{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = codePoint(static_cast<unsigned char>(b));
        Utf8De1252 &u = tabela[std::size_t(b)];
        if (c < 0x80) {
            u.bytes[0] = char(c);
            u.tamanho = 1;
        } else if (c < 0x800) {
            u.bytes[0] = char(0xC0 | (c >> 6));
            u.bytes[1] = char(0x80 | (c & 0x3F));
            u.tamanho = 2;
        } else {
            // Byte 0x80 maps to 0x20AC, which becomes E2 82 AC.
            u.bytes[0] = char(0xE0 | (c >> 12));
            u.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            u.bytes[2] = char(0x80 | (c & 0x3F));
            u.tamanho = 3;
        }
        // Tests the code point, not the byte: 0x81 stays a control character, while 0x80 has
        // become 0x20AC and is not one.
        u.controle = (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
    }
    return tabela;
}

} // namespace

const std::array<Utf8De1252, 256> kUtf8De1252 = tabelaUtf8();

char16_t codePoint1252(unsigned char byte)
{
    return codePoint(byte);
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = QChar(codePoint1252(static_cast<unsigned char>(c)));
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // U+0080 to U+009F must go through the table: U+0081 is found at index 1 and returns to
        // byte 0x81, but U+0080 has no entry and becomes '?'. A surrogate pair gives two '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char encoded = '?';
        for (std::size_t i = 0; i < kHighTable.size(); ++i) {
            if (kHighTable[i] == u) {
                encoded = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(encoded);
    }
    return bytes;
}

} // namespace zorva::productimport
