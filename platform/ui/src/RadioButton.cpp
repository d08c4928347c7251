#include "ui/RadioButton.h"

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
    m_fromCode = true;
    QRadioButton::setChecked(checked);
    m_fromCode = false;
    if (checked)
        OnClick(this);
}

} // namespace zorva::ui
