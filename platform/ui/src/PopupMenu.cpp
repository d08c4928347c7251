/*
 * Pop-up menu that can find the enabled item holding a shortcut, at any depth of its submenus.
 */
#include "ui/PopupMenu.h"

#include "ui/MenuItem.h"

namespace zorva::ui {

namespace {

// Goes in menu order, each item before its sub-items. A disabled item is passed over, but its
// sub-items are still searched.
MenuItem *findIn(const QList<MenuItem *> &items, const ShortCut &shortCut)
{
    for (MenuItem *item : items) {
        if (item->shortCut() == shortCut && item->isEnabled())
            return item;
        if (MenuItem *sub = findIn(item->items(), shortCut))
            return sub;
    }
    return nullptr;
}

} // namespace

PopupMenu::PopupMenu(QWidget *parent) : QMenu(parent)
{
}

QList<MenuItem *> PopupMenu::items() const
{
    QList<MenuItem *> result;
    for (QAction *a : actions())
        if (auto *item = dynamic_cast<MenuItem *>(a))
            result.append(item);
    return result;
}

void PopupMenu::addItem(MenuItem *item)
{
    addAction(item);
}

MenuItem *PopupMenu::findShortCut(const ShortCut &shortCut) const
{
    // Without this test, an empty shortcut could match an item that has none.
    if (shortCut.isEmpty())
        return nullptr;
    return findIn(items(), shortCut);
}

} // namespace zorva::ui
