#pragma once

#include "data/BulkReader.h"

#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace zorva::data {

class Database;

// SQLite's bulk reader: one prepared statement on the connection's own
// handle, bound by index, stepped through.
class SqliteBulkReader : public BulkReader {
public:
    SqliteBulkReader(Database &db, const QString &sql, const QVariantList &values);
    ~SqliteBulkReader() override;

    void read(const std::function<void(QVector<QVariant> &&)> &row) override;
    void bind(const QVariantList &values) override;
    void bindUtf8Texts(std::span<const QByteArrayView> texts) override;

private:
    [[noreturn]] void fail(bool guarded);
    void bindValue(int index, const QVariant &value);

    Database &m_db;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::vector<QByteArray> m_texts; // bound to the statement
};

} // namespace zorva::data
