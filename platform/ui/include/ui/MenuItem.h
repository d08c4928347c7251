#pragma once

#include "ui/Event.h"
#include "ui/Keys.h"

#include <QAction>

namespace zorva::ui {

class PopupMenu;

// One item of a pop-up menu (a caption of "-" makes a separator). Its
// shortcut is routed by the window, never registered with Qt.
class MenuItem : public QAction {
public:
    explicit MenuItem(QObject *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    ShortCut shortCut() const { return m_shortCut; }
    void setShortCut(const ShortCut &shortCut);

    // Runs the click handler, enabled or not (the platform's Click).
    void click();

    // Sub-items, when the item opens a sub-menu.
    QList<MenuItem *> items() const;
    void addItem(MenuItem *item);

    NotifyEvent OnClick;

private:
    void showText();

    QString m_caption;
    ShortCut m_shortCut;
};

} // namespace zorva::ui
