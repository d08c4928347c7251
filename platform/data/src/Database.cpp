/*
 * Runs SQL on one connection, either opened from m_params on first use or borrowed from the host
 * through attach. Statements go through execute, or through beginStatement and then endStatement
 * or failStatement when a bulk transfer works beneath Qt SQL. Both paths start in enterStatement,
 * which may set a savepoint so that one failed statement does not cost the whole transaction. They
 * share m_inTransaction, m_transactionFailed and m_belowQt, which decide what may run next. Driver
 * errors reach the caller as DataError, built by toDataError.
 */
#include "data/Database.h"
#include "data/BulkReader.h"
#include "data/BulkWriter.h"

#include "data/DataError.h"
#include "data/Dataset.h"
#include "data/Dialect.h"
#include "data/Query.h"

#include "DriverError.h"

#include "hostdb/HostDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace zorva::data {

namespace {

QList<Database *> &registry()
{
    // A function-local static exists from its first use, so a Database constructed during static
    // initialization can already register itself.
    static QList<Database *> databases;
    return databases;
}

const QString statementSavepoint = QStringLiteral("zorva_stmt");

const QString kBelowQt = QStringLiteral("Uma gravação em massa está em curso nesta conexão");

const QString kSpoiltTransaction = QStringLiteral("Uma instrução falhou nesta transação: ela só pode ser desfeita");

QString missingSequence(const QString &name)
{
    return QStringLiteral("Sequência %1 não existe").arg(name);
}

} // namespace

QString connectionLostText()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida");
}

QString unexplainedFailureText()
{
    return QStringLiteral("O banco de dados não informou o motivo da falha");
}

// The database's own text of a Qt SQL error: PostgreSQL's primary message
// without its severity prefix and context lines, SQLite's message as is.
DataError toDataError(const QSqlError &error, const QString &whenSilent)
{
    QString text = error.databaseText().trimmed();
    // Kept before anything is cut off, so that the detail still holds the DETAIL and CONTEXT lines
    // the message loses.
    const QString full = text;
    if (text.isEmpty())
        text = error.text().trimmed();
    // One prefix at most is removed: "ERROR:  duplicate key" followed by a DETAIL line ends up as
    // "duplicate key".
    for (const char *prefix : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (text.startsWith(QLatin1String(prefix))) {
            text = text.mid(int(qstrlen(prefix))).trimmed();
            break;
        }
    }
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak >= 0) {
        // keep the message itself, not the LINE/CONTEXT/HINT lines libpq adds
        QStringList kept;
        // Stops at the first line that is an addition; a message that itself spans several lines
        // keeps those before it.
        for (const QString &line : text.split(u'\n')) {
            if (line.startsWith(QLatin1String("LINE ")) || line.startsWith(QLatin1String("CONTEXT:"))
                || line.startsWith(QLatin1String("HINT:")) || line.startsWith(QLatin1String("DETAIL:"))
                || line.trimmed().startsWith(u'^') || line.startsWith(QLatin1String("QUERY:")))
                break;
            kept << line;
        }
        text = kept.join(u'\n').trimmed();
    }
    if (text.isEmpty())
        return DataError(whenSilent, error.nativeErrorCode());
    return DataError(text, error.nativeErrorCode(), full);
}

Database::Database(const QString &alias, QObject *parent) : QObject(parent), m_alias(alias)
{
    registry().append(this);
}

Database::AllOrNothingScope::AllOrNothingScope(Database &db) : m_db(&db), m_previous(db.m_statementSavepoints)
{
    // While the scope lives, a statement that fails inside a transaction sets m_transactionFailed
    // instead of being undone by its own savepoint. Further statements and commit are then refused
    // until rollback. The former setting is restored at the end, so scopes can be nested.
    db.m_statementSavepoints = false;
}

Database::AllOrNothingScope::~AllOrNothingScope()
{
    if (m_db)
        m_db->m_statementSavepoints = m_previous;
}

Database::~Database()
{
    // Leaves the registry first, so that code run by the signals of close() can no longer find
    // this object by alias.
    registry().removeAll(this);
    try {
        close();
    } catch (...) {
        // nothing sensible to report while the object goes away
    }
}

Database *Database::find(const QString &alias)
{
    // Aliases are compared without regard to case; if two databases share one, the one constructed
    // first is found.
    for (Database *db : registry()) {
        if (db->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database &Database::byAlias(const QString &alias)
{
    if (Database *db = find(alias))
        return *db;
    throw DataError(QStringLiteral("Banco de dados '%1' não encontrado").arg(alias));
}

void Database::setParams(const QStringList &lines)
{
    if (isConnected())
        throw DataError(QStringLiteral("Não é possível alterar os parâmetros de um banco de dados conectado"));
    m_params = lines;
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        // Only the first '=' separates name and value, so "DATABASE NAME=a=b" yields "a=b". The
        // first matching line wins, and a missing name gives the same empty result as a blank
        // value.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

void Database::attach(int handle)
{
    const QString name = QStringLiteral("host-connection-%1").arg(handle);
    if (!QSqlDatabase::contains(name))
        throw DataError(QStringLiteral("Conexão %1 do sistema não encontrada").arg(handle));
    // The false argument keeps Qt from opening the connection; the overload called here rejects
    // one that is not open.
    attach(QSqlDatabase::database(name, false));
}

void Database::attach(const QSqlDatabase &hostConnection)
{
    // The current connection is given up before the new one is checked, so a rejected host
    // connection leaves this object not connected.
    close();
    if (!hostConnection.isValid() || !hostConnection.isOpen())
        throw DataError(QStringLiteral("A conexão do sistema não está aberta"));
    m_dialect = &Dialect::forDriver(hostConnection.driverName());
    m_db = hostConnection;
    m_state = State::Attached;
    endTransaction();
    emit stateChanged();
}

void Database::close()
{
    if (m_state == State::NotConnected)
        return;
    // Datasets close while the connection still works, and the prepared sequence queries go before
    // it, because Qt wants no query left on a connection that is being removed.
    closeDatasets();
    emit connectionClosing();
    m_sequences.clear();
    if (m_inTransaction) {
        m_db.rollback();
        endTransaction();
    }
    if (m_state == State::OwnConnection) {
        m_db.close();
        // removeDatabase expects that no QSqlDatabase copy still refers to the connection, so m_db
        // is emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
    } else {
        m_db = QSqlDatabase(); // the host's connection stays open
    }
    m_state = State::NotConnected;
    m_dialect = nullptr;
    emit stateChanged();
}

void Database::open()
{
    if (m_state == State::NotConnected)
        openOwnConnection();
}

void Database::openOwnConnection()
{
    // The counter makes each connection name unique in the process, even when the same alias is
    // opened again.
    static int serial = 0;
    QString driver = param(QStringLiteral("DRIVER"));
    if (driver.isEmpty())
        driver = QStringLiteral("QSQLITE");
    const Dialect &dialect = Dialect::forDriver(driver);
    m_ownConnectionName = QStringLiteral("zorva-data-%1-%2").arg(m_alias).arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_ownConnectionName);
        QString name = param(QStringLiteral("DATABASE NAME"));
        if (name.isEmpty())
            name = param(QStringLiteral("SERVER NAME"));
        if (name.isEmpty()) {
            // SQLite would quietly open an empty temporary database instead
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownConnectionName);
            throw DataError(QStringLiteral("Banco de dados '%1' não está conectado").arg(m_alias));
        }
        db.setDatabaseName(name);
        if (!param(QStringLiteral("HOST NAME")).isEmpty())
            db.setHostName(param(QStringLiteral("HOST NAME")));
        if (!param(QStringLiteral("PORT")).isEmpty())
            db.setPort(param(QStringLiteral("PORT")).toInt());
        if (!param(QStringLiteral("USER NAME")).isEmpty())
            db.setUserName(param(QStringLiteral("USER NAME")));
        if (!param(QStringLiteral("PASSWORD")).isEmpty())
            db.setPassword(param(QStringLiteral("PASSWORD")));
        if (!db.open()) {
            // The error is copied out now, since the connection it came from is removed before the
            // exception is built.
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_ownConnectionName);
            throw toDataError(error, QStringLiteral("Não foi possível conectar ao banco de dados '%1'").arg(m_alias));
        }
        m_db = db;
    }
    m_dialect = &dialect;
    // Must be set before the session statements run: executeDirect calls connection(), which calls
    // open(), and a state of NotConnected would start a second connection from inside this one.
    m_state = State::OwnConnection;
    endTransaction();
    emit stateChanged();
    // A failure from here on leaves the connection open, as the caller sees it.
    hostdb::prepareConnection(m_db);
    for (const QString &sql : m_dialect->sessionSetupStatements())
        executeDirect(sql);
    if (m_afterConnect)
        m_afterConnect(*this);
}

QSqlDatabase Database::connection()
{
    open();
    // The driver closes a connection the server dropped; Qt SQL then runs
    // nothing on it and reports no error at all.
    if (!m_db.isOpen())
        throw DataError(connectionLostText());
    return m_db;
}

const Dialect &Database::dialect()
{
    open();
    return *m_dialect;
}

void Database::fail(const QSqlError &error) const
{
    // The lost-connection text is only a fallback; whatever the driver did report takes
    // precedence.
    throw toDataError(error, m_db.isOpen() ? unexplainedFailureText() : connectionLostText());
}

void Database::executeDirect(const QString &sql)
{
    // Checks m_belowQt but not m_transactionFailed. It sets no savepoint either, which lets
    // enterStatement and endStatement use it for their own savepoint commands without recursion.
    if (m_belowQt)
        throw DataError(kBelowQt);
    QSqlQuery q(connection());
    if (!q.exec(sql))
        fail(q.lastError());
}

void Database::startTransaction()
{
    open();
    // Transactions do not nest; an inner unit of work needs savepoint() instead.
    if (m_inTransaction)
        throw DataError(QStringLiteral("Já existe uma transação ativa"));
    if (!m_db.transaction())
        fail(m_db.lastError());
    m_inTransaction = true;
    m_transactionFailed = false;
}

void Database::startWriteTransaction()
{
    open();
    const QStringList statements = m_dialect->beginWriteStatements();
    // A dialect without special statements for a writing transaction gets the ordinary one, which
    // also does the check for an active transaction.
    if (statements.isEmpty()) {
        startTransaction();
        return;
    }
    if (m_inTransaction)
        throw DataError(QStringLiteral("Já existe uma transação ativa"));
    // The flag is set only after every statement succeeded, so a refused start leaves no
    // transaction recorded here.
    for (const QString &sql : statements)
        executeDirect(sql);
    m_inTransaction = true;
    m_transactionFailed = false;
}

void Database::endTransaction()
{
    m_inTransaction = false;
    m_transactionFailed = false;
}

void Database::commit()
{
    if (!m_inTransaction)
        throw DataError(QStringLiteral("Não há transação ativa"));
    // After a failed commit the caller rolls back, as it would on the server
    // that keeps the transaction open.
    if (m_transactionFailed)
        throw DataError(kSpoiltTransaction);
    // If the driver fails, m_inTransaction stays true, and the rollback() that the caller then
    // makes is really sent.
    if (!m_db.commit())
        fail(m_db.lastError());
    endTransaction();
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    // The flags are cleared before the driver is asked, so even a failed rollback leaves this
    // object outside a transaction. Without a transaction the call does nothing, which suits
    // cleanup code.
    endTransaction();
    if (!m_db.rollback())
        fail(m_db.lastError());
}

void Database::savepoint(const QString &name)
{
    executeDirect(dialect().savepointStatement(name));
}

void Database::rollbackToSavepoint(const QString &name)
{
    executeDirect(dialect().rollbackToSavepointStatement(name));
}

void Database::releaseSavepoint(const QString &name)
{
    executeDirect(dialect().releaseSavepointStatement(name));
}

void Database::execute(QSqlQuery &query, const QString &sql, const QVariantList &values, bool prepareFirst,
                       const std::function<void()> &readResult)
{
    const Dialect &d = dialect();
    // Throws before anything is sent if the transaction is spoilt or a bulk transfer is running.
    // True means that a savepoint is now set and must be released or rolled back on every way out.
    const bool guarded = enterStatement();
    bool ok = true;
    if (values.isEmpty()) {
        // Without values the text runs as it is: the server cannot prepare
        // every kind of statement (DDL, for one).
        ok = query.exec(sql);
    } else {
        // With prepareFirst false, the query must still hold this text from an earlier call; only
        // new values are bound, as nextValue does for repeated draws.
        if (prepareFirst)
            ok = query.prepare(sql);
        if (ok) {
            // Values are bound by position, so their order must match the placeholders in the
            // text.
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, d.toDriver(values.at(i)));
            ok = query.exec();
        }
    }
    if (ok && readResult) {
        try {
            readResult();
        } catch (...) {
            // The statement itself ran; only its reader gave up.
            if (guarded) {
                query.finish();
                // Run on a query of its own with the result ignored, so that a failure here cannot
                // replace the reader's exception.
                QSqlQuery(m_db).exec(d.releaseSavepointStatement(statementSavepoint));
            }
            throw;
        }
        // A streamed result reports a server error only when the row that
        // failed is reached.
        ok = query.lastError().type() == QSqlError::NoError;
    }
    if (!ok) {
        // Copied before finish() and the undo statements.
        const QSqlError error = query.lastError();
        if (guarded) {
            query.finish();
            QSqlQuery undo(m_db);
            // PostgreSQL refuses further statements in a transaction after an error until it is
            // rolled back to a savepoint. The release afterwards keeps the savepoint from staying
            // behind.
            undo.exec(d.rollbackToSavepointStatement(statementSavepoint));
            undo.exec(d.releaseSavepointStatement(statementSavepoint));
        } else if (m_inTransaction && !m_statementSavepoints) {
            // Without a savepoint to return to, the whole transaction counts as lost. A dialect
            // that needs no savepoints does not get here while m_statementSavepoints is on, and
            // its transaction goes on.
            m_transactionFailed = true;
        }
        fail(error);
    }
    if (guarded)
        executeDirect(d.releaseSavepointStatement(statementSavepoint));
}

// A sequence's draw, prepared on its first use.
struct Database::SequenceStatement {
    QSqlQuery query;
    QString sql;
    QVariant value;
    bool prepared = false;
};

qlonglong Database::nextValue(const QString &sequence)
{
    const Dialect &d = dialect();
    const QString name = sequence.trimmed();
    // "Ped_Seq" and "ped_seq" share one prepared statement; the error text keeps the spelling the
    // caller used.
    const QString key = name.toLower();
    auto found = m_sequences.find(key);
    if (found == m_sequences.end()) {
        auto statement = std::make_unique<SequenceStatement>();
        try {
            statement->sql = d.nextValueStatement(key, &statement->value);
        } catch (const DataError &e) {
            throw MissingSequenceError(e.message()); // no sequence can have that name
        }
        statement->query = QSqlQuery(m_db);
        statement->query.setForwardOnly(true);
        // Stored only once its SQL could be built, so a rejected name leaves no entry. close()
        // empties the map, which keeps a statement from outliving its connection.
        found = m_sequences.emplace(key, std::move(statement)).first;
    }
    SequenceStatement &st = *found->second;
    std::optional<qlonglong> value;
    try {
        execute(st.query, st.sql, {st.value}, !st.prepared, [&] {
            // Reads to the end although only the first row counts, so that an error reported late
            // is still seen by execute.
            while (st.query.next()) {
                if (!value)
                    value = st.query.value(0).toLongLong();
            }
        });
        st.prepared = true;
    } catch (const DataError &e) {
        st.query.finish();
        st.prepared = false; // a text the server refused is prepared again
        if (d.isMissingSequenceError(e.nativeCode()))
            throw MissingSequenceError(missingSequence(name), e.nativeCode(), e.detail());
        throw;
    }
    // Frees the result but keeps the statement prepared for the next draw.
    st.query.finish();
    if (!value)
        throw MissingSequenceError(missingSequence(name));
    return *value;
}

std::vector<qint64> Database::nextValues(const QString &sequence, qint64 count)
{
    std::vector<qint64> values;
    // Zero or a negative count returns an empty list without opening the connection.
    if (count <= 0)
        return values;
    const Dialect &d = dialect();
    const QString name = sequence.trimmed();
    QString sql;
    QVariantList bound;
    bool lastOnly = false;
    try {
        sql = d.nextValuesStatement(name.toLower(), count, &bound, &lastOnly);
    } catch (const DataError &e) {
        throw MissingSequenceError(e.message()); // no sequence can have that name
    }
    values.reserve(size_t(count));
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    try {
        execute(query, sql, bound, true, [&] {
            while (query.next())
                values.push_back(query.value(0).toLongLong());
        });
    } catch (const DataError &e) {
        if (d.isMissingSequenceError(e.nativeCode()))
            throw MissingSequenceError(missingSequence(name), e.nativeCode(), e.detail());
        throw;
    }
    query.finish();
    // Some dialects reserve the block and report just its last number. With last 110 and count 5
    // the list becomes 106 to 110.
    if (lastOnly && values.size() == 1) {
        const qint64 last = values.front();
        values.clear();
        for (qint64 v = last - count + 1; v <= last; ++v)
            values.push_back(v);
    }
    // Any other number of values is treated as a missing sequence, so callers get exactly count
    // values or an exception.
    if (values.size() != size_t(count))
        throw MissingSequenceError(missingSequence(name));
    return values;
}

std::unique_ptr<BulkWriter> Database::bulkWriter(const QString &table, const QStringList &columns)
{
    return dialect().bulkWriter(*this, table, columns);
}

std::unique_ptr<BulkReader> Database::bulkReader(const QString &sql, const QVariantList &values)
{
    return dialect().bulkReader(*this, sql, values);
}

bool Database::enterStatement()
{
    const Dialect &d = dialect();
    if (m_transactionFailed)
        throw DataError(kSpoiltTransaction);
    if (m_belowQt)
        throw DataError(kBelowQt);
    // A savepoint is set only inside a transaction; outside one there is nothing earlier to
    // protect.
    const bool guarded = m_inTransaction && m_statementSavepoints && d.needsStatementSavepoints();
    if (guarded)
        executeDirect(d.savepointStatement(statementSavepoint));
    return guarded;
}

bool Database::beginStatement()
{
    const bool guarded = enterStatement();
    // Set after enterStatement, whose savepoint goes through executeDirect and would be refused
    // otherwise. From here until endStatement or failStatement, ordinary statements on this
    // connection throw.
    m_belowQt = true;
    return guarded;
}

void Database::endStatement(bool guarded)
{
    // Cleared first, because executeDirect would refuse the release while it is set.
    m_belowQt = false;
    if (guarded)
        executeDirect(dialect().releaseSavepointStatement(statementSavepoint));
}

void Database::failStatement(bool guarded, const DataError &error)
{
    m_belowQt = false;
    if (guarded) {
        QSqlQuery undo(m_db);
        // The results are ignored so that the caller receives the error that was passed in, not
        // one from the cleanup.
        undo.exec(dialect().rollbackToSavepointStatement(statementSavepoint));
        undo.exec(dialect().releaseSavepointStatement(statementSavepoint));
    } else if (m_inTransaction && !m_statementSavepoints) {
        m_transactionFailed = true;
    }
    throw error;
}

QDateTime Database::serverDateTime()
{
    Query q(*this);
    q.setSql(QStringLiteral("SELECT %1 AS AGORA").arg(dialect().serverClockExpression()));
    q.open();
    return q.field(0).asDateTime();
}

void Database::registerDataset(Dataset *dataset)
{
    // A second registration is ignored, so a dataset is closed once.
    if (!m_datasets.contains(dataset))
        m_datasets.append(dataset);
}

void Database::unregisterDataset(Dataset *dataset)
{
    m_datasets.removeAll(dataset);
}

void Database::closeDatasets()
{
    // Works on a copy, since closing a dataset can change m_datasets through unregisterDataset. A
    // dataset destroyed meanwhile shows as a null QPointer and is passed over.
    const auto datasets = m_datasets;
    for (const QPointer<Dataset> &ds : datasets) {
        if (ds)
            ds->close();
    }
    m_datasets.clear();
}

} // namespace zorva::data
