/*
 * Picks the SQL dialect for a Qt driver, builds savepoint and quoting text, and converts raw
 * driver values to the type a field declares. forDriver() hands out shared static objects, so
 * callers hold a reference and do not own it. The three savepoint builders pass their name through
 * checkedName() before joining it to the statement. fromDriver() turns null input, and values its
 * integer or date branch cannot represent, into a null QVariant.
 */
#include "data/Dialect.h"

#include "data/DataError.h"

#include "SqlText.h"

#include <QRegularExpression>

#include <cmath>

namespace zorva::data {

const Dialect &Dialect::forDriver(const QString &driverName)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    if (driverName == QLatin1String("QSQLITE"))
        return sqlite;
    if (driverName == QLatin1String("QPSQL"))
        return postgres;
    throw DataError(QStringLiteral("Driver de banco de dados não suportado: %1").arg(driverName));
}

namespace {

// The name is joined to the statement unquoted, so a name such as sp-1, which is not a plain
// identifier, raises DataError; sp_1 is returned unchanged.
QString checkedName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DataError(QStringLiteral("Nome de ponto de salvamento inválido: %1").arg(name));
    return name;
}

} // namespace

QString Dialect::savepointStatement(const QString &name) const
{
    return QStringLiteral("SAVEPOINT ") + checkedName(name);
}

QString Dialect::releaseSavepointStatement(const QString &name) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + checkedName(name);
}

QString Dialect::rollbackToSavepointStatement(const QString &name) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + checkedName(name);
}

QString Dialect::quoteIdentifier(const QString &fieldName) const
{
    QString name = fieldName;
    // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
    // "a""b".
    name.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + name + u'"';
}

QVariant Dialect::fromDriver(const QVariant &raw, FieldType type, int scale) const
{
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        return raw.toString();
    case FieldType::Integer:
        if (raw.typeId() == QMetaType::Double) {
            // A real kept where an integer is declared (SQLite stores what it
            // is given) reads rounded; beyond the 64-bit range it reads as
            // null, as a date the type cannot hold does.
            const double value = std::round(raw.toDouble());
            // Written as a negated range test so that NaN also gives null. The upper bound is
            // exclusive because 2^63 itself does not fit in qlonglong.
            if (!(value >= -0x1p63 && value < 0x1p63))
                return QVariant();
            return qlonglong(value);
        }
        return raw.toLongLong();
    case FieldType::Float:
        return raw.toDouble();
    case FieldType::Bcd:
        switch (raw.typeId()) {
        case QMetaType::Double:
            // A declared scale fixes the number of decimals, so 2.5 with scale 2 reads as 2.50; a
            // negative scale asks for the shortest digits that still give the same double.
            return scale >= 0 ? QString::number(raw.toDouble(), 'f', scale) : QString::number(raw.toDouble(), 'f', QLocale::FloatingPointShortest);
        case QMetaType::LongLong:
        case QMetaType::Int:
            return raw.toString();
        default:
            return raw.toString().trimmed();
        }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        // A date-time in local time only where one is asked for: making one
        // consults the time zone, which a column of dates need not.
        QDate date;
        // Midnight stands in when the driver gives a QDate, which keeps the validity test below
        // from rejecting it.
        QTime time(0, 0);
        if (raw.typeId() == QMetaType::QDateTime) {
            date = raw.toDateTime().date();
            time = raw.toDateTime().time();
        } else if (raw.typeId() == QMetaType::QDate) {
            date = raw.toDate();
        } else if (raw.typeId() == QMetaType::QTime) {
            return raw.toTime();
        } else if (!sqltext::parseStoredDateTime(raw.toString(), &date, &time)) {
            return QVariant();
        }
        if (!date.isValid() || !time.isValid())
            return QVariant();
        if (type == FieldType::Date)
            return date;
        if (type == FieldType::Time)
            return time;
        return QDateTime(date, time);
    }
    case FieldType::Boolean:
        return raw.toBool();
    case FieldType::Blob:
        return raw.toByteArray();
    }
    return raw;
}

} // namespace zorva::data
