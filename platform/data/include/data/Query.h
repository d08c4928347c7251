#pragma once

#include "data/Dataset.h"
#include "data/Param.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;

namespace zorva::data {

class Database;

// A statement on a database, given as lines of text with named parameters
// (:name). open() runs a SELECT and reads every row (then releases the
// statement); execSql() runs any other statement. The statement is prepared
// once and re-bound for every run until its text changes, so per-line work
// costs one round trip per line.
//
//   Query q(Database::byAlias("Data_Base"));
//   q.setSql({"SELECT NOME FROM ZORVA_FIS.EMPRESA", "WHERE CODIGO_EMPRESA = :empresa"});
//   q.paramByName("empresa").setAsInteger(1);
//   q.open();
//   QString nome = q.fieldByName("nome").asString();
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    explicit Query(Database &db, QObject *parent = nullptr);
    ~Query() override;

    // The database, by object or by alias (resolved when the query runs).
    Database *database() const;
    void setDatabase(Database &db);
    void setDatabaseName(const QString &alias);
    QString databaseName() const { return m_alias; }

    // The text. Changing it closes the query and rebuilds the parameter list
    // (values of names that stay are kept).
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(text.split(QLatin1Char('\n'))); }
    void addSql(const QString &line);
    void clearSql() { setSql(QStringList()); }

    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    int paramCount() const { return m_params.count(); }
    Param &paramByName(const QString &name) { return m_params.byName(name); }

    void prepare();   // optional: prepares now instead of at the first run
    void unprepare();
    bool isPrepared() const;
    void execSql();
    int rowsAffected() const { return m_rowsAffected; }

    Database *updateDatabase() const override { return database(); }
    bool canModify() const override;

protected:
    void doOpen() override;
    void doClose() override;

private:
    void run(bool select, const std::function<void()> &readResult = {});
    // The database the query runs on, attached to it (DataError when its
    // alias names none).
    Database &connectedDatabase();
    // The statement's text as prepared ('?' for each placeholder), with the
    // parameter of each placeholder in *placeholders (DataError when the text
    // is blank or names a parameter the query lacks).
    QString parsedStatement(std::vector<int> *placeholders) const;
    QVariantList boundValues(const std::vector<int> &placeholders) const;

    QPointer<Database> m_db;
    QString m_alias;
    QStringList m_sql;
    Params m_params;
    std::unique_ptr<QSqlQuery> m_query;
    QString m_preparedText;
    bool m_needsPrepare = false;
    std::vector<int> m_placeholders; // parameter of each '?' of the prepared text
    int m_rowsAffected = -1;
};

} // namespace zorva::data
