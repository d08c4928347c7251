#pragma once

#include <report/PreparedReport.h>
#include <report/RowSource.h>

namespace zorva::productimport {

// The print of the detail window's item grid: its visible columns in grid
// order, one line per item, and the footer sums of quantity, gross and net
// weight (Letter landscape, margins 12.7 mm). It reads the rows the grid
// shows (the window's item query through a DatasetRowSource).
class ImpressaoItens
{
public:
    static report::PreparedReport preparar(report::RowSource &itens);
};

} // namespace zorva::productimport
