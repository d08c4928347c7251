#pragma once

#include "data/BulkWriter.h"

#include <array>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorva::data {

class Database;

// SQLite's bulk writer: one prepared INSERT on the connection's own handle,
// bound by index, one step per row.
class SqliteBulkWriter : public BulkWriter {
public:
    SqliteBulkWriter(Database &db, const QString &table, const QStringList &columns);
    ~SqliteBulkWriter() override;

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
    [[noreturn]] void fail(bool guarded);
    void checkBind(int rc);

    Database &m_db;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_column = 0;
    int m_columns = 0;
    std::vector<QByteArray> m_texts; // bound to the row being written
    // A date's text for each column, bound where it lies until the column's
    // next value.
    std::vector<std::array<char, 19>> m_dateTexts;

};

} // namespace zorva::data
