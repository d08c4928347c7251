#include "ui/Memo.h"

namespace zorva::ui {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true); // Tab leaves the box; Enter stays in it
    connect(this, &QPlainTextEdit::textChanged, this, [this] { OnChange.dispatch(this, this); });
}

QStringList Memo::lines() const
{
    return toPlainText().split(QLatin1Char('\n'));
}

} // namespace zorva::ui
