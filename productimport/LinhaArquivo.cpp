/*
 * Converts between positions, which fields and line lengths count, and bytes of UTF-8 text.
 * trecho() cuts ASCII lines by plain offsets and walks other lines from their start to find the
 * bytes. The walks advance by lead bytes alone, so they rely on well-formed UTF-8.
 */
#include "LinhaArquivo.h"

#include <QStringDecoder>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zorva::productimport {

QString textoDeUtf8(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

LinhaArquivo::LinhaArquivo(QByteArrayView utf8) : m_utf8(utf8), m_tamanho(contarPosicoes(utf8)) {}

QByteArrayView LinhaArquivo::trecho(qsizetype inicio, qsizetype n) const
{
    if (ascii())
        return meio(m_utf8, inicio, n);
    if (inicio >= m_tamanho || n <= 0)
        return {};
    // With a four-byte character at the start, trecho(0, 1) returns all four bytes and trecho(1,
    // 1) returns none.
    const qsizetype de = bytesDasPosicoes(m_utf8, inicio);
    return m_utf8.sliced(de, std::max(bytesDasPosicoes(m_utf8, inicio + n), de) - de);
}

qsizetype corridaAscii(QByteArrayView texto)
{
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= texto.size(); i += 16) {
        const int altos = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(texto.data() + i)));
        // Bit k of the mask stands for byte i + k, so the lowest set bit is the first non-ASCII
        // byte.
        if (altos != 0)
            return i + __builtin_ctz(static_cast<unsigned>(altos));
    }
#endif
    while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 0x80)
        ++i;
    return i;
}

qsizetype contarPosicoes(QByteArrayView utf8)
{
    qsizetype posicoes = 0;
    for (qsizetype i = 0; i < utf8.size();) {
        const qsizetype bytes = bytesDoCaractere(static_cast<unsigned char>(utf8[i]));
        posicoes += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return posicoes;
}

qsizetype bytesDasPosicoes(QByteArrayView utf8, qsizetype n)
{
    if (n <= 0)
        return 0;
    // ASCII first: one byte per position.
    qsizetype i = std::min(corridaAscii(utf8.first(std::min(n, utf8.size()))), n);
    for (qsizetype posicao = i; posicao < n && i < utf8.size();) {
        const qsizetype bytes = bytesDoCaractere(static_cast<unsigned char>(utf8[i]));
        posicao += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    // A sequence cut off at the end of the text would otherwise count bytes beyond it.
    return std::min(i, utf8.size());
}

} // namespace zorva::productimport
