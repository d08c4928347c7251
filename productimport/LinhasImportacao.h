#pragma once

#include <QtGlobal>

namespace zorva::data {
class Dataset;
}

namespace zorva::productimport {

// The import list shows one row per document/series pair of an import, so
// one header can sit on several rows. After a header was saved, or changed
// by a command and put back into its row, its other rows take the same
// header values; after a delete they leave the list. No command then acts on
// an outdated copy of the header.

// Copies the header columns of the current row into every other row with its
// key. Runs only while the list holds no unsaved change (after a save or a
// command the cache is clear), so that it never spreads or stores an edit.
void SincronizaLinhasDaImportacao(data::Dataset &mainTable);

// Takes every row of the import out of the list without writing anything
// (the header is already deleted) and without running the list's delete
// handlers; the current row stays where it was when it is not one of them.
void RemoveLinhasDaImportacao(data::Dataset &mainTable, qlonglong idImportacaoProduto);

} // namespace zorva::productimport
