/*
 * Inserts rows through one prepared SQLite statement on the connection's own handle. The add calls
 * bind values from left to right, with m_column counting how many the current row has; endRow()
 * fills up the row, runs the insert and sets the count back to zero. Texts are bound without
 * copying, so their bytes must stay in place until endRow(), whether held in m_texts, in
 * m_dateTexts or by the caller. A failure drops the current row's state before the error is passed
 * to m_db.
 */
#include "SqliteBulkWriter.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include <QSqlDriver>

#include <cstring>

#include <sqlite3.h>


namespace zorva::data {

SqliteBulkWriter::SqliteBulkWriter(Database &db, const QString &table, const QStringList &columns)
    : m_db(db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DataError(QStringLiteral("Conexão SQLite indisponível"));
    m_handle = *static_cast<sqlite3 *const *>(handle.data());
    QStringList places;
    // Numbered from 1 to match the index that the add calls bind: columns A, B, C give "VALUES
    // (?1, ?2, ?3)".
    for (qsizetype i = 1; i <= columns.size(); ++i)
        places << u'?' + QString::number(i);
    const QByteArray sql = (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                            + QStringLiteral(") VALUES (") + places.join(QStringLiteral(", ")) + u')')
                               .toUtf8();
    m_columns = int(columns.size());
    // Sized once and not resized afterwards, because SQLite is given pointers into these arrays.
    m_dateTexts.resize(size_t(m_columns));
    if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const DataError error(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
}

SqliteBulkWriter::~SqliteBulkWriter()
{
    sqlite3_finalize(m_stmt);
}

void SqliteBulkWriter::fail(bool guarded)
{
    const DataError error(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
    // The bindings are cleared before m_texts frees the bytes they point to, and the next add call
    // starts again at the first column.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_texts.clear();
    m_column = 0;
    m_db.failStatement(guarded, error);
}

void SqliteBulkWriter::checkBind(int rc)
{
    // Binding happens before endRow() calls beginStatement(), so there is no guard to pass on.
    if (rc != SQLITE_OK)
        fail(false);
}

void SqliteBulkWriter::addNull()
{
    checkBind(sqlite3_bind_null(m_stmt, ++m_column));
}

void SqliteBulkWriter::addInteger(qint64 value)
{
    checkBind(sqlite3_bind_int64(m_stmt, ++m_column, value));
}

void SqliteBulkWriter::addNumber(double value)
{
    checkBind(sqlite3_bind_double(m_stmt, ++m_column, value));
}

void SqliteBulkWriter::addDecimal(qint64 units, int scale)
{
    checkBind(sqlite3_bind_double(m_stmt, ++m_column, decimalValue(units, scale)));
}

void SqliteBulkWriter::addUtf8(QByteArray text)
{
    // Kept until the row is written, so that the statement reads it where it is.
    m_texts.push_back(std::move(text));
    // Growth of m_texts by later calls moves the QByteArray objects but not their heap data, so
    // the bound pointer stays good.
    const QByteArray &kept = m_texts.back();
    checkBind(sqlite3_bind_text64(m_stmt, ++m_column, kept.constData(), sqlite3_uint64(kept.size()), SQLITE_STATIC,
                                  SQLITE_UTF8));
}

// Unlike addUtf8, this keeps no copy: the caller's bytes must live until endRow() returns.
void SqliteBulkWriter::addUtf8Text(QByteArrayView text)
{
    if (text.isEmpty()) {
        addNull();
        return;
    }
    checkBind(sqlite3_bind_text64(m_stmt, ++m_column, text.data(), sqlite3_uint64(text.size()), SQLITE_STATIC,
                                  SQLITE_UTF8));
}

void SqliteBulkWriter::addDate(QDate date)
{
    if (m_column >= m_columns) {
        addNull(); // past the column list: SQLite's own range error
        return;
    }
    // m_column still counts the values already bound, so it is the zero-based slot here and the
    // one-based parameter after the increment: the second column uses slot 1 and parameter 2.
    std::array<char, 19> &text = m_dateTexts[size_t(m_column)];
    if (!writeIsoDate(date, text.data())) {
        // As the layer's statements bind it (the dialect's own form).
        addUtf8(m_db.dialect().toDriver(date).toString().toUtf8());
        return;
    }
    // Ten characters of date and nine of time fill the array exactly, with no terminating zero, so
    // the bind passes the length.
    std::memcpy(text.data() + 10, " 00:00:00", 9);
    checkBind(sqlite3_bind_text(m_stmt, ++m_column, text.data(), int(text.size()), SQLITE_STATIC));
}

void SqliteBulkWriter::endRow()
{
    // Every column is bound anew for each row: one left out is NULL, never
    // the last row's value.
    while (m_column < m_columns)
        addNull();
    const bool guarded = m_db.beginStatement();
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE)
        fail(guarded);
    // Without the reset the next row's first bind would be refused. The texts can go once the step
    // is done, as each column is bound again before the next one.
    sqlite3_reset(m_stmt);
    m_texts.clear();
    m_column = 0;
    m_db.endStatement(guarded);
}

void SqliteBulkWriter::finish()
{
    // Each row was already inserted by its endRow(), so nothing is written here; values added
    // since the last one are dropped. The pointer is set to null so that the destructor's finalize
    // does nothing.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

std::unique_ptr<BulkWriter> SqliteDialect::bulkWriter(Database &db, const QString &table, const QStringList &columns) const
{
    return std::make_unique<SqliteBulkWriter>(db, table, columns);
}

} // namespace zorva::data
