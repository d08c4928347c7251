#pragma once

#include <QtGlobal>

namespace zorva::data {
class Dataset;
}

namespace zorva::productimport {

// The import list shows one row per document/series pair of an import, so
// one header can sit on several rows. After the detail window the import's
// rows are read again as the list's text gives them (its document/series
// pairs as its items hold them now); after a delete they leave the list. No
// command then acts on an outdated copy of the header.

// Puts `lidas` (the import's rows as the list's text reads them now, in
// the list's columns) in place of the import's rows, where its first row
// was (at the end for an import the list did not show), without writing
// anything and without running the list's handlers. The current row is the
// import's first row; with no row read, the one after its rows. Runs only
// while the list holds no unsaved change, so that it never drops an edit.
void TrocaLinhasDaImportacao(data::Dataset &mainTable, qlonglong idImportacaoProduto, const data::Dataset &lidas);

// Takes every row of the import out of the list without writing anything
// (the header is already deleted) and without running the list's delete
// handlers; the current row stays where it was when it is not one of them.
void RemoveLinhasDaImportacao(data::Dataset &mainTable, qlonglong idImportacaoProduto);

} // namespace zorva::productimport
