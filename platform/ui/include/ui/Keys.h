#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

namespace zorva::ui {

// The platform's virtual key codes, as key handlers see them.
enum VirtualKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_INSERT = 45, VK_DELETE = 46,
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12
};

// A key with its modifier keys, as a menu item's shortcut stores it.
struct ShortCut {
    int key = 0;  // virtual key code; 0 = none
    Qt::KeyboardModifiers modifiers;

    bool isEmpty() const { return key == 0; }
    bool operator==(const ShortCut &other) const { return key == other.key && modifiers == other.modifiers; }

    // "Esc", "Enter", "Insert", "Ctrl+Delete", "Alt+F4", "Ctrl+S", "F3"; an
    // unknown text gives an empty shortcut with *ok false.
    static ShortCut fromText(const QString &text, bool *ok = nullptr);
    QString toText() const;
};

// The virtual key code of a Qt key (0 when it has none).
int virtualKey(int qtKey);
ShortCut shortCutOf(const QKeyEvent &event);

} // namespace zorva::ui
