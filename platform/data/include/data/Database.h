#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlError;

namespace zorva::data {

class BulkReader;
class BulkWriter;
class DataError;
class Dataset;
class Dialect;

// The library's database connection object, found by its alias (matched
// without regard to case). It is either not connected, attached to a
// connection the host opened, or connected on a connection of its own.
//
// Handle convention: the host's connection handle N names the Qt SQL
// connection "host-connection-N". Attaching shares that connection (never
// a second session); detaching leaves it open.
//
// Own connection: opened from the parameter list (name=value lines) when a
// statement runs while nothing is attached. Parameters the layer reads:
// DRIVER (QSQLITE or QPSQL, default QSQLITE), DATABASE NAME (or SERVER NAME),
// HOST NAME, PORT, USER NAME, PASSWORD. After it opens, the host database
// set-up (hostdb::prepareConnection) and then the after-connect hook run.
// Parameter values are never logged nor put into messages.
//
// Outside an explicit transaction every statement commits by itself.
//
// Statement rule: inside a transaction a failed statement that the caller
// handles leaves the transaction usable (the original database rolled back
// only the statement); a backend that would abort the whole transaction
// runs each statement under a savepoint of its own. A run in which every
// failure ends the whole transaction anyway may drop those savepoints with
// an AllOrNothingScope (below).
class Database : public QObject {
    Q_OBJECT
public:
    enum class State { NotConnected, OwnConnection, Attached };

    explicit Database(const QString &alias, QObject *parent = nullptr);
    ~Database() override;

    // The database of an alias (case-insensitive), or nullptr.
    static Database *find(const QString &alias);
    // As find(); raises DataError "Database 'x' not found" when missing.
    static Database &byAlias(const QString &alias);

    QString alias() const { return m_alias; }
    State state() const { return m_state; }
    bool isConnected() const { return m_state != State::NotConnected; }

    // name=value lines. Changing them while connected or attached raises DataError.
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines);
    QString param(const QString &name) const; // case-insensitive; empty when missing

    // Runs (only) after the layer opened a connection of its own.
    void setAfterConnect(std::function<void(Database &)> hook) { m_afterConnect = std::move(hook); }

    // Closes every open dataset, then shares the host's connection of that
    // handle. Raises DataError when there is no such open connection.
    void attach(int handle);
    void attach(const QSqlDatabase &hostConnection);
    // Closes every open dataset and leaves: an own connection is closed, an
    // attached one stays open for the host.
    void close();
    // Connects with an own connection when not connected.
    void open();

    // The Qt SQL connection in use (connects first when needed).
    QSqlDatabase connection();
    const Dialect &dialect();

    // Transactions of the one shared connection.
    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    // Starts a transaction for an operation that checks stored rows and then
    // writes: where the backend locks whole files, the write lock is taken
    // here, before anything is read (waiting for another writer to finish);
    // elsewhere the operation locks the rows it checks (SELECT ... with
    // Dialect::forUpdateClause()). Either way no other session can change
    // what the operation checked until it commits or rolls back.
    void startWriteTransaction();
    void commit();
    void rollback();
    void savepoint(const QString &name);
    void rollbackToSavepoint(const QString &name);
    void releaseSavepoint(const QString &name);

    // Runs a prepared statement with its positional values under the
    // statement rule: inside a transaction a failed statement leaves the
    // transaction usable (a savepoint around it where the backend needs it).
    // Raises DataError with the database's message. A statement without
    // values runs directly, unprepared.
    //
    // readResult, when given, reads the statement's rows right after it ran
    // and before anything else runs on the connection (its savepoint's
    // release included): a driver that streams a forward-only result row by
    // row loses the unread rows as soon as another statement runs. An error
    // the query reports while its rows are read fails the statement.
    void execute(QSqlQuery &query, const QString &sql, const QVariantList &values, bool prepareFirst,
                 const std::function<void()> &readResult = {});
    // One statement without parameters (session set-up, savepoints).
    void executeDirect(const QString &sql);

    // Helpers over the dialect. nextValue keeps one prepared statement per
    // sequence for as long as the connection stays (draw keys line by line
    // at the cost of one round trip each). A sequence that does not exist
    // raises MissingSequenceError; any other failure its DataError.
    qlonglong nextValue(const QString &sequence);
    // The next count values of a sequence, drawn in one statement (the keys
    // of a whole file or load list), in the order nextValue would have
    // given them. Errors as nextValue.
    std::vector<qint64> nextValues(const QString &sequence, qint64 count);

    // A writer of many rows below Qt SQL on this connection (see BulkWriter).
    std::unique_ptr<BulkWriter> bulkWriter(const QString &table, const QStringList &columns);
    // A reader of one SELECT's rows below Qt SQL on this connection (see
    // BulkReader): the layer's text and a value for each placeholder.
    std::unique_ptr<BulkReader> bulkReader(const QString &sql, const QVariantList &values);
    // For statements a bulk writer runs below Qt SQL: beginStatement()
    // applies the statement rule before one (a savepoint where the backend
    // needs it; DataError when the transaction is spoilt already) and
    // answers whether it set a savepoint; endStatement() releases it after
    // success; failStatement() undoes the statement as the rule says and
    // raises error. Between the two no statement may run through Qt SQL
    // (a backend's connection is busy copying): execute() raises DataError.
    bool beginStatement();
    void endStatement(bool guarded);
    [[noreturn]] void failStatement(bool guarded, const DataError &error);
    QDateTime serverDateTime();

    // Datasets open on this database (closed before a re-attach).
    void registerDataset(Dataset *dataset);
    void unregisterDataset(Dataset *dataset);
    void closeDatasets();

    class AllOrNothingScope;

signals:
    void stateChanged();
    // The connection is about to be closed or left: statements prepared on
    // it must be dropped.
    void connectionClosing();

private:
    void openOwnConnection();
    // The statement rule before a statement: DataError when the transaction
    // is spoilt or a bulk writer runs; the savepoint where needed.
    bool enterStatement();
    [[noreturn]] void fail(const QSqlError &error) const;
    void endTransaction();

    QString m_alias;
    QStringList m_params;
    State m_state = State::NotConnected;
    QSqlDatabase m_db;
    QString m_ownConnectionName;
    const Dialect *m_dialect = nullptr;
    bool m_inTransaction = false;
    bool m_statementSavepoints = true; // false while an AllOrNothingScope lives
    bool m_transactionFailed = false;  // a statement failed inside such a scope
    bool m_belowQt = false;            // a bulk writer's statement is running
    struct SequenceStatement;
    std::map<QString, std::unique_ptr<SequenceStatement>> m_sequences; // prepared for nextValue
    std::function<void(Database &)> m_afterConnect;
    QList<QPointer<Dataset>> m_datasets;
};

// Suspends the statement rule's savepoints of a database while it lives, for
// a run that is all or nothing: one in which any failed statement ends the
// run and the caller rolls the whole transaction back. Such a run gains
// nothing from a savepoint per statement, and pays two extra round trips for
// each on a backend that needs them.
//
// The price is that failures become final: once a statement fails inside
// the scope, the transaction is spoilt on every backend. Later statements
// and commit() raise DataError (commit leaves the transaction open), and
// only rollback() ends it, restoring everything as always. Leaving the scope
// (also by an exception) brings back the rule as it was before; a spoilt
// transaction stays spoilt until rolled back. Scopes may nest.
//
//   db.startTransaction();
//   try {
//       Database::AllOrNothingScope allOrNothing(db);
//       ... statements; any DataError ends the run ...
//       db.commit();
//   } catch (...) {
//       db.rollback();
//       throw;
//   }
class Database::AllOrNothingScope {
public:
    explicit AllOrNothingScope(Database &db);
    ~AllOrNothingScope();
    AllOrNothingScope(const AllOrNothingScope &) = delete;
    AllOrNothingScope &operator=(const AllOrNothingScope &) = delete;

private:
    QPointer<Database> m_db;
    bool m_previous;
};

} // namespace zorva::data
