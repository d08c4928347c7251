#pragma once

#include <QString>
#include <QVariant>

namespace zorva::report {

// The rows a detail band prints, one at a time. The data layer's datasets
// are adapted to it; the cursor is the source's own.
class RowSource
{
public:
    virtual ~RowSource();

    // Called before the report reads the rows and after it is done with them
    // (a dataset keeps its controls quiet and its place meanwhile).
    virtual void startReading() {}
    virtual void stopReading() {}

    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false when the last row was passed.
    virtual bool next() = 0;
    // The current row's value of a field (invalid when there is no such field).
    virtual QVariant value(const QString &field) const = 0;
    // The text printed for a field of the current row. The default writes
    // dates as dd/MM/yyyy, date-times with the time, numbers with a decimal
    // comma and no thousand separators.
    virtual QString displayText(const QString &field) const;
};

} // namespace zorva::report
