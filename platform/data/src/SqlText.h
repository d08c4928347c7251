#pragma once

#include <QString>
#include <QStringList>

namespace zorva::data::sqltext {

// A statement as it goes to the driver: comments removed, every :name
// replaced by '?', and the parameter name of each '?' in order. String
// literals, quoted identifiers and '::' casts are left alone, so both drivers
// see the same text.
struct Statement {
    QString text;
    QStringList placeholders; // one entry per '?', a name may repeat
    bool isBlank() const { return text.trimmed().isEmpty(); }
};

Statement parse(const QString &sql);
// The same with the placeholders numbered ($1, $2, ... in order) for a
// driver that takes them so.
Statement parseNumbered(const QString &sql);

// Distinct parameter names in the order of their first occurrence.
QStringList parameterNames(const QString &sql);

// Whether a result column name looks like an unquoted identifier
// (letters, digits, '_', '$', '#', not starting with a digit).
bool isPlainIdentifier(const QString &name);

// Result column names as the system expects them: a plain identifier in
// lower case (PostgreSQL folds unquoted names to lower case) is given in
// upper case, as the original database reported it.
QString fieldNameOf(const QString &columnName);

} // namespace zorva::data::sqltext

#include <QDateTime>

namespace zorva::data::sqltext {

// A date-time as the databases write it as text ("yyyy-MM-dd",
// "yyyy-MM-dd HH:mm:ss", ISO with 'T' and fractions); invalid when it is none.
QDateTime parseStoredDateTime(const QString &text);
// The same as a date and a time of day, false when the text is none: a
// date read this way costs no conversion through the local time zone.
bool parseStoredDateTime(const QString &text, QDate *date, QTime *time);

// The text a date-time is bound as: "yyyy-MM-dd HH:mm:ss", with ".zzz" when
// asked for; written digit by digit, as rows are bound a value at a time.
// Invalid values give what Qt's formatting gives them.
QString storedDateTimeText(const QDateTime &dateTime, bool milliseconds);
// "yyyy-MM-dd" of a date, "HH:mm:ss" of a time.
QString storedDateText(QDate date);
QString storedTimeText(QTime time);

} // namespace zorva::data::sqltext
