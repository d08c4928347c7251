/*
 * Holds decimals as their text, so no digit is lost to binary floating point. Text input is
 * trimmed and checked against the lexical form, while integers and scaled integers are formatted
 * directly.
 */
#include "soap/XsdDecimal.h"

#include "soap/SoapError.h"

namespace zorva::soap {

bool XsdDecimal::isValid(const QString &text)
{
    // [+-]? (digits [. digits?] | . digits)
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int intDigits = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        ++i;
        ++intDigits;
    }
    int fracDigits = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            ++i;
            ++fracDigits;
        }
    }
    // At least one digit is needed on either side: "5." and ".5" pass, "." and "+" do not.
    // Exponents and inner spaces stop the scan early and fail.
    return i == n && intDigits + fracDigits > 0;
}

XsdDecimal::XsdDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!isValid(trimmed))
        throw LexicalError(QStringLiteral("\"%1\" is not a valid decimal").arg(text.left(64)));
    m_text = trimmed;
}

XsdDecimal::XsdDecimal(qint64 value)
    : m_text(QString::number(value))
{
}

XsdDecimal XsdDecimal::fromScaled(qint64 units, int scale)
{
    XsdDecimal result(units);
    if (scale <= 0)
        return result;
    const bool negative = units < 0;
    // Work on the unsigned magnitude so that the lowest qint64 formats too.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    // Padding to scale + 1 digits guarantees one digit before the point: -5 with scale 2 goes from
    // "005" to "0.05" and then "-0.05".
    QString digits = QString::number(magnitude).rightJustified(scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    result.m_text = negative ? QLatin1Char('-') + digits : digits;
    return result;
}

} // namespace zorva::soap
