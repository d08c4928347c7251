/*
 * Routes Qt's clicked signal through the exception guard into click(), which code can also call
 * directly, even on a disabled button.
 */
#include "ui/Button.h"

#include "ui/Accelerators.h"

#include "ui/Form.h"

namespace zorva::ui {

Button::Button(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { click(); }); });
}

void Button::click()
{
    // The form's modal result is already set when OnClick runs.
    if (m_modalResult != 0)
        if (Form *form = Form::formOf(this))
            form->setModalResult(m_modalResult);
    OnClick(this);
}

void Button::setCaption(const QString &caption)
{
    setText(caption);
    acceleratorChanged(this);
}

} // namespace zorva::ui
