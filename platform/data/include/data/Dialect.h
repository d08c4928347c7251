#pragma once

#include "data/FieldType.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace zorva::data {

class BulkReader;
class BulkWriter;
class Database;

// Everything that differs between the two database backends. Callers write
// portable SQL and ask the dialect for the rest; nothing else in the system
// tests which backend it runs on.
class Dialect {
public:
    virtual ~Dialect() = default;

    // The dialect of a Qt SQL driver ("QSQLITE", "QPSQL"); raises DataError
    // for any other driver.
    static const Dialect &forDriver(const QString &driverName);

    virtual QString name() const = 0;

    // The statement that draws the next value of a sequence named
    // "schema.sq_x" (or "sq_x"; given trimmed and in lower case), inside the
    // caller's transaction when there is one: its text, with one positional
    // parameter ('?') for *value. It returns the value in its one row, and
    // no row or an error when the sequence does not exist. Raises DataError
    // for a name that is not an identifier. Database::nextValue keeps it
    // prepared for each sequence.
    virtual QString nextValueStatement(const QString &sequence, QVariant *value) const = 0;
    // The statement that draws the next count values of a sequence at once
    // (Database::nextValues), with the positional values it binds in
    // *values. Its rows hold the values drawn: all of them in the order they
    // were drawn, or (where the draw is one contiguous block) only the last
    // one, when *lastOnly is set.
    virtual QString nextValuesStatement(const QString &sequence, qint64 count, QVariantList *values,
                                        bool *lastOnly) const = 0;
    // The backend's bulk writer of rows into table (schema.table) with the
    // given columns, on db's connection (see BulkWriter). Table and column
    // names are the program's own, never outside input.
    virtual std::unique_ptr<BulkWriter> bulkWriter(Database &db, const QString &table,
                                                   const QStringList &columns) const = 0;
    // The backend's bulk reader of one SELECT (the layer's text, with :name
    // parameters, and a value for each placeholder in order of appearance),
    // on db's connection (see BulkReader).
    virtual std::unique_ptr<BulkReader> bulkReader(Database &db, const QString &sql,
                                                   const QVariantList &values) const = 0;

    // SQL expression of the server's clock to the second (SYSDATE), and of
    // today's date at midnight (TRUNC(SYSDATE)).
    virtual QString serverClockExpression() const { return QStringLiteral("sysdate()"); }
    virtual QString serverDateExpression() const = 0;
    // Text of a number or a date column for searching with LIKE: a number
    // without trailing decimal zeros ("12.5"), a date as "dd/mm/yyyy".
    virtual QString numberTextExpression(const QString &expression) const = 0;
    virtual QString dateTextExpression(const QString &expression) const = 0;
    // The midnight that starts the day of a date-time expression, comparable
    // with a date-time bound to a statement (a search by day).
    virtual QString dayStartExpression(const QString &expression) const = 0;
    // What follows "LIKE <pattern>" so that only % and _ are wildcards and a
    // backslash is an ordinary character (empty where that is the default).
    virtual QString likeEscapeClause() const { return {}; }
    // A field name as an identifier in statement text, double-quoted the way
    // the backend finds the column the field came from.
    virtual QString quoteIdentifier(const QString &fieldName) const;
    // Clause appended to a SELECT that locks its rows (may be empty).
    virtual QString forUpdateClause() const = 0;
    // Statements that start a transaction which checks stored rows and then
    // writes (Database::startWriteTransaction). A backend that locks rows
    // leaves this empty (the plain start) and the caller locks its rows with
    // forUpdateClause(); a backend that locks whole files takes its write
    // lock here, waiting a while for another writer instead of failing at
    // once.
    virtual QStringList beginWriteStatements() const { return {}; }
    // Whether a failed draw of a sequence says that the sequence does not
    // exist (the database's error code of the failure).
    virtual bool isMissingSequenceError(const QString &) const { return false; }

    // Savepoints (both backends understand the standard statements).
    QString savepointStatement(const QString &name) const;
    QString releaseSavepointStatement(const QString &name) const;
    QString rollbackToSavepointStatement(const QString &name) const;
    // Whether a failed statement inside a transaction aborts the whole
    // transaction, so that each statement needs a savepoint of its own.
    virtual bool needsStatementSavepoints() const = 0;

    // Statements that enable the application's database role.
    virtual QStringList enableRoleStatements() const = 0;
    // Statements run on a connection of the layer's own after it opens.
    virtual QStringList sessionSetupStatements() const { return {}; }

    // Field class of a result column of an executed query (SQLite: by the
    // column's declared type; Unknown for an expression, which the caller
    // then infers from the values).
    virtual FieldType fieldType(const QSqlQuery &query, int column, int *size, int *scale) const = 0;
    // A value read from the driver, in the representation of its field type.
    virtual QVariant fromDriver(const QVariant &raw, FieldType type, int scale) const;
    // A value bound to a statement (dates in the backend's own form).
    virtual QVariant toDriver(const QVariant &value) const { return value; }
};

class SqliteDialect : public Dialect {
public:
    QString name() const override { return QStringLiteral("sqlite"); }
    QString nextValueStatement(const QString &sequence, QVariant *value) const override;
    QString nextValuesStatement(const QString &sequence, qint64 count, QVariantList *values,
                                bool *lastOnly) const override;
    std::unique_ptr<BulkWriter> bulkWriter(Database &db, const QString &table,
                                           const QStringList &columns) const override;
    std::unique_ptr<BulkReader> bulkReader(Database &db, const QString &sql,
                                           const QVariantList &values) const override;
    QString serverDateExpression() const override;
    QString numberTextExpression(const QString &expression) const override;
    QString dateTextExpression(const QString &expression) const override;
    QString dayStartExpression(const QString &expression) const override;
    QString forUpdateClause() const override { return {}; }
    // BEGIN IMMEDIATE after setting how long to wait for another writer.
    QStringList beginWriteStatements() const override;
    bool needsStatementSavepoints() const override { return false; }
    QStringList enableRoleStatements() const override { return {}; }
    FieldType fieldType(const QSqlQuery &query, int column, int *size, int *scale) const override;
    // Dates travel as text "yyyy-MM-dd HH:mm:ss" (the form sysdate() gives).
    QVariant toDriver(const QVariant &value) const override;

    // Field class of an SQLite declared type ("NUMERIC(12,3)", "VARCHAR(60)", "DATE").
    static FieldType typeOfDeclared(const QString &declared, int *size, int *scale);
    // The same of a declared type as sqlite3_column_decltype gives it (null
    // for an expression: Unknown), remembered per text.
    static FieldType typeOfDeclared(const char *declared, int *size, int *scale);
};

class PostgresDialect : public Dialect {
public:
    QString name() const override { return QStringLiteral("postgres"); }
    QString nextValueStatement(const QString &sequence, QVariant *value) const override;
    QString nextValuesStatement(const QString &sequence, qint64 count, QVariantList *values,
                                bool *lastOnly) const override;
    std::unique_ptr<BulkWriter> bulkWriter(Database &db, const QString &table,
                                           const QStringList &columns) const override;
    std::unique_ptr<BulkReader> bulkReader(Database &db, const QString &sql,
                                           const QVariantList &values) const override;
    QString serverDateExpression() const override;
    QString numberTextExpression(const QString &expression) const override;
    QString dateTextExpression(const QString &expression) const override;
    QString dayStartExpression(const QString &expression) const override;
    // The server reads a backslash in a pattern as an escape unless told otherwise.
    QString likeEscapeClause() const override { return QStringLiteral(" ESCAPE ''"); }
    QString quoteIdentifier(const QString &fieldName) const override;
    QString forUpdateClause() const override { return QStringLiteral(" FOR UPDATE"); }
    bool isMissingSequenceError(const QString &nativeCode) const override;
    bool needsStatementSavepoints() const override { return true; }
    QStringList enableRoleStatements() const override;
    FieldType fieldType(const QSqlQuery &query, int column, int *size, int *scale) const override;
    QVariant toDriver(const QVariant &value) const override;

    // Field class of a result column by its type oid, with the length and
    // precision Qt SQL reports for it (NUMERIC(p,s): p and s; character
    // types: their length; -1 when unconstrained) and, for an oid the layer
    // does not tell apart, the type Qt SQL gives its values.
    static FieldType typeOfColumn(unsigned oid, int length, int precision, QMetaType::Type valueType, int *size,
                                  int *scale);
};

} // namespace zorva::data
