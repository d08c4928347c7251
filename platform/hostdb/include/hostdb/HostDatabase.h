#pragma once

#include <QSqlDatabase>

// The host's database as this library sees it: schemas zorva, zorva_ven,
// zorva_mat, zorva_fis, zorva_pcp and zorva_pec, their tables, sequences and
// indexes, and the server-side functions the library calls, on SQLite (one
// attached file per schema) and on PostgreSQL.
namespace zorva::hostdb {

// Makes a freshly opened connection ready for the library's statements.
// SQLite: attaches one database per schema next to the main file (or in
// memory for ":memory:"), selects the rollback journal and registers the
// server-side functions on the connection. PostgreSQL: puts schema zorva on
// the search path. Call once per physical connection, right after open().
void prepareConnection(QSqlDatabase &db);

// Creates every schema object. The connection must have been prepared.
void installSchema(QSqlDatabase &db);

// Loads the small demo data set shared by the demo database and the tests.
void installDemoData(QSqlDatabase &db);

} // namespace zorva::hostdb
