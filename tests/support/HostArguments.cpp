/*
 * Turns a test database into the host program's command-line options: for SQLite the folder around
 * the main file, for PostgreSQL a connection string from the ZORVA_PG variables, with port 5432
 * and user postgres when unset.
 */
#include "HostArguments.h"

#include "TestDatabase.h"

#include <QFileInfo>

namespace zorva::testsupport {

QStringList hostDatabaseArguments(const TestDatabase &db)
{
    if (!isPostgres())
        return {QStringLiteral("--database"), QFileInfo(db.databaseName()).absolutePath()};
    return {QStringLiteral("--postgres"),
            QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                .arg(qEnvironmentVariable("ZORVA_PG_HOST"), qEnvironmentVariable("ZORVA_PG_PORT", QStringLiteral("5432")),
                     qEnvironmentVariable("ZORVA_PG_USER", QStringLiteral("postgres")), db.databaseName())};
}

} // namespace zorva::testsupport
