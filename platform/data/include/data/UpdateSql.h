#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zorva::data {

class Database;
class Dataset;

// The three statements that write a dataset's cached changes: :X binds the
// field X's new value, :OLD_X the value as read. A statement that is empty or
// holds only comments writes nothing (an in-memory row set). Every other
// statement must affect exactly one row; 0 or more than one is a failure
// (0: StaleRecordError, the row is no longer as it was read).
class UpdateSql : public QObject {
    Q_OBJECT
public:
    enum class Kind { Modify, Insert, Delete };

    explicit UpdateSql(QObject *parent = nullptr) : QObject(parent) {}

    QStringList sql(Kind kind) const { return m_sql[int(kind)]; }
    void setSql(Kind kind, const QStringList &lines) { m_sql[int(kind)] = lines; }
    QStringList modifySql() const { return sql(Kind::Modify); }
    QStringList insertSql() const { return sql(Kind::Insert); }
    QStringList deleteSql() const { return sql(Kind::Delete); }
    void setModifySql(const QStringList &lines) { setSql(Kind::Modify, lines); }
    void setInsertSql(const QStringList &lines) { setSql(Kind::Insert, lines); }
    void setDeleteSql(const QStringList &lines) { setSql(Kind::Delete, lines); }

    // Runs the statement of `kind` for the dataset's record given by its
    // new and old values on `db` (may be null when the statement writes
    // nothing). Raises DataError.
    void apply(Database *db, Kind kind, const Dataset &dataset,
               const QVector<QVariant> &values, const QVector<QVariant> &oldValues);

private:
    QStringList m_sql[3];
};

} // namespace zorva::data
