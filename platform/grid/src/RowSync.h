#pragma once

#include <QObject>

#include <functional>

class QTableView;

namespace zorva::grid {

class DataSource;
class GridModel;

// Shows a data source's dataset in a table view and keeps the view's current row and its dataset's current record in
// in step with the dataset's current record: moving in the view moves the dataset (a refused move goes to the
// exception handler), moving the dataset moves the view; the column stays.
class RowSync : public QObject {
public:
    RowSync(QTableView *view, GridModel *model, std::function<void()> afterReset = {});

    // Shows the data source's dataset, following it when the source changes
    // it; shows nothing once the source is gone.
    void bindSource(DataSource *source);

    // The column kept when the view has no current cell.
    int column() const;
    void setColumn(int column);

private:
    void follow(int row);

    QTableView *m_view;
    GridModel *m_model;
    QMetaObject::Connection m_sourceConnection;
    QMetaObject::Connection m_sourceGone;
    bool m_syncing = false;
    int m_column = 0;
};

} // namespace zorva::grid
