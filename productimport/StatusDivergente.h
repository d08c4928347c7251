#pragma once

#include <QtGlobal>

namespace zorva::data {
class Database;
} // namespace zorva::data

namespace zorva::productimport {

// Saves an import header as divergent (STATUS "D") by its key, after a failed
// run was rolled back. The save is a statement of its own (committed by
// itself, or within the caller's transaction when one is open); a failure
// raises the data layer's error and leaves the stored status as it was.
// The detail window, which holds the header row, may instead set STATUS on
// that row and save it with its own record editor.
void gravarStatusDivergente(data::Database &db, qint64 idImportacaoProduto);

} // namespace zorva::productimport
