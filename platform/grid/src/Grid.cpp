/*
 * Stacks table views in a layout without margins and shows the first one added; later views start
 * hidden.
 */
#include "grid/Grid.h"

#include "grid/TableView.h"

#include <QVBoxLayout>

namespace zorva::grid {

Grid::Grid(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void Grid::addView(TableView *view)
{
    m_views.append(view);
    layout()->addWidget(view);
    view->setVisible(m_views.size() == 1);
}

} // namespace zorva::grid
