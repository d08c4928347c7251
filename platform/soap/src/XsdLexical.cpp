/*
 * Formats and parses the XML Schema lexical forms of integers, booleans, doubles and base64 data.
 * The integer parsers share parseInteger() and differ only in the range and type name they pass.
 * Parsing ignores surrounding white space and raises LexicalError for malformed or out-of-range
 * text, with quoted input cut to 64 characters.
 */
#include "soap/XsdLexical.h"

#include "soap/SoapError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zorva::soap::xsd {

namespace {

LexicalError invalid(const QString &text, const char *typeName)
{
    // Both values go through one arg() call, so a "%2" inside the input is not mistaken for a
    // placeholder.
    return LexicalError(QStringLiteral("\"%1\" is not a valid %2").arg(text.left(64), QLatin1String(typeName)));
}

} // namespace

QString formatInt(qint64 value)
{
    return QString::number(value);
}

QString formatUnsigned(quint64 value)
{
    return QString::number(value);
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    // Shortest text that reads back as the same double; "E" as XML Schema writes it.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

QString formatBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// Reads sign and magnitude separately and compares the magnitude with the limit for that sign. The
// range must include 0, as max is converted to unsigned.
qint64 parseInteger(const QString &text, qint64 min, qint64 max, const char *typeName)
{
    // Characters outside Latin-1 turn into a substitute that is no digit, so the check below
    // refuses them.
    const QByteArray latin = text.trimmed().toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    if (begin == end)
        throw invalid(text, typeName);
    for (const char *p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9')
            throw invalid(text, typeName);
    }
    // Magnitude as unsigned, so that the lowest value of a width reads too.
    quint64 magnitude = 0;
    const auto result = std::from_chars(begin, end, magnitude);
    // With only digits left, this fails just when the number exceeds 64 unsigned bits.
    if (result.ec != std::errc() || result.ptr != end)
        throw LexicalError(QStringLiteral("\"%1\" is out of range for %2").arg(text.left(64), QLatin1String(typeName)));
    // Adding 1 before negating avoids overflow for the lowest qint64: a min of -32768 gives 32767
    // + 1 = 32768. With a min of 0 the limit is 0, so "-0" is accepted and "-1" is not.
    const quint64 limit = negative ? (min < 0 ? quint64(-(min + 1)) + 1 : 0) : quint64(max);
    if (magnitude > limit)
        throw LexicalError(QStringLiteral("\"%1\" is out of range for %2").arg(text.left(64), QLatin1String(typeName)));
    // A magnitude of 2^63 does not fit qint64, so 1 is taken off before negating and again after.
    // Zero is handled apart because magnitude - 1 would wrap.
    if (negative)
        return magnitude == 0 ? 0 : -qint64(magnitude - 1) - 1;
    return qint64(magnitude);
}

qint32 parseInt(const QString &text)
{
    // The range check has already run, so the cast cannot cut off anything; the same holds for the
    // narrower types below.
    return qint32(parseInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int"));
}

qint64 parseLong(const QString &text)
{
    return parseInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "long");
}

qint16 parseShort(const QString &text)
{
    return qint16(parseInteger(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), "short"));
}

quint8 parseUnsignedByte(const QString &text)
{
    return quint8(parseInteger(text, 0, 255, "unsignedByte"));
}

// The comparison is case-sensitive: "TRUE" is refused.
bool parseBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    throw invalid(text, "boolean");
}

double parseDouble(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("INF") || t == QLatin1String("+INF"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-INF"))
        return -std::numeric_limits<double>::infinity();
    if (t == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    QByteArray latin = t.toLatin1();
    // from_chars accepts no leading '+', XML Schema does; it accepts "inf"
    // and hex forms, XML Schema does not: check the characters first.
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    if (latin.isEmpty())
        throw invalid(text, "double");
    bool digit = false;
    for (int i = 0; i < latin.size(); ++i) {
        const char c = latin.at(i);
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            throw invalid(text, "double");
    }
    // Refuses text made only of signs, points and exponent letters, such as "." or "e".
    if (!digit)
        throw invalid(text, "double");
    double value = 0;
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // The characters may be allowed but misplaced, as in "1e5-", where parsing stops before the
    // end. Range errors are let through here to get their own message below: "1e400" is
    // well-formed but too large.
    if (result.ptr != end || (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        throw invalid(text, "double");
    if (result.ec == std::errc::result_out_of_range)
        throw LexicalError(QStringLiteral("\"%1\" is out of range for double").arg(text.left(64)));
    return value;
}

QByteArray parseBase64(const QString &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // Checked before the cast to char, which would keep only the low byte and turn U+0141 into
        // a valid "A". The message carries a fixed text instead of the data.
        if (c.unicode() > 0x7f)
            throw invalid(QStringLiteral("(binary text)"), "base64Binary");
        compact.append(char(c.unicode()));
    }
    // White space is already gone, so line-wrapped data is counted correctly. Empty text passes
    // and yields an empty array.
    if (compact.size() % 4 != 0)
        throw LexicalError(QStringLiteral("base64Binary text has a length that is not a multiple of four"));
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw LexicalError(QStringLiteral("base64Binary text holds characters outside the base64 alphabet"));
    return std::move(*result);
}

} // namespace zorva::soap::xsd
