#pragma once

#include <QDateTime>
#include <QString>

namespace zorva::soap {

// An xsd:dateTime that keeps its fields as written: the fraction of a second
// digit for digit and the zone as it came (none, "Z" or an offset), so that
// a value read from an answer is written back unchanged.
class XsdDateTime
{
public:
    enum class Zone { None, Utc, Offset };

    XsdDateTime() = default;  // 0001-01-01T00:00:00
    static XsdDateTime parse(const QString &text);  // raises LexicalError
    static XsdDateTime fromQDateTime(const QDateTime &value);  // zone offset kept; local time as its offset

    QString text() const;
    QDateTime toQDateTime() const;  // Qt::LocalTime when the value has no zone

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    const QString &fraction() const { return m_fraction; }  // digits after the point, may be empty
    Zone zone() const { return m_zone; }
    int offsetMinutes() const { return m_offsetMinutes; }

    bool operator==(const XsdDateTime &other) const;
    bool operator!=(const XsdDateTime &other) const { return !(*this == other); }

private:
    int m_year = 1;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    QString m_fraction;
    Zone m_zone = Zone::None;
    int m_offsetMinutes = 0;
};

} // namespace zorva::soap
