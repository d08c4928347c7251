#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zorva::data {

// Many rows of one column list written into one table at the database
// driver's own speed, below Qt SQL, on the database's connection and inside
// its transaction (Database::bulkWriter() gives the backend's writer).
// Values are added column by column in the order of the column list, then
// endRow(); finish() ends the run. A row may be sent before finish(): a
// failure raises DataError with the database's message (the same text a
// statement through Qt SQL would give) from add, endRow() or finish(), and
// counts as a failed statement of the transaction (Database's statement
// rule). A writer destroyed without finish() abandons its rows not yet
// written; the caller then rolls the transaction back.
//
// Values are stored as the layer's statements store them: numbers as the
// double given, dates at midnight in the backend's own form, texts as
// UTF-8; a null text is NULL.
class BulkWriter {
public:
    virtual ~BulkWriter() = default;

    virtual void addNull() = 0;
    virtual void addInteger(qint64 value) = 0;
    virtual void addNumber(double value) = 0;
    // A number given exactly as units × 10^-scale (scale 0 to 22, units
    // below 2^53 either way: an exact decimal), stored as addNumber() stores
    // the quotient units / 10^scale. A backend that reads numbers as text
    // writes the decimal's digits where they denote that very double.
    virtual void addDecimal(qint64 units, int scale);
    // Text already in UTF-8 (the writer keeps it until the row is written
    // instead of copying it).
    virtual void addUtf8(QByteArray text) = 0;
    // Text in UTF-8 that the caller keeps where it is, unchanged, until the
    // row is written (endRow()): the backend reads it there, never copying
    // it beforehand. NULL when empty, as addText().
    virtual void addUtf8Text(QByteArrayView text) = 0;
    virtual void addDate(QDate date) = 0;
    virtual void endRow() = 0;
    virtual void finish() = 0;

    // A text as the layer's statements bind it: NULL when it is null or
    // empty, otherwise its UTF-8.
    void addText(const QString &text)
    {
        if (text.isEmpty())
            addNull();
        else
            addUtf8(text.toUtf8());
    }

    BulkWriter(const BulkWriter &) = delete;
    BulkWriter &operator=(const BulkWriter &) = delete;

protected:
    BulkWriter() = default;
    // The double addDecimal() stands for.
    static double decimalValue(qint64 units, int scale);
    // Writes the date as "yyyy-mm-dd" over the first ten characters of text
    // (the digits of a recent date remembered, any other's from one calendar
    // conversion); false, writing nothing, for an invalid date or a year
    // outside 1 to 9999, which the backends write their own way.
    bool writeIsoDate(QDate date, char *text);

private:
    // Digits of the dates written lately (rows of a file share a few).
    struct IsoDate
    {
        qint64 julianDay = 0;
        char text[10] = {};
    };
    IsoDate m_isoDates[4];
    unsigned m_nextIsoDate = 0;
};

} // namespace zorva::data
