/*
 * Line edit that turns typed text to upper case when m_upperCase is set and reports text changes
 * through OnChange.
 */
#include "ui/Edit.h"

namespace zorva::ui {

Edit::Edit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_upperCase && text != text.toUpper()) {
            // setText() sends the cursor to the end, so its place is kept and put back.
            const int cursor = cursorPosition();
            setText(text.toUpper());
            setCursorPosition(cursor);
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this] { OnChange.dispatch(this, this); });
}

} // namespace zorva::ui
