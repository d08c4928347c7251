#pragma once

#include <QObject>
#include <QString>

namespace zorva::grid {

// A column of a grid: the pack's views keep them as named components; the
// plain data grid passes one to its title-click handler.
class GridColumn : public QObject {
public:
    explicit GridColumn(QObject *parent = nullptr) : QObject(parent) {}

    QString fieldName;
    QString caption;
    int width = 64;             // 0: default width
    bool visible = true;
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alignment;
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    int bandIndex = 0;
    // Sort order the view shows for this column: 0 none, 1 ascending, 2 descending.
    int sortOrder = 0;
    int index = -1;             // position among the grid's columns
};

} // namespace zorva::grid
