#pragma once

#include "QtPrinters.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Databases for tests. The backend comes from ZORVA_TEST_BACKEND ("sqlite",
// the default, or "postgres"); CTest registers every database test once per
// backend. PostgreSQL tests reach the throw-away cluster that test.sh starts
// through ZORVA_PG_HOST / ZORVA_PG_PORT / ZORVA_PG_USER; without them a
// postgres test fails rather than skips, so a silent skip cannot pass CI.
namespace zorva::testsupport {

enum class Backend { Sqlite, Postgres };

Backend backend();
const char *backendName();
bool isPostgres();

class TestDatabase {
public:
    enum Content {
        Empty,                 // a blank database, no host schema
        HostSchema,            // every host table, sequence and function
        HostSchemaWithDemoData // the same plus the demo data set
    };

    // Opens a fresh database of its own and registers it as a Qt SQL
    // connection named `connectionName` (the host's handle convention names
    // connection N "host-connection-N").
    explicit TestDatabase(Content content = HostSchemaWithDemoData,
                          const QString &connectionName = QStringLiteral("host-connection-1"));
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QSqlDatabase db() const;
    QString connectionName() const { return m_connection; }

    // A second, independent session on the same database, prepared like the
    // first (PostgreSQL: its own backend process; SQLite: another connection
    // to the same files, with its own package state).
    QSqlDatabase openSession(const QString &connectionName);

    // Ends the test connection's session from outside, as an administrator
    // or a server restart would: PostgreSQL terminates its backend from
    // another session (and waits until it is gone); SQLite, without a
    // server, has the connection closed under its users.
    void loseConnection();
    // Opens the test connection again after that, prepared as at first.
    void reconnect();

    // Connection options for code that opens its own connection
    // (driver, database name, host, port, user).
    QString driver() const;
    QString databaseName() const { return m_databaseName; }

private:
    QString m_connection;
    QString m_databaseName;   // PostgreSQL database or SQLite main file
    QString m_tempDir;        // SQLite files live here
    QStringList m_sessions;
};

// Applies the test cluster's host, port and user to a QPSQL connection.
void configurePostgres(QSqlDatabase &db, const QString &databaseName);

} // namespace zorva::testsupport
