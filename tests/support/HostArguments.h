#pragma once

#include <QStringList>

namespace zorva::testsupport {

class TestDatabase;

// The host program's database options for a test database: the folder of
// its SQLite files, or the PostgreSQL connection of the test cluster.
QStringList hostDatabaseArguments(const TestDatabase &db);

} // namespace zorva::testsupport
