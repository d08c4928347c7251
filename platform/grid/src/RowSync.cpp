/*
 * Ties a table view's current cell to the model's current record in both directions. Record
 * changes and resets reach the view through follow(), while moves made in the view go to the model
 * in a guarded call. The m_syncing flag keeps the first path from triggering the second.
 */
#include "RowSync.h"

#include "grid/DataSource.h"
#include "grid/GridModel.h"

#include <ui/Guard.h>

#include <QTableView>

namespace zorva::grid {

RowSync::RowSync(QTableView *view, GridModel *model, std::function<void()> afterReset)
    : QObject(view), m_view(view), m_model(model)
{
    connect(model, &data::DatasetModel::currentRowChanged, this, [this](int row) { follow(row); });
    connect(model, &QAbstractItemModel::modelReset, this, [this, afterReset] {
        // The callback runs before follow(), so column layout is restored before a cell becomes
        // current.
        if (afterReset)
            afterReset();
        follow(m_model->currentRow());
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
        if (m_syncing || !now.isValid())
            return;
        m_column = now.column();
        if (now.row() != m_model->currentRow())
            ui::runGuarded(m_view, [&] { m_model->setCurrentRow(now.row()); });
    });
}

void RowSync::bindSource(DataSource *source)
{
    // A former source must not go on pushing its dataset into the model.
    disconnect(m_sourceConnection);
    disconnect(m_sourceGone);
    m_model->setDataset(source ? source->dataSet() : nullptr);
    if (!source)
        return;
    m_sourceConnection = connect(source, &DataSource::dataSetChanged, this,
                                 [this, source] { m_model->setDataset(source->dataSet()); });
    m_sourceGone = connect(source, &QObject::destroyed, this, [this] { m_model->setDataset(nullptr); });
}

int RowSync::column() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().column() : m_column;
}

void RowSync::setColumn(int column)
{
    m_column = column;
    follow(m_model->currentRow());
}

void RowSync::follow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    // With m_column 7 and five columns, column 4 becomes current; m_column stays 7, because the
    // currentChanged handler returns early while m_syncing is set.
    m_view->setCurrentIndex(m_model->index(row, qBound(0, m_column, qMax(0, m_model->columnCount() - 1))));
    m_syncing = false;
}

} // namespace zorva::grid
