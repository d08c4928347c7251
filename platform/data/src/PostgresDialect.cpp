/*
 * Supplies what is particular to PostgreSQL: SQL fragments for sequences, dates and numbers, the
 * quoting of names, and the mapping of column types to field types. fieldType() takes a column's
 * facts from Qt SQL and the bulk reader takes them from libpq; both pass them to typeOfColumn(),
 * so the two ways of reading share one set of rules.
 */
#include "data/Database.h"
#include "data/DataError.h"
#include "data/Dialect.h"
#include "data/Query.h"

#include "SqlText.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zorva::data {

namespace {

// PostgreSQL type oids the layer tells apart.
enum Oid {
    BoolOid = 16, ByteaOid = 17, CharOid = 18, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23,
    TextOid = 25, OidOid = 26, Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043,
    DateOid = 1082, TimeOid = 1083, TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700
};

} // namespace

QString PostgresDialect::nextValueStatement(const QString &sequence, QVariant *value) const
{
    *value = sequence;
    // The name travels as a bound value and the cast resolves it to a relation; a name that
    // matches none raises the error isMissingSequenceError() recognises.
    return QStringLiteral("SELECT nextval(CAST(? AS regclass))");
}

QString PostgresDialect::nextValuesStatement(const QString &sequence, qint64 count, QVariantList *values,
                                             bool *lastOnly) const
{
    // Another session may draw meanwhile: every value is read.
    *values = {sequence, count};
    *lastOnly = false;
    // generate_series gives one row per value wanted: a count of 3 draws three values, and a count
    // of 0 draws none.
    return QStringLiteral("SELECT nextval(CAST(? AS regclass)) FROM generate_series(CAST(1 AS bigint), CAST(? AS bigint)) ORDER BY 1");
}

bool PostgresDialect::isMissingSequenceError(const QString &nativeCode) const
{
    // undefined_table: the name given to regclass names no relation
    return nativeCode == QLatin1String("42P01");
}

QString PostgresDialect::serverDateExpression() const
{
    // Relies on a sysdate() function in the database, which PostgreSQL does not provide by itself.
    return QStringLiteral("date_trunc('day', sysdate())");
}

QString PostgresDialect::numberTextExpression(const QString &e) const
{
    // trim_scale drops trailing zeros after the decimal point: 1.500 reads 1.5 and 2.00 reads 2.
    return QStringLiteral("CAST(trim_scale(CAST(%1 AS NUMERIC)) AS TEXT)").arg(e);
}

QString PostgresDialect::dateTextExpression(const QString &e) const
{
    return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(e);
}

QString PostgresDialect::dayStartExpression(const QString &e) const
{
    // The inner cast drops the time of day, and the outer one makes it a timestamp again, at
    // midnight.
    return QStringLiteral("CAST(CAST(%1 AS DATE) AS TIMESTAMP)").arg(e);
}

QString PostgresDialect::quoteIdentifier(const QString &fieldName) const
{
    // Unquoted names are folded to lower case on this server; a field name
    // reported in upper case came from such a name.
    if (sqltext::isPlainIdentifier(fieldName) && fieldName == fieldName.toUpper())
        return Dialect::quoteIdentifier(fieldName.toLower());
    // Other names are passed on in their own case: CODIGO was turned into codigo above, while
    // Codigo stays as it is.
    return Dialect::quoteIdentifier(fieldName);
}

QStringList PostgresDialect::enableRoleStatements() const
{
    return {QStringLiteral("SET ROLE zorva_user")};
}

FieldType PostgresDialect::fieldType(const QSqlQuery &query, int column, int *size, int *scale) const
{
    *size = 0;
    *scale = -1;
    const QSqlField f = query.record().field(column);
    return typeOfColumn(unsigned(f.typeID()), f.length(), f.precision(), QMetaType::Type(f.metaType().id()), size, scale);
}

FieldType PostgresDialect::typeOfColumn(unsigned oid, int length, int precision, QMetaType::Type valueType, int *size,
                                        int *scale)
{
    *size = 0;
    *scale = -1;
    switch (oid) {
    case BoolOid:
        return FieldType::Boolean;
    case ByteaOid:
        return FieldType::Blob;
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return FieldType::Integer;
    case Float4Oid:
    case Float8Oid:
        return FieldType::Float;
    // NUMERIC(10,0) becomes Integer, since up to 18 digits fit in 64 bits. NUMERIC(20,0) stays Bcd
    // with scale 0, NUMERIC(12,2) is Bcd with scale 2, and an unconstrained one is Bcd with scale
    // -1.
    case NumericOid:
        // length() is the precision and precision() the scale of NUMERIC(p,s);
        // both -1 for an unconstrained NUMERIC.
        if (precision == 0 && length > 0 && length <= 18)
            return FieldType::Integer;
        *scale = length > 0 ? precision : -1;
        return FieldType::Bcd;
    case DateOid:
    case TimestampOid:
    case TimestampTzOid:
        return FieldType::DateTime;
    case TimeOid:
        return FieldType::Time;
    // A declared length becomes the field's size; without one the size is 0, as it is for the text
    // types below.
    case BpcharOid:
    case VarcharOid:
        *size = length > 0 ? length : 0;
        return FieldType::String;
    case TextOid:
    case CharOid:
    case NameOid:
        return FieldType::String;
    default:
        break;
    }
    // For an oid not listed above, the type of the driver's values decides. The bulk reader passes
    // QString here, so such a column becomes String.
    switch (valueType) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

QVariant PostgresDialect::toDriver(const QVariant &value) const
{
    // Dates go as plain text so that no time zone shifts them.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return sqltext::storedDateTimeText(value.toDateTime(), true);
    case QMetaType::QDate:
        return sqltext::storedDateText(value.toDate());
    default:
        return value;
    }
}

} // namespace zorva::data
