#include "ui/MenuItem.h"

#include <QMenu>

namespace zorva::ui {

MenuItem::MenuItem(QObject *parent) : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] { OnClick.dispatch(this, this); });
}

void MenuItem::setCaption(const QString &caption)
{
    setSeparator(caption == QLatin1String("-"));
    setText(caption);
}

void MenuItem::setShortCut(const ShortCut &shortCut)
{
    m_shortCut = shortCut;
    // Shown in the menu only; the window routes the key itself.
    setShortcut(QKeySequence());
    setText(text().section(QLatin1Char('\t'), 0, 0) + (shortCut.isEmpty() ? QString() : QLatin1Char('\t') + shortCut.toText()));
}

void MenuItem::click()
{
    OnClick(this);
}

QList<MenuItem *> MenuItem::items() const
{
    QList<MenuItem *> result;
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
