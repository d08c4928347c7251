#include "data/BulkWriter.h"

#include "data/Dialect.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zorva::data {

void BulkWriter::addValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        // A value without a text binds as NULL, as below.
        QByteArray text = dateUtf8(value);
        if (text.isNull())
            addNull();
        else
            addUtf8(std::move(text));
        return;
    }
    const QVariant bound = m_dialect.toDriver(value);
    switch (bound.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        addInteger(bound.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addNumber(bound.toDouble());
        break;
    case QMetaType::Bool:
        addBoolean(bound.toBool());
        break;
    default:
        // A null or empty text binds as NULL, as a statement's parameter does.
        addText(bound.toString());
        break;
    }
}

double BulkWriter::decimalValue(qint64 units, int scale)
{
    // Powers of ten that a double holds exactly: the quotient of two exact
    // doubles is correctly rounded.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return double(units) / powers[std::clamp(scale, 0, 22)];
}

void BulkWriter::addDecimal(qint64 units, int scale)
{
    addNumber(decimalValue(units, scale));
}

bool BulkWriter::writeIsoDate(QDate date, char *text)
{
    const qint64 julianDay = date.toJulianDay();
    for (const IsoDate &known : m_isoDates) {
        if (known.julianDay == julianDay && known.text[0] != 0 && date.isValid()) {
            std::memcpy(text, known.text, sizeof known.text);
            return true;
        }
    }
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day); // all 0 for an invalid date
    if (year < 1 || year > 9999)
        return false;
    const auto two = [](char *at, int value) {
        at[0] = char('0' + value / 10);
        at[1] = char('0' + value % 10);
    };
    two(text, year / 100);
    two(text + 2, year % 100);
    text[4] = '-';
    two(text + 5, month);
    text[7] = '-';
    two(text + 8, day);
    IsoDate &remembered = m_isoDates[m_nextIsoDate++ % std::size(m_isoDates)];
    remembered.julianDay = julianDay;
    std::memcpy(remembered.text, text, sizeof remembered.text);
    return true;
}

QByteArray BulkWriter::dateUtf8(const QVariant &value)
{
    // Rows of a file mostly share a handful of dates: each one's text is
    // made once. The text depends on the type and on the date and time as
    // shown (not on the instant: two zones may show one instant apart).
    const bool dateTime = value.typeId() == QMetaType::QDateTime;
    const QDate date = dateTime ? value.toDateTime().date() : value.toDate();
    const QTime time = dateTime ? value.toDateTime().time() : QTime();
    for (const DateText &known : m_dates) {
        if (known.dateTime == dateTime && known.date == date && known.time == time)
            return known.text;
    }
    QByteArray text = m_dialect.toDriver(value).toString().toUtf8();
    if (m_dates.size() >= 16)
        m_dates.erase(m_dates.begin());
    m_dates.push_back({dateTime, date, time, text});
    return text;
}

} // namespace zorva::data
