#pragma once

#include "data/BulkReader.h"

#include <QVariantList>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace zorva::data {

class Database;

// PostgreSQL's bulk reader: the statement with its values as text
// parameters through libpq on the connection Qt SQL holds, inside the
// transaction Qt started; the result in text form, row by row.
class PostgresBulkReader : public BulkReader {
public:
    PostgresBulkReader(Database &db, const QString &sql, const QVariantList &values);
    ~PostgresBulkReader() override;

    void read(const std::function<void(QVector<QVariant> &&)> &row) override;
    void bind(const QVariantList &values) override;
    void bindUtf8Texts(std::span<const QByteArrayView> texts) override;

private:
    Database &m_db;
    PGconn *m_conn = nullptr;
    QByteArray m_sql;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_nulls;
};

} // namespace zorva::data
