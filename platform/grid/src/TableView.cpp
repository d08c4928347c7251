/*
 * Builds a dataset grid from a table view with a band row above it and a summary footer below. The
 * data source goes to RowSync, whose reset callback reapplies the column layout and recomputes the
 * footer; row and value changes recompute the footer too. Columns collected by addColumn() reach
 * the model only through applyColumns(). While painting, the cell delegate asks cellStyle() for
 * colours, which runs the custom-draw handler. A column's place in m_columns, its index and its
 * model section are one and the same number.
 */
#include "grid/TableView.h"

#include "grid/DataSource.h"
#include "grid/GridModel.h"
#include "ColumnWidth.h"
#include "RowSync.h"

#include <data/Dataset.h>
#include <data/FormatFloat.h>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace zorva::grid {

QVariant CustomDrawCell::value(const QString &fieldName) const
{
    // A missing view, source or dataset, an inactive dataset and an unknown field all end in an
    // invalid QVariant, so draw handlers need no checks of their own.
    data::Dataset *ds = view && view->dataSource() ? view->dataSource()->dataSet() : nullptr;
    const data::Field *f = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    return f ? ds->valueAt(row, f->index()) : QVariant();
}

QString CustomDrawCell::displayText(const QString &fieldName) const
{
    const QVariant v = value(fieldName);
    return v.toString();
}

// The titles of the bands, above the column titles.
class BandBar : public QWidget {
public:
    // The bar takes no room until setBands() supplies bands.
    BandBar(QTableView *table, QWidget *parent) : QWidget(parent), m_table(table) { setFixedHeight(0); }
    QList<TableView::Band> bands;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        int x = -m_table->horizontalScrollBar()->value() + m_table->verticalHeader()->width();
        for (const TableView::Band &b : std::as_const(bands)) {
            const QRect r(x, 0, b.width, height());
            // An outline is drawn one pixel beyond the rectangle's width and height, so it is
            // shrunk by one: a band 100 wide covers pixels 0 to 99.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter, b.caption);
            x += b.width;
        }
    }

private:
    QTableView *m_table;
};

// The footer: each summary under its column.
class FooterBar : public QWidget {
public:
    FooterBar(QTableView *table, QWidget *parent) : QWidget(parent), m_table(table) { setFixedHeight(20); }
    QHash<int, QString> texts; // by column

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        // Column positions count from the table's viewport, which starts after the frame and the
        // row header. With a header of 30 and a frame of 1, a column at viewport position 100 is
        // drawn at 131. Scrolling is already part of the viewport position.
        const int offset = m_table->verticalHeader()->width() + m_table->frameWidth();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const int x = offset + m_table->columnViewportPosition(it.key());
            const QRect r(x, 0, m_table->columnWidth(it.key()), height());
            p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, it.value());
        }
    }

private:
    QTableView *m_table;
};

namespace {

// Draws a cell with the colours the custom-draw handler chose.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const CustomDrawCell cell = m_view->cellStyle(index.row(), index.column());
        QStyleOptionViewItem opt(option);
        if (cell.brushColor.isValid()) {
            painter->fillRect(opt.rect, cell.brushColor);
            // Highlight is overridden as well, so a selected cell keeps the handler's colour
            // instead of the selection colour.
            opt.palette.setColor(QPalette::Highlight, cell.brushColor);
            opt.palette.setColor(QPalette::Base, cell.brushColor);
        }
        if (cell.textColor.isValid()) {
            opt.palette.setColor(QPalette::Text, cell.textColor);
            opt.palette.setColor(QPalette::HighlightedText, cell.textColor);
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    TableView *m_view;
};

} // namespace

TableView::TableView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QTableView(this);
    m_model = new GridModel(this);
    // The model must be set before RowSync is created, because setModel() creates the selection
    // model that RowSync connects to.
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CellDelegate(this));
    // Check boxes still toggle: Qt offers the click to the delegate before it looks at the edit
    // triggers, so the model's flags decide.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    setEditing(true); // the pack's default
    m_table->verticalHeader()->setDefaultSectionSize(18);
    m_bandBar = new BandBar(m_table, this);
    m_footer = new FooterBar(m_table, this);
    m_footer->hide();
    layout->addWidget(m_bandBar);
    layout->addWidget(m_table);
    layout->addWidget(m_footer);
    setFocusProxy(m_table);

    // Connected after setModel(), so the view has handled a reset itself before this callback
    // restores the layout.
    m_sync = new RowSync(m_table, m_model, [this] {
        // A reset gives a draw handler that failed another chance.
        m_customDrawFailed = false;
        applyLayout(); // the header forgets hidden columns and widths on a reset
        refreshFooter();
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] { refreshFooter(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { refreshFooter(); });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this] { OnCellDblClick.dispatch(this, this); });
    // The footer reads column positions only while painting, so each resize or scroll has to
    // repaint it.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_bandBar, qOverload<>(&QWidget::update));
}

DataSource *TableView::dataSource() const
{
    return m_source;
}

void TableView::setDataSource(DataSource *source)
{
    // Stored before binding, since a reset raised during binding makes refreshFooter() read
    // m_source.
    m_source = source;
    m_sync->bindSource(source);
}

void TableView::addColumn(GridColumn *column)
{
    // The index is the position the column is about to take: the third column added gets 2.
    column->index = int(m_columns.size());
    m_columns.append(column);
}

GridColumn *TableView::columnByField(const QString &fieldName) const
{
    // When several columns show the same field, the first one added is returned.
    for (GridColumn *c : m_columns)
        if (c->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TableView::applyColumns()
{
    QStringList fields;
    QVector<GridModel::ColumnLook> looks;
    for (GridColumn *c : std::as_const(m_columns)) {
        fields.append(c->fieldName);
        looks.append({c->caption.isEmpty() ? c->fieldName : c->caption, c->headerAlignment, c->alignment, c->checkBox,
                      c->checkedValue, c->uncheckedValue});
    }
    // The order matters: setLooks() announces header changes for the columns the model has by
    // then, and applyLayout() needs their sections to exist.
    m_model->setColumns(fields);
    m_model->setLooks(looks);
    applyLayout();
    refreshFooter();
}

void TableView::applyLayout()
{
    for (GridColumn *c : std::as_const(m_columns)) {
        m_table->setColumnHidden(c->index, !c->visible);
        // A visible column without a width of its own passes its current width on to
        // columnWidthFor(). A hidden one is skipped in that case, because the table reports its
        // width as 0.
        if (c->width > 0 || c->visible)
            m_table->setColumnWidth(c->index, columnWidthFor(*m_table, *m_model, c->index,
                                                             c->width > 0 ? c->width : m_table->columnWidth(c->index)));
    }
}

GridColumn *TableView::focusedColumn() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_columns.value(current.column()) : nullptr;
}

void TableView::setBands(const QList<Band> &bands)
{
    m_bands = bands;
    m_bandBar->bands = bands;
    m_bandBar->setFixedHeight(bands.isEmpty() ? 0 : 20);
    m_bandBar->update();
}

void TableView::setSummaries(const QList<Summary> &summaries)
{
    m_summaries = summaries;
    refreshFooter();
}

void TableView::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

QString TableView::footerText(const QString &fieldName) const
{
    // Keys are stored in upper case by refreshFooter(), so the lookup ignores case; a field
    // without a summary gives an empty text.
    return m_footerTexts.value(fieldName.toUpper());
}

void TableView::setRowSelect(bool on)
{
    m_table->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TableView::setEditing(bool on)
{
    m_model->setReadOnly(!on);
    // Tab walks the cells of a grid that edits them; out of a read-only one
    // it goes on to the next control, and the arrow keys move between cells.
    m_table->setTabKeyNavigation(on);
}

int TableView::recordCount() const
{
    return m_model->rowCount();
}

CustomDrawCell TableView::cellStyle(int row, int column) const
{
    CustomDrawCell cell;
    cell.view = const_cast<TableView *>(this);
    cell.row = row;
    cell.column = m_columns.value(column);
    cell.selected = row == m_model->currentRow();
    if (OnCustomDrawCell && !m_customDrawFailed) {
        try {
            OnCustomDrawCell(cell.view, cell);
        } catch (...) {
            // Reported once: every repaint would fail again and stack up
            // error windows. Drawing goes on plain until the rows change.
            m_customDrawFailed = true;
            // The failure flag is already set here, because showing an error can repaint the grid
            // and enter this method again.
            ui::handleException(cell.view, std::current_exception());
            // A fresh cell is returned, as the handler may have set some colours before it threw.
            return CustomDrawCell{cell.view, row, cell.column, cell.selected, {}, {}};
        }
    }
    return cell;
}

// Recomputes every summary from scratch, reading all records once per summary. Results go into two
// maps: by upper-case field name for footerText(), and by column index for the footer's painting.
// Without an active dataset or a known field, the value formatted is 0.
void TableView::refreshFooter()
{
    m_footerTexts.clear();
    m_footer->texts.clear();
    data::Dataset *ds = m_source ? m_source->dataSet() : nullptr;
    for (const Summary &s : std::as_const(m_summaries)) {
        double total = 0;
        int count = 0;
        double low = 0, high = 0;
        const data::Field *f = ds && ds->isActive() ? ds->findField(s.fieldName) : nullptr;
        if (f) {
            for (int row = 0; row < ds->recordCount(); ++row) {
                const QVariant v = ds->valueAt(row, f->index());
                // Nulls count nowhere: 10, null and 20 give sum 30, count 2, minimum 10 and
                // average 15.
                if (v.isNull())
                    continue;
                const double d = v.toDouble();
                // The first value seeds both limits; starting from 0 would make the minimum of 5
                // and 8 come out as 0.
                low = count == 0 ? d : qMin(low, d);
                high = count == 0 ? d : qMax(high, d);
                total += d;
                ++count;
            }
        }
        double value = 0;
        switch (s.kind) {
        case SummaryKind::Sum: value = total; break;
        case SummaryKind::Count: value = count; break;
        case SummaryKind::Min: value = low; break;
        case SummaryKind::Max: value = high; break;
        case SummaryKind::Average: value = count ? total / count : 0; break;
        }
        const QString text = data::formatFloat(s.format, value);
        // A second summary on the same field replaces the text of the first.
        m_footerTexts.insert(s.fieldName.toUpper(), text);
        // A field without a column still has its text in footerText(), but nothing is drawn for
        // it.
        if (GridColumn *c = columnByField(s.fieldName))
            m_footer->texts.insert(c->index, text);
    }
    m_footer->update();
}

} // namespace zorva::grid
