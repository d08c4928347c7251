#pragma once

#include <QString>

struct sqlite3;

namespace zorva::hostdb {

// True once the host's functions are registered on the connection.
bool sqliteFunctionsRegistered(sqlite3 *db);

// Registers the host's server-side functions on one SQLite connection, with
// a fresh session state (no current company, no frozen clock, the given
// database user). The state lives as long as the connection.
void registerSqliteFunctions(sqlite3 *db, const QString &user);

} // namespace zorva::hostdb
