/*
 * Trims, reads and formats the numbers, dates and quoted values of supplier lines. The trimming,
 * number and date rules are templates over the text view; the public UTF-16 and UTF-8 overloads
 * forward to them, and the codigo and paraTexto pairs hide the difference between the two
 * encodings. A number or date that breaks a rule gives nullopt, with no partial value.
 */
#include "Conversao.h"

#include "LinhaArquivo.h"

namespace zorva::productimport {

namespace {

// The character at i as a number (a UTF-8 byte of a non-ASCII character is
// above 0x7F, so it is never a digit, a sign or a blank).
unsigned codigo(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

// The cast keeps a byte such as 0xC3 at 195 where char is signed.
unsigned codigo(QByteArrayView text, qsizetype i)
{
    return static_cast<unsigned char>(text[i]);
}

// Returns a view into the caller's memory, which has to outlive it. A text of blanks only ends
// with begin == end and gives an empty view.
template<typename Texto>
Texto apararTexto(Texto text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && codigo(text, begin) <= 0x20)
        ++begin;
    while (end > begin && codigo(text, end - 1) <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

// Trims before it limits the length: with maxDigits 2, " 5" reads as 5, while an empty part, a
// sign or a third digit gives nullopt.
template<typename Texto>
std::optional<int> lerParteData(Texto text, int maxDigits)
{
    text = apararTexto(text);
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned c = codigo(text, i);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + int(c - '0');
    }
    return value;
}

// Does not trim, so a blank fails the digit test. "-12" gives -12; a sign alone gives nullopt.
template<typename Texto>
std::optional<qint64> lerInteiroTexto(Texto text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (codigo(text, i) == '+' || codigo(text, i) == '-')) {
        negative = codigo(text, i) == '-';
        ++i;
    }
    const qsizetype digits = text.size() - i;
    // Eighteen digits stay below the qint64 limit of about 9.22 × 10^18, so the loop needs no
    // overflow check.
    if (digits == 0 || digits > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const unsigned c = codigo(text, i);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + qint64(c - '0');
    }
    return negative ? -value : value;
}

template<typename Texto>
std::optional<QDate> lerDataTexto(Texto dia, Texto mes, Texto ano)
{
    const auto d = lerParteData(dia, 2);
    const auto m = lerParteData(mes, 2);
    const auto y = lerParteData(ano, 4);
    // The length is tested on the trimmed year: " 24" counts as two characters and is refused.
    if (!d || !m || !y || apararTexto(ano).size() < 3 || *y < 1)
        return std::nullopt;
    const QDate date(*y, *m, *d);
    // Catches parts that are numbers but form no calendar day, such as 31/02/2024.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString paraTexto(QStringView text)
{
    return text.toString();
}

QString paraTexto(QByteArrayView text)
{
    return textoDeUtf8(text);
}

// The parts of a ddmmyyyy text, by character.
template<typename Texto>
QString textoData(Texto dia, Texto mes, Texto ano)
{
    return paraTexto(dia) + u'/' + paraTexto(apararTexto(mes)) + u'/' + paraTexto(apararTexto(ano));
}

} // namespace

QStringView aparar(QStringView text)
{
    return apararTexto(text);
}

QByteArrayView aparar(QByteArrayView text)
{
    return apararTexto(text);
}

std::optional<qint64> lerInteiro(QStringView text)
{
    return lerInteiroTexto(text);
}

std::optional<qint64> lerInteiro(QByteArrayView text)
{
    return lerInteiroTexto(text);
}

std::optional<QDate> lerData(QStringView dia, QStringView mes, QStringView ano)
{
    return lerDataTexto(dia, mes, ano);
}

std::optional<QDate> lerData(QByteArrayView dia, QByteArrayView mes, QByteArrayView ano)
{
    return lerDataTexto(dia, mes, ano);
}

std::optional<QDate> lerDataDDMMAAAA(QStringView texto)
{
    // mid() stops at the end of the text, so a short text leaves empty parts, which lerParteData
    // refuses.
    return lerData(texto.mid(0, 2), texto.mid(2, 2), texto.mid(4, 4));
}

std::optional<QDate> lerDataDDMMAAAA(QByteArrayView texto)
{
    // By byte: a character beyond ASCII among the first eight is no digit
    // wherever it lies, so the answer is the one by character.
    return lerData(meio(texto, 0, 2), meio(texto, 2, 2), meio(texto, 4, 4));
}

QString textoDataDDMMAAAA(QStringView texto)
{
    return textoData(texto.mid(0, 2), texto.mid(2, 2), texto.mid(4, 4));
}

QString textoDataDDMMAAAA(QByteArrayView texto)
{
    // Cuts by character: two bytes may hold a single non-ASCII letter, and a cut by byte could
    // split one.
    const LinhaArquivo porCaractere(texto);
    return textoData(porCaractere.trecho(0, 2), porCaractere.trecho(2, 2), porCaractere.trecho(4, 4));
}

QString citar(QByteArrayView valorUtf8)
{
    // The limit counts characters, so it is turned into bytes before the cut.
    const qsizetype bytes = bytesDasPosicoes(valorUtf8, kCaracteresCitados);
    if (bytes == valorUtf8.size())
        return textoDeUtf8(valorUtf8);
    return textoDeUtf8(valorUtf8.first(bytes)) + core::kReticencias;
}

} // namespace zorva::productimport
