/*
 * Turns numbers and dates into text under a format string, and typed text back into values.
 * Numbers are laid out from decimal strings, not doubles: formatDecimal() parses the text into
 * sign and digits and picks a section of the format, then formatSection() rounds and places the
 * digits. The two text parsers accept a strict form and raise DataError for anything else.
 * Separators and default date formats come from the single object behind formatSettings(), so a
 * change there affects later calls in both directions.
 */
#include "data/FormatFloat.h"

#include "data/DataError.h"

#include <QLocale>
#include <QRegularExpression>

namespace zorva::data {

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

QString decimalText(double value)
{
    // Gives the shortest digits that read back as the same double, without an exponent: 0.1 stays
    // 0.1 instead of its longer binary expansion.
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

namespace {

// A decimal number as sign and digit strings.
struct Decimal {
    bool negative = false;
    // The point lies between the two strings, so 0.05 is an empty integral part with fraction 05.
    QString integral;   // without leading zeros
    QString fraction;   // without trailing zeros

    bool isZero() const { return integral.isEmpty() && fraction.isEmpty(); }
};

// Drops leading zeros of the integral part and trailing zeros of the
// fraction; zero has no sign.
void trimZeros(Decimal &d)
{
    while (d.integral.startsWith(u'0'))
        d.integral.remove(0, 1);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    if (d.isZero())
        d.negative = false;
}

Decimal parseDecimal(const QString &text)
{
    Decimal d;
    QString s = text.trimmed();
    if (s.startsWith(u'-')) {
        d.negative = true;
        s.remove(0, 1);
    } else if (s.startsWith(u'+')) {
        s.remove(0, 1);
    }
    const qsizetype e = s.indexOf(u'e', 0, Qt::CaseInsensitive);
    int exponent = 0;
    if (e >= 0) {
        exponent = s.mid(e + 1).toInt();
        s.truncate(e);
    }
    qsizetype point = s.indexOf(u'.');
    QString digits = s;
    digits.remove(u'.');
    if (point < 0)
        point = s.size();
    // The exponent only moves the point over the digits, with zeros added where it leaves them.
    // 1.5e3 has digits 15 and point 1 + 3 = 4, giving 1500; 25e-4 has point 2 - 4 = -2, giving
    // 0025 behind the point.
    point += exponent;
    while (point < 0) {
        digits.prepend(u'0');
        ++point;
    }
    while (point > digits.size())
        digits.append(u'0');
    d.integral = digits.left(point);
    d.fraction = digits.mid(point);
    trimZeros(d);
    return d;
}

// Rounds half away from zero to `decimals` fraction digits.
void roundTo(Decimal &d, int decimals)
{
    if (d.fraction.size() <= decimals)
        return;
    const bool up = d.fraction.at(decimals) >= u'5';
    QString digits = d.integral + d.fraction.left(decimals);
    if (up) {
        // The carry runs left through the nines: 9.995 to two decimals works on 999, which becomes
        // 000 and then 1000.
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    // The fraction width is fixed, so a carried digit lengthens the integral part: 1000 splits
    // into 10 and 00.
    const qsizetype intLen = digits.size() - decimals;
    d.integral = digits.left(intLen);
    d.fraction = digits.mid(intLen);
    // Trimming again also clears the sign of a value rounded to zero, so -0.004 at two decimals
    // does not keep its minus.
    trimZeros(d);
}

// Splits at semicolons outside quotes. Quote marks stay in the sections because formatSection()
// interprets them, and an empty format still yields one section.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: in 1234567 a separator goes before positions 1 and 4, where 6 and
        // 3 digits remain.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

QString formatSection(const QString &section, Decimal d, bool writeSign)
{
    const FormatSettings &fs = formatSettings();
    QString prefix, suffix;
    int intZeros = 0, decZeros = 0, decHashes = 0;
    bool grouping = false, seenDigit = false, afterPoint = false;
    QChar quote;
    // Counts the placeholders and gathers the literal text around them. #,##0.00 gives one
    // integral zero, two decimal zeros and grouping; 1234.5 then becomes 1.234,50 with a point for
    // thousands and a comma for decimals.
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            suffix.clear(); // literals between digit placeholders are not kept
            if (afterPoint)
                (c == u'0' ? decZeros : decHashes)++;
            else if (c == u'0')
                ++intZeros;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            grouping = true;
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    // A section of literals alone prints just that text, without number or sign.
    if (!seenDigit)
        return prefix;
    roundTo(d, decZeros + decHashes);
    QString integral = d.integral;
    // Padding comes before grouping so that the added zeros are grouped too: 5 under 0,000 gives
    // 0005 and then 0.005 with a point as thousand separator.
    while (integral.size() < intZeros)
        integral.prepend(u'0');
    if (grouping)
        integral = groupThousands(integral, fs.thousandSeparator);
    QString fraction = d.fraction;
    while (fraction.size() < decZeros)
        fraction.append(u'0');
    QString number = integral;
    if (!fraction.isEmpty())
        number += fs.decimalSeparator + fraction;
    // The sign goes next to the digits, after the prefix literals.
    if (writeSign && d.negative)
        number.prepend(u'-');
    return prefix + number + suffix;
}

} // namespace

QString formatDecimal(const QString &format, const QString &text)
{
    Decimal d = parseDecimal(text);
    if (format.isEmpty()) {
        QString out = d.integral.isEmpty() ? QStringLiteral("0") : d.integral;
        if (!d.fraction.isEmpty())
            out += formatSettings().decimalSeparator + d.fraction;
        return d.negative ? QLatin1Char('-') + out : out;
    }
    const QStringList sections = splitSections(format);
    if (d.isZero() && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(sections.at(2), d, false);
    // The negative section supplies its own marking, so the sign is dropped: -5 under 0.00;(0.00)
    // prints (5,00) with a decimal comma. An empty second section falls through to the first,
    // which writes the minus.
    if (d.negative && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        d.negative = false;
        return formatSection(sections.at(1), d, false);
    }
    return formatSection(sections.at(0), d, true);
}

QString formatFloat(const QString &format, double value)
{
    return formatDecimal(format, decimalText(value));
}

QString formatDateTime(const QString &format, const QDateTime &value)
{
    const FormatSettings &fs = formatSettings();
    if (format.isEmpty()) {
        QString out = formatDateTime(fs.shortDateFormat, value);
        if (value.time() != QTime(0, 0))
            out += QLatin1Char(' ') + formatDateTime(fs.longTimeFormat, value);
        return out;
    }
    static const char *const monthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                             "jul", "ago", "set", "out", "nov", "dez"};
    static const char *const monthLong[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                            "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    // Tells whether a short m means minutes or the month. It is set by h and survives colons,
    // spaces and quoted text, so in hh:mm dd/mm the first mm is minutes and the second the month.
    bool lastWasHour = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < n && format.at(k).toLower() == c)
            ++k;
        return int(k - i);
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < n) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        int len = 1;
        if (lc == u'y') {
            len = run(lc);
            out += len <= 2 ? two(date.year() % 100) : QString::number(date.year());
        } else if (lc == u'm') {
            len = run(lc);
            if (lastWasHour && len <= 2)
                out += len == 2 ? two(time.minute()) : QString::number(time.minute());
            else if (len >= 4)
                out += QString::fromUtf8(monthLong[date.month() - 1]);
            else if (len == 3)
                out += QString::fromLatin1(monthShort[date.month() - 1]);
            else
                out += len == 2 ? two(date.month()) : QString::number(date.month());
        } else if (lc == u'd') {
            len = run(lc);
            out += len >= 2 ? two(date.day()) : QString::number(date.day());
        } else if (lc == u'h') {
            len = run(lc);
            out += len >= 2 ? two(time.hour()) : QString::number(time.hour());
        } else if (lc == u'n') {
            len = run(lc);
            out += len >= 2 ? two(time.minute()) : QString::number(time.minute());
        } else if (lc == u's') {
            len = run(lc);
            out += len >= 2 ? two(time.second()) : QString::number(time.second());
        } else if (lc == u'z') {
            len = run(lc);
            out += len >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                            : QString::number(time.msec());
        } else {
            out += c;
        }
        if (lc == u'h')
            lastWasHour = true;
        else if (lc != u':' && lc != u' ')
            lastWasHour = false;
        i += len;
    }
    return out;
}

double textToFloat(const QString &text)
{
    const FormatSettings &fs = formatSettings();
    const QString s = text.trimmed();
    // Thousand separators are not part of this form: with a comma for decimals, 1.234,5 raises
    // DataError.
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    QString normal = s;
    if (fs.decimalSeparator != u',')
        normal.replace(fs.decimalSeparator, u',');
    if (!shape.match(normal).hasMatch())
        throw DataError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    normal.replace(u',', u'.');
    return normal.toDouble();
}

QDateTime textToDateTime(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const auto m = shape.match(text.trimmed());
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Years of one or two digits get a century: 49 becomes 2049 and 50 becomes 1950; longer
        // ones are taken as written.
        if (m.captured(3).size() <= 2)
            year += year < 50 ? 2000 : 1900;
        const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
        // Missing parts capture empty text, which toInt() reads as 0, so a date alone means
        // midnight.
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // The pattern checks only the shape; a day such as 31/02 is rejected here and ends in the
        // error below.
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    throw DataError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

} // namespace zorva::data
