#include "PostgresBulkWriter.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include "DriverError.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    if (text.isEmpty())
        text = PQstatus(conn) == CONNECTION_OK ? unexplainedFailureText() : connectionLostText();
    return DataError(text, QString::fromLatin1(state ? state : ""), QString::fromUtf8(full).trimmed());
}

namespace {

// Rows go to the server in pieces of about this many bytes.
constexpr qsizetype kPiece = 64 * 1024;

// The text COPY reads as the character, for those that need one (none of
// them is above 0x5C).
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

// The length of the run at the start of [p, p + n) that needs no escape:
// sixteen bytes at a time, looking closer only at a block that holds a
// backslash or a byte below 0x0E (TAB, LF and CR are among those).
qsizetype plainRun(const char *p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
#ifdef __SSE2__
        const __m128i barra = _mm_set1_epi8('\\');
        const __m128i limite = _mm_set1_epi8(0x0E);
        for (; i + 16 <= n; i += 16) {
            const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            // Signed: bytes from 0x80 compare below zero, so they are let go.
            const __m128i baixos =
                _mm_andnot_si128(_mm_cmplt_epi8(bloco, _mm_setzero_si128()), _mm_cmplt_epi8(bloco, limite));
            if (_mm_movemask_epi8(_mm_or_si128(baixos, _mm_cmpeq_epi8(bloco, barra))) != 0)
                break;
        }
#endif
        // The block that held a candidate (or the last bytes), byte by byte.
        for (const qsizetype fim = std::min(n, i + 16); i < fim; ++i) {
            if (escapeOf(p[i]))
                return i;
        }
    }
    return i;
}

} // namespace

PostgresBulkWriter::PostgresBulkWriter(Database &db, const QString &table, const QStringList &columns)
    : m_db(db)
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

void PostgresBulkWriter::addDecimal(qint64 units, int scale)
{
    // Up to fifteen significant digits a decimal is the shortest text of
    // the double nearest to it: its digits are that text, without a
    // conversion to find them.
    constexpr qint64 fifteenDigits = 1000000000000000;
    if (units <= -fifteenDigits || units >= fifteenDigits || scale < 0 || scale > 15) {
        addNumber(decimalValue(units, scale));
        return;
    }
    separator();
    char digits[24];
    char *const end = std::to_chars(digits, digits + sizeof digits, units < 0 ? -units : units).ptr;
    const int count = int(end - digits);
    if (units < 0)
        m_buffer.append('-');
    if (count <= scale) {
        m_buffer.append("0.", 2);
        m_buffer.append(scale - count, '0');
        m_buffer.append(digits, count);
    } else {
        m_buffer.append(digits, count - scale);
        if (scale > 0) {
            m_buffer.append('.');
            m_buffer.append(end - scale, scale);
        }
    }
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
        const char *const run = p + plainRun(p, limit - p);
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
