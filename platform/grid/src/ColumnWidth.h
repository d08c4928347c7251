#pragma once

class QTableView;

namespace zorva::grid {

class GridModel;

// The width a grid gives a column: the designed width, but never narrower
// than the column's title, nor, on a date or time field, than the dates it
// shows (a cut date reads as another date).
int columnWidthFor(const QTableView &view, const GridModel &model, int section, int designed);

} // namespace zorva::grid
