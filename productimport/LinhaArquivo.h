#pragma once

#include <QByteArrayView>
#include <QString>

#include <algorithm>

namespace zorva::productimport {

// A supplier file's text in UTF-8 as a QString, character for character:
// unlike QString::fromUtf8(), a byte-order mark at its start is kept (a
// file's text may begin with one, after the mark that chose its encoding).
QString textoDeUtf8(QByteArrayView utf8);

// One line of a supplier file as the layouts read it: its text in UTF-8
// (without the line's terminator), seen where the file's buffer holds it,
// and its length in positions.
//
// Positions are what fixed-width fields and line lengths count: one per
// character, whatever the file's encoding, and two for a character beyond
// U+FFFF (rare: a file with a byte-order mark), as a UTF-16 text counts it.
// A line of ASCII has as many bytes as positions, and its fields are cut by
// pointer arithmetic alone.
class LinhaArquivo
{
public:
    constexpr LinhaArquivo() = default;
    // A line whose length in positions is known (the file reader counts it
    // as it decodes).
    constexpr LinhaArquivo(QByteArrayView utf8, qsizetype tamanho) : m_utf8(utf8), m_tamanho(tamanho) {}
    // A line of UTF-8, its positions counted.
    explicit LinhaArquivo(QByteArrayView utf8);

    QByteArrayView utf8() const { return m_utf8; }
    qsizetype tamanho() const { return m_tamanho; }
    bool ascii() const { return m_utf8.size() == m_tamanho; }

    // The text of n positions from position inicio (from 0), shorter or
    // empty past the end of the line. A character of two positions belongs
    // to the part in which its first position lies.
    QByteArrayView trecho(qsizetype inicio, qsizetype n) const;

    QString toString() const { return textoDeUtf8(m_utf8); }

private:
    QByteArrayView m_utf8;
    qsizetype m_tamanho = 0;
};

// The bytes from de, at most n of them (none past the end): the part of a
// text that QStringView::mid() cuts from a UTF-16 one.
inline QByteArrayView meio(QByteArrayView texto, qsizetype de, qsizetype n)
{
    if (de >= texto.size() || n <= 0)
        return {};
    return texto.sliced(de, std::min(n, texto.size() - de));
}

// The bytes of the UTF-8 sequence a lead byte opens.
inline qsizetype bytesDoCaractere(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    return lead < 0xF0 ? 3 : 4;
}

// The number of ASCII bytes (below 0x80) a text begins with.
qsizetype corridaAscii(QByteArrayView texto);

// The positions (as LinhaArquivo counts them) of a UTF-8 text.
qsizetype contarPosicoes(QByteArrayView utf8);
// The number of bytes of the first n positions of a UTF-8 text (all of it
// when it is shorter); a character of two positions counts in when its
// first position is among the n.
qsizetype bytesDasPosicoes(QByteArrayView utf8, qsizetype n);

} // namespace zorva::productimport
