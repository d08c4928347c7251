#pragma once

#include "ui/Event.h"

#include <Qt>

class QWidget;

namespace zorva::ui {

class PopupMenu;

// What every visual component has besides its Qt widget: the platform's
// events, its pop-up menu and its tag. Key events are fired by the window's
// key routing, focus events by the window's focus tracking.
class Control {
public:
    virtual ~Control() = default;

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    PopupMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(PopupMenu *menu) { m_popupMenu = menu; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Stores a pending edit into its field (data controls); runs when the
    // control loses the focus, before its OnExit, and may refuse by throwing.
    virtual void storePendingEdit() {}
    // True when the control takes this key itself, before the window's
    // pop-up-menu shortcuts and key preview see it (a data edit takes Esc
    // to undo what was typed).
    virtual bool wantsKey(int key, Qt::KeyboardModifiers modifiers) const
    {
        Q_UNUSED(key);
        Q_UNUSED(modifiers);
        return false;
    }

    // True when the control can take the focus now (visible, enabled, in a
    // visible window), as the platform's CanFocus.
    static bool canFocus(const QWidget *widget);

private:
    PopupMenu *m_popupMenu = nullptr;
    int m_tag = 0;
};

// The control behind a widget (null for plain Qt widgets).
inline Control *asControl(QObject *object)
{
    return dynamic_cast<Control *>(object);
}

} // namespace zorva::ui
