#include "PostgresBulkReader.h"

#include "PostgresBulkWriter.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include "SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QTime>

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace zorva::data {

namespace {

// PostgreSQL type oids whose values are read other than as text.
enum Oid : unsigned {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26, Float4Oid = 700,
    Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082, TimeOid = 1083, TimestampOid = 1114,
    TimestampTzOid = 1184, NumericOid = 1700
};

// The type Qt SQL gives the values of a column of an oid the dialect does
// not tell apart by itself: text.
constexpr QMetaType::Type kOtherValues = QMetaType::QString;

// The length and precision Qt SQL reports for a column of the result.
void lengthAndPrecision(PGresult *result, int column, int *length, int *precision)
{
    *length = PQfsize(result, column);
    *precision = PQfmod(result, column);
    constexpr int header = 4; // the type modifier's offset
    switch (PQftype(result, column)) {
    case TimestampOid:
    case TimestampTzOid:
        *precision = 3;
        break;
    case NumericOid:
        if (*precision != -1) {
            *length = *precision >> 16;
            *precision = (*precision - header) & 0xffff;
        }
        break;
    default:
        if (*length == -1 && *precision >= header) {
            *length = *precision - header;
            *precision = -1;
        }
    }
}

// A value of the result in the form Qt SQL's driver gives it (a
// high-precision query: decimals as exact text); dates without a zone as
// their text, which the dialect reads as the date and time written.
QVariant valueOf(PGresult *result, int row, int column, unsigned oid)
{
    if (PQgetisnull(result, row, column))
        return QVariant(QMetaType::fromType<QString>());
    const char *text = PQgetvalue(result, row, column);
    const int size = PQgetlength(result, row, column);
    switch (oid) {
    case BoolOid:
        return text[0] == 't';
    case Int2Oid:
    case Int4Oid:
        return std::atoi(text);
    case Int8Oid:
    case OidOid:
        return QByteArray::fromRawData(text, size).toLongLong();
    case Float4Oid:
    case Float8Oid:
        return std::strtod(text, nullptr);
    case NumericOid:
        return QString::fromLatin1(text, size);
    case DateOid:
        return QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case TimeOid:
        return QTime::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case TimestampOid:
        return QString::fromLatin1(text, size);
    case TimestampTzOid:
        return QDateTime::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case ByteaOid: {
        size_t length = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, size);
    }
}

} // namespace

PostgresBulkReader::PostgresBulkReader(Database &db, const QString &sql, const QVariantList &values) : m_db(db)
{
    const QVariant handle = db.connection().driver()->handle();
    // Qt names the handle's type by the typedef or by the struct, by version.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw DataError(QStringLiteral("Conexão PostgreSQL indisponível"));
    m_conn = *static_cast<PGconn *const *>(handle.data());
    m_sql = sqltext::parseNumbered(sql).text.toUtf8();
    bind(values);
}

void PostgresBulkReader::bind(const QVariantList &values)
{
    m_values.clear();
    m_nulls.clear();
    const Dialect &dialect = m_db.dialect();
    for (const QVariant &value : values) {
        // As the layer's statements bind it: in the backend's own form; an
        // invalid or null value (a null text too) is NULL.
        const QVariant bound = value.isValid() && !value.isNull() ? dialect.toDriver(value) : QVariant();
        QByteArray text;
        switch (bound.typeId()) {
        case QMetaType::UnknownType:
            break;
        case QMetaType::Bool:
            text = bound.toBool() ? "true" : "false";
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            text = QByteArray::number(bound.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        default:
            text = bound.toString().toUtf8();
            break;
        }
        m_nulls.push_back(text.isNull());
        m_values.push_back(std::move(text));
    }
}

void PostgresBulkReader::bindUtf8Texts(std::span<const QByteArrayView> texts)
{
    m_values.clear();
    m_nulls.clear();
    for (const QByteArrayView text : texts) {
        m_nulls.push_back(text.isEmpty());
        m_values.push_back(text.toByteArray()); // ended by a NUL, as libpq reads it
    }
}

PostgresBulkReader::~PostgresBulkReader() = default;

void PostgresBulkReader::read(const std::function<void(QVector<QVariant> &&)> &row)
{
    // Results Qt SQL left unread would stand in the way of the statement.
    while (PGresult *pending = PQgetResult(m_conn))
        PQclear(pending);
    std::vector<const char *> values;
    for (size_t i = 0; i < m_values.size(); ++i)
        values.push_back(m_nulls[i] ? nullptr : m_values[i].constData());
    const bool guarded = m_db.beginStatement();
    // Row by row (single-row mode): the client never holds the whole result
    // besides the rows made of it.
    if (!PQsendQueryParams(m_conn, m_sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)
        || !PQsetSingleRowMode(m_conn))
        m_db.failStatement(guarded, postgresErrorOf(nullptr, m_conn));
    using Result = std::unique_ptr<PGresult, void (*)(PGresult *)>;
    m_columns.clear();
    std::vector<unsigned> oids;
    bool described = false;
    for (;;) {
        Result result(PQgetResult(m_conn), PQclear);
        if (!result)
            break;
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
            const DataError error = postgresErrorOf(result.get(), m_conn);
            while (PGresult *pending = PQgetResult(m_conn))
                PQclear(pending);
            m_db.failStatement(guarded, error);
        }
        const int columns = PQnfields(result.get());
        if (!std::exchange(described, true)) {
            for (int i = 0; i < columns; ++i) {
                Column c;
                c.name = QString::fromUtf8(PQfname(result.get(), i));
                int length, precision;
                lengthAndPrecision(result.get(), i, &length, &precision);
                oids.push_back(PQftype(result.get(), i));
                c.type = PostgresDialect::typeOfColumn(oids.back(), length, precision, kOtherValues, &c.size, &c.scale);
                m_columns.push_back(std::move(c));
            }
        }
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            QVector<QVariant> values(columns);
            for (int i = 0; i < columns; ++i)
                values[i] = valueOf(result.get(), r, i, oids[size_t(i)]);
            try {
                row(std::move(values));
            } catch (...) {
                // The rest of the result is read and dropped before leaving.
                while (PGresult *pending = PQgetResult(m_conn))
                    PQclear(pending);
                m_db.endStatement(guarded);
                throw;
            }
        }
    }
    m_db.endStatement(guarded);
}

std::unique_ptr<BulkReader> PostgresDialect::bulkReader(Database &db, const QString &sql, const QVariantList &values) const
{
    return std::make_unique<PostgresBulkReader>(db, sql, values);
}

} // namespace zorva::data
