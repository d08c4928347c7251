/*
 * Menu action that keeps caption and shortcut apart and joins them only for display. Triggering it
 * in a menu fires OnClick; sub-items live in a QMenu made when the first one is added.
 */
#include "ui/MenuItem.h"

#include <QMenu>

namespace zorva::ui {

MenuItem::MenuItem(QObject *parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] { OnClick.dispatch(this, this); });
}

void MenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    // A lone dash makes the item a separator, and any other caption turns it back into a normal
    // item.
    setSeparator(caption == QLatin1String("-"));
    showText();
}

void MenuItem::setShortCut(const ShortCut &shortCut)
{
    m_shortCut = shortCut;
    showText();
}

void MenuItem::showText()
{
    // The shortcut is shown in the menu only; the window routes the key itself.
    setText(m_shortCut.isEmpty() ? m_caption : m_caption + QLatin1Char('\t') + m_shortCut.toText());
}

// Calls OnClick directly, without Qt's triggered signal; KeyRouter uses this for shortcuts.
void MenuItem::click()
{
    OnClick(this);
}

QList<MenuItem *> MenuItem::items() const
{
    QList<MenuItem *> result;
    // An item without a submenu gives an empty list, which ends the search in PopupMenu.
    if (QMenu *sub = menu())
        for (QAction *a : sub->actions())
            if (auto *item = dynamic_cast<MenuItem *>(a))
                result.append(item);
    return result;
}

void MenuItem::addItem(MenuItem *item)
{
    if (!menu())
        setMenu(new QMenu(qobject_cast<QWidget *>(parent())));
    menu()->addAction(item);
}

} // namespace zorva::ui
