/*
 * Radio button that fires OnClick when it becomes checked, by the user or by code, but not when it
 * is cleared.
 */
#include "ui/RadioButton.h"

#include "ui/Accelerators.h"

namespace zorva::ui {

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_fromCode)
            OnClick.dispatch(this, this);
    });
}

void RadioButton::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    // The flag silences the toggled handler during the change, so OnClick runs once, from here,
    // after the state is settled.
    m_fromCode = true;
    QRadioButton::setChecked(checked);
    m_fromCode = false;
    if (checked)
        OnClick(this);
}

void RadioButton::setCaption(const QString &caption)
{
    setText(caption);
    acceleratorChanged(this);
}

} // namespace zorva::ui
