/*
 * Turns SQL with :name parameters into the text a driver takes, and converts dates and times to
 * and from the text form the databases keep. Both public parsers run the same single-pass scanner,
 * which copies the statement piece by piece and collects parameter names on the way; the list of
 * distinct names is built from its result. The date half reads the common fixed-width forms digit
 * by digit and leaves the rest to Qt's parsing, while the writers produce the same layout.
 */
#include "SqlText.h"

#include <cstdio>

#include <QRegularExpression>

namespace zorva::data::sqltext {

namespace {

// Letters of any script count here, so isPlainIdentifier has to add the ASCII limit itself.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

namespace {

// Each turn of the loop consumes a whole token or a single character, so a ':' inside a quote or
// comment is never taken for a parameter. With numbered set, "a = :id OR b = :id" gives "a = $1 OR
// b = $2" and the names id, id: a repeated name gets a new number and needs its value again.
Statement parseWith(const QString &sql, bool numbered)
{
    Statement st;
    QString &out = st.text;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // literal or quoted identifier; a doubled quote stays inside
            const qsizetype start = i++;
            // A quote that is not closed runs to the end of the text, and that rest is copied as
            // it stands.
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out += QStringView(sql).mid(start, i - start);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            // The space keeps the words on both sides apart; the newline itself is copied on the
            // next turn.
            out += u' ';
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment takes the rest of the statement with it.
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            out += QLatin1String("::"); // a cast
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql.at(i + 1))
                   && (i == 0 || sql.at(i - 1) != u':')) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            st.placeholders << sql.mid(i + 1, end - i - 1);
            if (numbered)
                out += u'$' + QString::number(st.placeholders.size());
            else
                out += u'?';
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return st;
}

} // namespace

Statement parse(const QString &sql)
{
    return parseWith(sql, false);
}

Statement parseNumbered(const QString &sql)
{
    return parseWith(sql, true);
}

QStringList parameterNames(const QString &sql)
{
    QStringList names;
    for (const QString &name : parse(sql).placeholders) {
        // Compared without case, so :Id and :ID are one parameter, listed as first written.
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.unicode() < 128 && isNameChar(c)))
            return false;
    }
    return true;
}

QString fieldNameOf(const QString &columnName)
{
    // A name such as "Total" or "sum(x)" fails one of the two tests and is returned unchanged.
    if (isPlainIdentifier(columnName) && columnName == columnName.toLower())
        return columnName.toUpper();
    return columnName;
}

} // namespace zorva::data::sqltext

namespace zorva::data::sqltext {

namespace {

// The number written by the digits of text from `from`, -1 when any is not
// a digit.
int digitsAt(const QString &text, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

bool parseStoredDateTime(const QString &text, QDate *date, QTime *time)
{
    const QString s = text.trimmed();
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        return false;
    // The form the backends store, "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss",
    // read digit by digit: tables of dates are read a value at a time.
    if (s.size() == 10 || (s.size() == 19 && s.at(13) == u':' && s.at(16) == u':')) {
        *date = QDate(digitsAt(s, 0, 4), digitsAt(s, 5, 2), digitsAt(s, 8, 2));
        *time = s.size() == 10 ? QTime(0, 0) : QTime(digitsAt(s, 11, 2), digitsAt(s, 14, 2), digitsAt(s, 17, 2));
        // A non-digit makes digitsAt give -1, and QDate accepts negative years, so the year needs
        // its own test; a month, day or time part of -1 is already invalid. A failure falls
        // through to the slower path below.
        if (digitsAt(s, 0, 4) > 0 && date->isValid() && time->isValid())
            return true;
    }
    *date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date->isValid())
        return false;
    if (s.size() == 10) {
        *time = QTime(0, 0);
        return true;
    }
    // The separator at position 10 is skipped unchecked. From "2024-03-05T07:08:09.123+02:00" the
    // steps below keep "07:08:09.123": the offset is cut off, not applied.
    QString rest = s.mid(11);
    static const QRegularExpression zoneMark(QStringLiteral("[Z+-]"));
    const qsizetype zone = rest.indexOf(zoneMark);
    if (zone >= 0)
        rest.truncate(zone);
    *time = QTime::fromString(rest, QStringLiteral("HH:mm:ss.zzz"));
    // A longer fraction, as in "07:08:09.123456", does not fit the pattern above and is read here
    // to whole seconds.
    if (!time->isValid())
        *time = QTime::fromString(rest.left(8), QStringLiteral("HH:mm:ss"));
    if (!time->isValid())
        *time = QTime::fromString(rest.left(5), QStringLiteral("HH:mm"));
    return time->isValid();
}

QDateTime parseStoredDateTime(const QString &text)
{
    QDate date;
    QTime time;
    if (!parseStoredDateTime(text, &date, &time))
        return {};
    return QDateTime(date, time);
}

QString storedDateText(QDate date)
{
    // Within these years the text is exactly ten characters, so it fits the buffer; other dates
    // are left to Qt.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return QString::fromLatin1(text);
}

QString storedTimeText(QTime time)
{
    if (!time.isValid())
        return time.toString(QStringLiteral("HH:mm:ss"));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text);
}

QString storedDateTimeText(const QDateTime &dateTime, bool milliseconds)
{
    if (!dateTime.isValid())
        return dateTime.toString(milliseconds ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text = storedDateText(dateTime.date()) + u' ' + storedTimeText(dateTime.time());
    if (milliseconds) {
        char fraction[8];
        // Padded to three digits, so 7 milliseconds become ".007".
        std::snprintf(fraction, sizeof fraction, ".%03d", dateTime.time().msec());
        text += QLatin1String(fraction);
    }
    return text;
}

} // namespace zorva::data::sqltext
