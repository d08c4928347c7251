/*
 * Turns scaled integers and dates into the forms a bulk load needs, a double or ISO text. Both are
 * computed without general formatting, and recently written dates are kept in m_isoDates for
 * reuse.
 */
#include "data/BulkWriter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zorva::data {

double BulkWriter::decimalValue(qint64 units, int scale)
{
    // Powers of ten that a double holds exactly: the quotient of two exact
    // doubles is correctly rounded.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // 12345 with scale 2 gives 123.45. The clamp keeps the index inside the table.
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
        // A first character of 0 marks a slot not yet filled.
        if (known.julianDay == julianDay && known.text[0] != 0 && date.isValid()) {
            std::memcpy(text, known.text, sizeof known.text);
            return true;
        }
    }
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day); // all 0 for an invalid date
    if (year < 1 || year > 9999)
        return false;
    // Splits two digits: 2024 is written as 20, then 24.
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
    // The slots are reused in turn, so the oldest date is overwritten first.
    IsoDate &remembered = m_isoDates[m_nextIsoDate++ % std::size(m_isoDates)];
    remembered.julianDay = julianDay;
    std::memcpy(remembered.text, text, sizeof remembered.text);
    return true;
}

} // namespace zorva::data
