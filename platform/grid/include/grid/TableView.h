#pragma once

#include "grid/CustomDrawCell.h"
#include "grid/GridColumn.h"

#include <ui/Control.h>

#include <QPointer>
#include <QTableView>
#include <QWidget>

namespace zorva::grid {

class DataSource;
class GridModel;
class FooterBar;
class BandBar;

// A table view (or banded table view) of the pack's grid over a data
// source: optional bands above the column titles, a footer with summaries
// in their formats, per-cell colours from a custom-draw handler, a check
// column, cell double-click. Selection follows the dataset's current record.
class TableView : public QWidget, public ui::Control {
public:
    enum class SummaryKind { Sum, Count, Min, Max, Average };
    struct Summary {
        SummaryKind kind = SummaryKind::Sum;
        QString fieldName;   // the column's field
        QString format;      // the platform's number format (",#0.000", "Total:,0")
    };
    struct Band {
        QString caption;
        int width = 0;
    };

    explicit TableView(QWidget *parent = nullptr);

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);

    void addColumn(GridColumn *column);
    QList<GridColumn *> columns() const { return m_columns; }
    GridColumn *columnByField(const QString &fieldName) const;
    // Builds the model's columns from the column components.
    void applyColumns();
    // The focused column (the one the current cell is in), or null.
    GridColumn *focusedColumn() const;

    void setBands(const QList<Band> &bands);
    QList<Band> bands() const { return m_bands; }

    void setSummaries(const QList<Summary> &summaries);
    void setFooterVisible(bool visible);
    // The footer text of a column's summary ("" when it has none).
    QString footerText(const QString &fieldName) const;

    void setRowSelect(bool on);
    void setEditing(bool on);
    // The name of the style sheet the view was given. Only the name is kept:
    // the one sheet in use is the standard look the view draws without it.
    void setStyleSheetName(const QString &name) { m_styleSheet = name; }
    QString styleSheetName() const { return m_styleSheet; }

    QTableView *table() const { return m_table; }
    GridModel *gridModel() const { return m_model; }
    int recordCount() const;
    // Colours of one cell as the custom-draw handler leaves them.
    CustomDrawCell cellStyle(int row, int column) const;

    ui::NotifyEvent OnCellDblClick;
    ui::Event<void(QObject *Sender, CustomDrawCell &Cell)> OnCustomDrawCell;

private:
    void refreshFooter();
    void applyLayout();

    QTableView *m_table;
    GridModel *m_model;
    BandBar *m_bandBar;
    FooterBar *m_footer;
    // Either the view or its data source may go first (a window's
    // components go in reverse order of their making, whatever links them).
    QPointer<DataSource> m_source;
    QList<GridColumn *> m_columns;
    QList<Band> m_bands;
    QList<Summary> m_summaries;
    QHash<QString, QString> m_footerTexts;
    QString m_styleSheet;
    mutable bool m_customDrawFailed = false;
    class RowSync *m_sync;
};

} // namespace zorva::grid
