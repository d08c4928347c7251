/*
 * Runs a query straight through the SQLite C API on the handle that Qt's connection already holds,
 * and passes each row to a callback as QVariants. Construction parses the named parameters away,
 * prepares the statement, binds the first values and describes the columns; read() then steps to
 * the end. Binding again and calling read() once more reruns the same prepared statement. Texts
 * and blobs are bound without copying, so m_texts, or the caller's own buffers for bindUtf8Texts,
 * must stay unchanged until the read is over.
 */
#include "SqliteBulkReader.h"

#include "data/DataError.h"
#include "data/Database.h"
#include "data/Dialect.h"

#include "SqlText.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace zorva::data {

SqliteBulkReader::SqliteBulkReader(Database &db, const QString &sql, const QVariantList &values) : m_db(db)
{
    // The driver gives its handle as a QVariant holding a sqlite3 pointer; the type name is
    // checked first, because the cast below would misread any other driver's handle.
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DataError(QStringLiteral("Conexão SQLite indisponível"));
    m_handle = *static_cast<sqlite3 *const *>(handle.data());
    // The placeholder names are not used: values are matched by position, so "a = :id OR b = :id"
    // needs two entries in values.
    const sqltext::Statement st = sqltext::parse(sql);
    const QByteArray text = st.text.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The message is copied before the finalize call, which may change what the connection
        // reports.
        const DataError error(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
    bind(values);
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = 0; i < columns; ++i) {
        Column c;
        // Qt SQL reports the name without quotes.
        c.name = QString::fromUtf8(sqlite3_column_name(m_stmt, i)).remove(u'"');
        // A result column computed by an expression has no declared type; SQLite gives null for it
        // and the type becomes Unknown.
        c.type = SqliteDialect::typeOfDeclared(sqlite3_column_decltype(m_stmt, i), &c.size, &c.scale);
        m_columns.push_back(std::move(c));
    }
}

SqliteBulkReader::~SqliteBulkReader()
{
    // Only the statement is released; the handle still belongs to the connection.
    sqlite3_finalize(m_stmt);
}

void SqliteBulkReader::bind(const QVariantList &values)
{
    // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps the
    // old bindings, so they are cleared too: with fewer values than before, the remaining
    // parameters are NULL. This also comes before m_texts drops the bytes they pointed to.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_texts.clear();
    m_texts.reserve(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        bindValue(int(i) + 1, values[i]);
}

// The views are bound where they lie and nothing is put in m_texts, so the caller must keep the
// bytes alive until the statement has been read or bound again.
void SqliteBulkReader::bindUtf8Texts(std::span<const QByteArrayView> texts)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt); // NULL where a text is empty
    m_texts.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        if (sqlite3_bind_text64(m_stmt, int(i) + 1, texts[i].data(), sqlite3_uint64(texts[i].size()), SQLITE_STATIC,
                                SQLITE_UTF8)
            != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
    }
}

void SqliteBulkReader::bindValue(int index, const QVariant &value)
{
    // As the layer's statements bind it: in the backend's own form; an
    // invalid or null value (a null text too) is NULL.
    const QVariant bound = value.isValid() && !value.isNull() ? m_db.dialect().toDriver(value) : QVariant();
    int rc;
    // The switch sees the converted type: SqliteDialect::toDriver turns a QDate into text such as
    // "2024-03-05 00:00:00", which takes the default branch, and a bool into the integer 1 or 0.
    switch (bound.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(m_stmt, index, bound.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, index, bound.toDouble());
        break;
    case QMetaType::QByteArray:
        m_texts.push_back(bound.toByteArray());
        rc = sqlite3_bind_blob64(m_stmt, index, m_texts.back().constData(), sqlite3_uint64(m_texts.back().size()),
                                 SQLITE_STATIC);
        break;
    default: {
        const QString text = bound.toString();
        if (text.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
            break;
        }
        // Stored first and bound from the stored copy, since SQLITE_STATIC makes SQLite read these
        // very bytes while stepping.
        m_texts.push_back(text.toUtf8());
        rc = sqlite3_bind_text64(m_stmt, index, m_texts.back().constData(), sqlite3_uint64(m_texts.back().size()),
                                 SQLITE_STATIC, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK) {
        const DataError error(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
        throw error;
    }
}

void SqliteBulkReader::fail(bool guarded)
{
    // The error is taken before the reset and before m_db acts on the failure, as later calls on
    // the handle can replace it.
    const DataError error(QString::fromUtf8(sqlite3_errmsg(m_handle)), QString::number(sqlite3_errcode(m_handle)));
    sqlite3_reset(m_stmt);
    m_db.failStatement(guarded, error);
}

void SqliteBulkReader::read(const std::function<void(QVector<QVariant> &&)> &row)
{
    // The flag has to be handed back to m_db on each way out: through fail(), after an exception
    // from the callback, or at the end.
    const bool guarded = m_db.beginStatement();
    const int columns = int(m_columns.size());
    for (;;) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(guarded);
        // Each value in the form Qt SQL's driver gives it.
        QVector<QVariant> values(columns);
        for (int i = 0; i < columns; ++i) {
            // SQLite types each value, not the column, so this is asked anew for every row. The
            // text and blob pointers last only until the next step, hence the copies.
            switch (sqlite3_column_type(m_stmt, i)) {
            case SQLITE_INTEGER:
                values[i] = qint64(sqlite3_column_int64(m_stmt, i));
                break;
            case SQLITE_FLOAT:
                values[i] = sqlite3_column_double(m_stmt, i);
                break;
            case SQLITE_NULL:
                values[i] = QVariant(QMetaType::fromType<QString>());
                break;
            case SQLITE_BLOB:
                values[i] = QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                                       sqlite3_column_bytes(m_stmt, i));
                break;
            default:
                values[i] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                              sqlite3_column_bytes(m_stmt, i));
                break;
            }
        }
        try {
            row(std::move(values));
        } catch (...) {
            // An exception from the callback ends the read early; the statement is reset and
            // closed off with m_db before the exception goes on to the caller.
            sqlite3_reset(m_stmt);
            m_db.endStatement(guarded);
            throw;
        }
    }
    // Leaves the bindings in place, so another read() starts again from the first row with the
    // same values.
    sqlite3_reset(m_stmt);
    m_db.endStatement(guarded);
}

std::unique_ptr<BulkReader> SqliteDialect::bulkReader(Database &db, const QString &sql, const QVariantList &values) const
{
    return std::make_unique<SqliteBulkReader>(db, sql, values);
}

} // namespace zorva::data
