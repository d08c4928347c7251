/*
 * Shows dataset rows as a table: GridModel supplies the cells, and RowSync ties the view to the
 * data source and calls applyLayout after a model reset. Designed columns are collected by
 * addColumn and take effect when applyColumns hands the visible ones to the model. Section numbers
 * therefore count visible columns, while GridColumn::index counts hidden ones too.
 */
#include "grid/DBGrid.h"

#include "grid/DataSource.h"
#include "grid/GridModel.h"
#include "ColumnWidth.h"
#include "RowSync.h"

#include <data/Dataset.h>

#include <QHeaderView>

#include <algorithm>

namespace zorva::grid {

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new GridModel(this);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(18);
    m_sync = new RowSync(this, m_model, [this] { applyLayout(); }); // the header forgets widths on a reset
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { OnDblClick.dispatch(this, this); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        GridColumn fallback;
        GridColumn *column = nullptr;
        // Matched by field name because hidden columns make the section differ from the position
        // in m_columns.
        const QString field = m_model->columns().value(section);
        for (GridColumn *c : std::as_const(m_columns))
            if (c->fieldName.compare(field, Qt::CaseInsensitive) == 0)
                column = c;
        if (!column) {
            fallback.fieldName = field;
            fallback.index = section;
            column = &fallback;
        }
        OnTitleClick.dispatch(this, this, *column);
    });
}

DataSource *DBGrid::dataSource() const
{
    return m_source;
}

void DBGrid::setDataSource(DataSource *source)
{
    m_source = source;
    m_sync->bindSource(source);
}

void DBGrid::addColumn(GridColumn *column)
{
    column->index = int(m_columns.size());
    m_columns.append(column);
}

void DBGrid::applyColumns()
{
    QStringList fields;
    QVector<GridModel::ColumnLook> looks;
    for (GridColumn *c : std::as_const(m_columns)) {
        if (!c->visible)
            continue;
        fields.append(c->fieldName);
        looks.append({c->caption, c->headerAlignment, c->alignment, c->checkBox, c->checkedValue, c->uncheckedValue});
    }
    m_model->setColumns(fields);
    m_model->setLooks(looks);
    applyLayout();
}

void DBGrid::applyLayout()
{
    // Columns of the dataset's own fields fit their titles and the rows in
    // view; designed columns keep their width, but never cut their title.
    if (m_columns.isEmpty()) {
        resizeColumnsToContents();
        return;
    }
    // With columns A, B (hidden) and C, C has index 2 but is laid out as section 1.
    int section = 0;
    for (GridColumn *c : std::as_const(m_columns))
        if (c->visible) {
            // A width of 0 means none was designed, so the section's present width is the starting
            // point.
            setColumnWidth(section, columnWidthFor(*this, *m_model, section, c->width > 0 ? c->width : columnWidth(section)));
            ++section;
        }
}

int DBGrid::fieldCount() const
{
    return m_model->columnCount();
}

int DBGrid::selectedIndex() const
{
    return m_sync->column();
}

void DBGrid::setSelectedIndex(int index)
{
    // An index outside the model's columns, such as -1 or fieldCount(), leaves the selection
    // unchanged.
    if (index >= 0 && index < fieldCount())
        m_sync->setColumn(index);
}

QString DBGrid::selectedField() const
{
    return m_model->columns().value(selectedIndex());
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves a read-only grid for the next control (the arrow keys move
    // between its cells); a grid that edits keeps Tab for its cells.
    setTabKeyNavigation(!readOnly);
}

void DBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

} // namespace zorva::grid
