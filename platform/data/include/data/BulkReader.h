#pragma once

#include "data/FieldType.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <span>
#include <vector>

namespace zorva::data {

// The rows of one SELECT read at the database driver's own speed, below Qt
// SQL, on the database's connection and inside its transaction
// (Database::bulkReader() gives the backend's reader). The statement runs
// under the layer's statement rule; a failure raises DataError with the
// database's message.
//
// Columns are named and typed as Query names and types them, and each value
// comes in the form Qt SQL's driver gives it (a high-precision query:
// decimals as exact text), so that Dialect::fromDriver makes of it exactly
// what a Query holds.
class BulkReader {
public:
    struct Column
    {
        QString name; // as the driver reports it
        FieldType type = FieldType::Unknown;
        int size = 0;
        int scale = -1;
    };

    virtual ~BulkReader() = default;

    // Runs the statement and hands every row over in order. columns() is
    // known before the first row.
    virtual void read(const std::function<void(QVector<QVariant> &&)> &row) = 0;
    // Binds other values, one for each placeholder, for the next read(): a
    // statement that runs again and again is prepared once.
    virtual void bind(const QVariantList &values) = 0;
    // The same with texts in UTF-8, one for each placeholder, read where
    // they lie (the caller keeps them unchanged until the next bind); an
    // empty one is NULL, as the layer's statements bind an empty text.
    virtual void bindUtf8Texts(std::span<const QByteArrayView> texts) = 0;
    const std::vector<Column> &columns() const { return m_columns; }

    BulkReader(const BulkReader &) = delete;
    BulkReader &operator=(const BulkReader &) = delete;

protected:
    BulkReader() = default;
    std::vector<Column> m_columns;
};

} // namespace zorva::data
