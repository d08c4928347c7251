#pragma once

#include "grid/GridColumn.h"

#include <ui/Control.h>

#include <QPointer>
#include <QTableView>

namespace zorva::grid {

class DataSource;
class GridModel;

// The plain data grid: one row per record of its data source, columns by
// field; the selected column moves with Enter (the window's Enter rule),
// a title click reports the column.
class DBGrid : public QTableView, public ui::Control {
public:
    explicit DBGrid(QWidget *parent = nullptr);

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);
    // The stored columns (owned by the grid); none: every visible field.
    void addColumn(GridColumn *column);
    QList<GridColumn *> columns() const { return m_columns; }
    void applyColumns();

    // The number of columns shown, and the selected one (from 0).
    int fieldCount() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The field under the selected column ("" when there is none).
    QString selectedField() const;

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void setRowSelect(bool on);

    GridModel *gridModel() const { return m_model; }

    ui::Event<void(QObject *Sender, GridColumn &Column)> OnTitleClick;

private:
    void applyLayout();

    GridModel *m_model;
    QPointer<DataSource> m_source;  // either may go first
    QList<GridColumn *> m_columns;
    bool m_readOnly = false;
    class RowSync *m_sync;
};

} // namespace zorva::grid
