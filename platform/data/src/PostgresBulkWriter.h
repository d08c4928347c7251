#pragma once

#include "data/BulkWriter.h"

#include <QByteArray>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace zorva::data {

class DataError;
class Database;

// The database's error of a failed result (or of the connection without one).
DataError postgresErrorOf(PGresult *result, PGconn *conn);

// PostgreSQL's bulk writer: COPY ... FROM STDIN in text format on the
// connection Qt SQL holds (its PGconn), inside the transaction Qt started.
// Rows are collected into a buffer that goes to the server in large pieces;
// the server reports a failure when it reaches the row, at the latest when
// finish() ends the copy.
class PostgresBulkWriter : public BulkWriter {
public:
    PostgresBulkWriter(Database &db, const QString &table, const QStringList &columns);
    ~PostgresBulkWriter() override;

    void addNull() override;
    void addInteger(qint64 value) override;
    void addNumber(double value) override;
    void addDecimal(qint64 units, int scale) override;
    void addUtf8(QByteArray text) override;
    void addUtf8Text(QByteArrayView text) override;
    void addDate(QDate date) override;
    void endRow() override;
    void finish() override;

protected:

private:
    void separator();
    // Appends the text as COPY reads it, escaped, sending full pieces.
    void appendEscaped(QByteArrayView text);
    void send();
    // Ends the copy (abandoning it with reason when given) and reads its result.
    void end(const char *reason);
    [[noreturn]] void fail(PGresult *result);

    Database &m_db;
    PGconn *m_conn = nullptr;
    QByteArray m_buffer;
    bool m_copying = false;
    bool m_guarded = false;
    bool m_firstColumn = true;
};

} // namespace zorva::data
