#pragma once

#include <report/PreparedReport.h>
#include <report/RowSource.h>

#include <QDateTime>
#include <QString>

namespace zorva::productimport {

// The import whose items are printed, as the page header names it.
struct IdentificacaoImportacao
{
    qlonglong numero = 0;
    QString fornecedor; // "101 - Cooperativa ..."
    QString empresa;    // "1 - Frigorífico ..."
};

// The print of the detail window's item grid: its visible columns in grid
// order, one line per item, and the footer sums of quantity, gross and net
// weight, on Letter paper with margins of 12.7 mm. Every page's header
// names the import (number, supplier, company) and the date of printing.
// Each column is as wide as its title and its widest value (a title wraps
// only between words); the page turns to landscape when the columns need
// it, and when even that is too narrow the description and file name wrap
// between words. Numbers stand at the right of their column, with a gap
// before the next. It reads the rows the grid shows (the window's item
// query through a DatasetRowSource).
class ImpressaoItens
{
public:
    static report::PreparedReport preparar(report::RowSource &itens, const IdentificacaoImportacao &importacao,
                                           const QDateTime &emissao = QDateTime());
};

} // namespace zorva::productimport
