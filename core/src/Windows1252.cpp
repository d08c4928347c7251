/*
 * Converts text between UTF-16 and the single bytes of Windows-1252, and builds a table with the
 * UTF-8 form of each of the 256 byte values. Decoding and the table both start from codePoint1252;
 * encoding goes the other way by searching kCodePoints80a9F.
 */
#include "core/Windows1252.h"

#include <array>

namespace zorva::core {

namespace {

constexpr std::array<Utf8De1252, 256> tabelaUtf8()
{
    std::array<Utf8De1252, 256> tabela{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = codePoint1252(static_cast<unsigned char>(b));
        Utf8De1252 &u = tabela[std::size_t(b)];
        if (c < 0x80) {
            u.bytes[0] = char(c);
            u.tamanho = 1;
        } else if (c < 0x800) {
            u.bytes[0] = char(0xC0 | (c >> 6));
            u.bytes[1] = char(0x80 | (c & 0x3F));
            u.tamanho = 2;
        } else {
            // The euro sign, byte 0x80 and code point U+20AC, takes this branch and becomes E2 82
            // AC.
            u.bytes[0] = char(0xE0 | (c >> 12));
            u.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            u.bytes[2] = char(0x80 | (c & 0x3F));
            u.tamanho = 3;
        }
        // Tab is the one character below 0x20 not marked as a control.
        u.controle = (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
    }
    return tabela;
}

} // namespace

const std::array<Utf8De1252, 256> kUtf8De1252 = tabelaUtf8();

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
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        // The question mark stays when no entry matches; a character beyond U+FFFF arrives as two
        // surrogates and so gives two of them.
        char encoded = '?';
        for (std::size_t i = 0; i < kCodePoints80a9F.size(); ++i) {
            if (kCodePoints80a9F[i] == u) {
                encoded = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(encoded);
    }
    return bytes;
}

} // namespace zorva::core
