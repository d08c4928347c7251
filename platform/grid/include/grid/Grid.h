#pragma once

#include <ui/Control.h>

#include <QWidget>

namespace zorva::grid {

class TableView;

// The pack's grid: a container that shows its (first) view.
class Grid : public QWidget, public ui::Control {
public:
    explicit Grid(QWidget *parent = nullptr);

    void addView(TableView *view);
    QList<TableView *> views() const { return m_views; }
    TableView *activeView() const { return m_views.value(0); }

private:
    QList<TableView *> m_views;
};

} // namespace zorva::grid
