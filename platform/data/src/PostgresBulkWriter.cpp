#include "PostgresBulkWriter.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorva::data {

DataError postgresErrorOf(PGresult *result, PGconn *conn)
{
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char *full = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    QString text = QString::fromUtf8(primary ? primary : full).trimmed();
    if (!primary && text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    return DataError(text, QString::fromLatin1(state ? state : ""), QString::fromUtf8(full).trimmed());
}

namespace {

// Rows go to the server in pieces of about this many bytes.
constexpr qsizetype kPiece = 256 * 1024;

// The text COPY reads as the character, for those that need one.
const char *escapeOf(char c)
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

} // namespace

PostgresBulkWriter::PostgresBulkWriter(Database &db, const QString &table, const QStringList &columns)
    : BulkWriter(db.dialect()), m_db(db)
{
    const QVariant handle = db.connection().driver()->handle();
    // Qt names the handle's type by the typedef or by the struct, by version.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw DataError(QStringLiteral("Conexão PostgreSQL indisponível"));
    m_conn = *static_cast<PGconn *const *>(handle.data());
    // Results Qt SQL left unread would stand in the way of the copy.
    while (PGresult *pending = PQgetResult(m_conn))
        PQclear(pending);
    m_guarded = db.beginStatement();
    const QByteArray sql =
        (QStringLiteral("COPY ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") FROM STDIN"))
            .toUtf8();
    PGresult *result = PQexec(m_conn, sql.constData());
    if (PQresultStatus(result) != PGRES_COPY_IN)
        fail(result);
    PQclear(result);
    m_copying = true;
    m_buffer.reserve(kPiece + 4096);
}

PostgresBulkWriter::~PostgresBulkWriter()
{
    if (m_copying) {
        try {
            end("abandonada");
        } catch (const DataError &) {
            // The caller is leaving on another failure and rolls back.
        }
    }
}

void PostgresBulkWriter::fail(PGresult *result)
{
    const DataError error = postgresErrorOf(result, m_conn);
    PQclear(result);
    while (PGresult *pending = PQgetResult(m_conn))
        PQclear(pending);
    m_copying = false;
    m_buffer.clear();
    m_db.failStatement(m_guarded, error);
}

void PostgresBulkWriter::separator()
{
    if (!m_firstColumn)
        m_buffer.append('\t');
    m_firstColumn = false;
}

void PostgresBulkWriter::addNull()
{
    separator();
    m_buffer.append("\\N", 2);
}

void PostgresBulkWriter::addInteger(qint64 value)
{
    separator();
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    m_buffer.append(text, end.ptr - text);
}

void PostgresBulkWriter::addNumber(double value)
{
    separator();
    // The shortest text that reads back as the same double, as Qt SQL
    // writes a bound double (infinities and NaN in the server's words).
    if (!std::isfinite(value)) {
        m_buffer.append(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
    m_buffer.append(text, end.ptr - text);
}

void PostgresBulkWriter::addUtf8(QByteArray text)
{
    separator();
    appendEscaped(text);
}

void PostgresBulkWriter::addUtf8Text(QByteArrayView text)
{
    if (text.isEmpty()) {
        addNull();
        return;
    }
    separator();
    appendEscaped(text);
}

void PostgresBulkWriter::appendEscaped(QByteArrayView text)
{
    const char *p = text.constData();
    const char *const end = p + text.size();
    while (p < end) {
        // A long text (a whole file) goes in pieces as it is escaped: the
        // row may be cut anywhere, and neither this buffer nor libpq's ever
        // holds the text whole.
        if (m_buffer.size() >= kPiece)
            send();
        const char *const limit = p + std::min<qsizetype>(end - p, kPiece);
        const char *run = p;
        while (run < limit && !escapeOf(*run))
            ++run;
        m_buffer.append(p, run - p);
        p = run;
        if (p < limit)
            m_buffer.append(escapeOf(*p++), 2);
    }
}

void PostgresBulkWriter::addDate(QDate date)
{
    char text[] = "yyyy-mm-dd";
    if (!writeIsoDate(date, text)) {
        addUtf8(m_db.dialect().toDriver(date).toString().toUtf8());
        return;
    }
    separator();
    m_buffer.append(text, qsizetype(sizeof text - 1));
}

void PostgresBulkWriter::addBoolean(bool value)
{
    separator();
    m_buffer.append(value ? "true" : "false");
}

void PostgresBulkWriter::endRow()
{
    m_buffer.append('\n');
    m_firstColumn = true;
    if (m_buffer.size() >= kPiece)
        send();
}

void PostgresBulkWriter::send()
{
    if (m_buffer.isEmpty())
        return;
    if (PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1) {
        m_buffer.clear();
        end(nullptr);
    }
    m_buffer.clear();
}

void PostgresBulkWriter::end(const char *reason)
{
    m_copying = false;
    if (reason)
        m_buffer.clear();
    PQputCopyEnd(m_conn, reason);
    PGresult *result = PQgetResult(m_conn);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result);
    PQclear(result);
    while (PGresult *pending = PQgetResult(m_conn))
        PQclear(pending);
    m_db.endStatement(m_guarded);
}

void PostgresBulkWriter::finish()
{
    if (!m_copying)
        return;
    send();
    if (m_copying)
        end(nullptr);
}

std::unique_ptr<BulkWriter> PostgresDialect::bulkWriter(Database &db, const QString &table, const QStringList &columns) const
{
    return std::make_unique<PostgresBulkWriter>(db, table, columns);
}

} // namespace zorva::data
