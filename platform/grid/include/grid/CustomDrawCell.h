#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace zorva::grid {

class GridColumn;
class TableView;

// One cell about to be drawn, for a view's custom-draw handler: it may set
// the text and background colours; the grid then draws the cell's content.
struct CustomDrawCell {
    TableView *view = nullptr;
    int row = -1;
    GridColumn *column = nullptr;
    bool selected = false;
    QColor textColor;
    QColor brushColor;

    // The value and display text of a field of the cell's record.
    QVariant value(const QString &fieldName) const;
    QString displayText(const QString &fieldName) const;
};

} // namespace zorva::grid
