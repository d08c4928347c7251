#pragma once

namespace zorva::grid {

// Registers the data components (TQuery, TUpdateSQL, TDataSource), the data
// controls (TDBEdit, TDBText, TDBLookupComboBox), the data grid (TDBGrid)
// and the grid pack's classes (TcxGrid, its table and banded views and
// columns, the style repository) with the window loader. Part of the
// start-up list; calling it again does nothing.
void registerComponents();

} // namespace zorva::grid
