/*
 * Converts between XML Schema dateTime text, a value split into separate fields, and QDateTime.
 * parse() walks the trimmed text once with a small scanner and checks the ranges afterwards, while
 * text() writes the fields back. The fields keep what QDateTime cannot: a year 0, fractions finer
 * than milliseconds, a missing zone and the hour 24. The conversions to and from QDateTime adjust
 * for these differences.
 */
#include "soap/XsdDateTime.h"

#include "soap/SoapError.h"

#include <QTimeZone>

namespace zorva::soap {

namespace {

// A cursor over a string that it only refers to, so the string must outlive it. Failed reads may
// leave the position advanced; parse() gives up at that point.
class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The null character returned at the end matches none of the expected separators, so take()
    // needs no bounds check of its own.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    // Exactly n digits, or at least n when atLeast is set.
    bool digits(int n, int &value, bool atLeast = false)
    {
        int count = 0;
        value = 0;
        // isDigit() also accepts digits of other scripts, hence the ASCII limit. Without atLeast
        // the loop stops after n digits and leaves the rest for the next read.
        while (!atEnd() && peek().isDigit() && peek().unicode() < 128 && (atLeast || count < n)) {
            if (count == 9)
                return false;  // a tenth digit would not fit
            value = value * 10 + (peek().unicode() - '0');
            ++m_pos;
            ++count;
        }
        return atLeast ? count >= n : count == n;
    }
    QString digitRun()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek().unicode() >= '0' && peek().unicode() <= '9')
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

bool isLeap(int year)
{
    // XML Schema counts year 0 as 1 BCE, which is a leap year.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be known to lie in 1 to 12.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

} // namespace

XsdDateTime XsdDateTime::parse(const QString &input)
{
    const QString text = input.trimmed();
    const auto invalid = [&] {
        return LexicalError(QStringLiteral("\"%1\" is not a valid dateTime").arg(input.left(64)));
    };
    Scanner s(text);
    XsdDateTime v;
    const bool negative = s.take(QLatin1Char('-'));
    // The year may have more than four digits, the other fields exactly two. The sign was taken
    // before, because digits() reads none.
    if (!s.digits(4, v.m_year, true) || !s.take(QLatin1Char('-')) || !s.digits(2, v.m_month)
        || !s.take(QLatin1Char('-')) || !s.digits(2, v.m_day) || !s.take(QLatin1Char('T'))
        || !s.digits(2, v.m_hour) || !s.take(QLatin1Char(':')) || !s.digits(2, v.m_minute)
        || !s.take(QLatin1Char(':')) || !s.digits(2, v.m_second))
        throw invalid();
    if (negative)
        v.m_year = -v.m_year;
    if (s.take(QLatin1Char('.'))) {
        // Kept as text, so any number of digits and trailing zeros survive a round trip.
        v.m_fraction = s.digitRun();
        if (v.m_fraction.isEmpty())
            throw invalid();
    }
    if (s.take(QLatin1Char('Z'))) {
        v.m_zone = Zone::Utc;
    } else if (s.peek() == QLatin1Char('+') || s.peek() == QLatin1Char('-')) {
        const bool west = s.peek() == QLatin1Char('-');
        s.take(s.peek());
        int hh = 0;
        int mm = 0;
        // Offsets run up to 14:00 inclusive, so 14:01 is refused.
        if (!s.digits(2, hh) || !s.take(QLatin1Char(':')) || !s.digits(2, mm) || hh > 14 || mm > 59
            || (hh == 14 && mm != 0))
            throw invalid();
        v.m_zone = Zone::Offset;
        // The sign applies to hours and minutes together: "-05:30" gives -330.
        v.m_offsetMinutes = (west ? -1 : 1) * (hh * 60 + mm);
    }
    if (!s.atEnd())
        throw invalid();
    // The month is tested before daysInMonth() uses it. A second of 60 is refused, so leap seconds
    // do not pass.
    if (v.m_month < 1 || v.m_month > 12 || v.m_day < 1 || v.m_day > daysInMonth(v.m_year, v.m_month)
        || v.m_minute > 59 || v.m_second > 59)
        throw invalid();
    // 24:00:00 is allowed only exactly, as the end of a day.
    const bool endOfDay = v.m_hour == 24 && v.m_minute == 0 && v.m_second == 0
        && v.m_fraction.count(QLatin1Char('0')) == v.m_fraction.size();
    if (v.m_hour > 23 && !endOfDay)
        throw invalid();
    return v;
}

XsdDateTime XsdDateTime::fromQDateTime(const QDateTime &value)
{
    XsdDateTime v;
    const QDate d = value.date();
    const QTime t = value.time();
    // Shifts the years before Christ by one: Qt's -1 becomes 0, and -5 becomes -4.
    v.m_year = d.year() < 0 ? d.year() + 1 : d.year();  // Qt has no year 0
    v.m_month = d.month();
    v.m_day = d.day();
    v.m_hour = t.hour();
    v.m_minute = t.minute();
    v.m_second = t.second();
    // Padded to three digits, since 5 ms must read ".005" and not ".5".
    if (t.msec() != 0)
        v.m_fraction = QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    if (value.timeSpec() == Qt::UTC) {
        v.m_zone = Zone::Utc;
    } else {
        // Local times are stored with the offset in force at that moment, so the text names a
        // definite instant.
        v.m_zone = Zone::Offset;
        v.m_offsetMinutes = value.offsetFromUtc() / 60;
    }
    return v;
}

QString XsdDateTime::text() const
{
    QString result;
    // The sign is written apart from the padded magnitude, so year -44 reads "-0044" with all four
    // digits.
    if (m_year < 0)
        result += QLatin1Char('-');
    result += QStringLiteral("%1-%2-%3T%4:%5:%6")
                  .arg(qAbs(m_year), 4, 10, QLatin1Char('0'))
                  .arg(m_month, 2, 10, QLatin1Char('0'))
                  .arg(m_day, 2, 10, QLatin1Char('0'))
                  .arg(m_hour, 2, 10, QLatin1Char('0'))
                  .arg(m_minute, 2, 10, QLatin1Char('0'))
                  .arg(m_second, 2, 10, QLatin1Char('0'));
    if (!m_fraction.isEmpty())
        result += QLatin1Char('.') + m_fraction;
    if (m_zone == Zone::Utc) {
        result += QLatin1Char('Z');
    } else if (m_zone == Zone::Offset) {
        // The sign comes from the whole offset, as the hour part alone would lose it: -30 minutes
        // gives "-00:30".
        const int a = qAbs(m_offsetMinutes);
        result += QStringLiteral("%1%2:%3")
                      .arg(m_offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                      .arg(a / 60, 2, 10, QLatin1Char('0'))
                      .arg(a % 60, 2, 10, QLatin1Char('0'));
    }
    return result;
}

QDateTime XsdDateTime::toQDateTime() const
{
    const int year = m_year <= 0 ? m_year - 1 : m_year;
    // Cuts to milliseconds without rounding and pads short fractions: "1239" gives 123 and "5"
    // gives 500.
    const int msec = m_fraction.isEmpty() ? 0 : m_fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    QDate date(year, m_month, m_day);
    // QTime has no hour 24, so midnight is used here and a day is added at the end.
    QTime time(m_hour == 24 ? 0 : m_hour, m_minute, m_second, msec);
    QDateTime result;
    switch (m_zone) {
    case Zone::None: result = QDateTime(date, time, Qt::LocalTime); break;
    case Zone::Utc: result = QDateTime(date, time, Qt::UTC); break;
    case Zone::Offset: result = QDateTime(date, time, Qt::OffsetFromUTC, m_offsetMinutes * 60); break;
    }
    return m_hour == 24 ? result.addDays(1) : result;
}

// Compares the fields, not the instants: 12:00Z differs from 13:00+01:00, and the fraction "5"
// from "50".
bool XsdDateTime::operator==(const XsdDateTime &o) const
{
    return m_year == o.m_year && m_month == o.m_month && m_day == o.m_day && m_hour == o.m_hour
        && m_minute == o.m_minute && m_second == o.m_second && m_fraction == o.m_fraction && m_zone == o.m_zone
        && m_offsetMinutes == o.m_offsetMinutes;
}

} // namespace zorva::soap
