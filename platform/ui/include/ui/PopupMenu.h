#pragma once

#include "ui/Keys.h"

#include <QMenu>

namespace zorva::ui {

class MenuItem;

// A pop-up menu: shown on the context click of the controls that name it,
// and searched for shortcuts by the window's key routing.
class PopupMenu : public QMenu {
public:
    explicit PopupMenu(QWidget *parent = nullptr);

    QList<MenuItem *> items() const;
    void addItem(MenuItem *item);
    // The first enabled item (sub-items included) with that shortcut, or null.
    MenuItem *findShortCut(const ShortCut &shortCut) const;
};

} // namespace zorva::ui
