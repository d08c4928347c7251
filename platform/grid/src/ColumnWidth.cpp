/*
 * Takes the largest of the designed width, the header's size hint and, for date fields of an open
 * dataset, the cells' size hint.
 */
#include "ColumnWidth.h"

#include "grid/GridModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace zorva::grid {

int columnWidthFor(const QTableView &view, const GridModel &model, int section, int designed)
{
    int width = std::max(designed, view.horizontalHeader()->sectionSizeHint(section));
    const data::Dataset *ds = model.dataset();
    const int field = model.fieldIndex(section);
    // The cast is needed because QTableView redeclares sizeHintForColumn as protected, while its
    // base class has it public.
    if (ds && ds->isActive() && field >= 0 && data::isDateTimeType(ds->field(field).dataType()))
        width = std::max(width, static_cast<const QAbstractItemView &>(view).sizeHintForColumn(section));
    return width;
}

} // namespace zorva::grid
