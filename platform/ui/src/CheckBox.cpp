#include "ui/CheckBox.h"

namespace zorva::ui {

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!m_fromCode)
            OnClick.dispatch(this, this);
    });
}

void CheckBox::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    m_fromCode = true;
    QCheckBox::setChecked(checked);
    m_fromCode = false;
    OnClick(this);
}

} // namespace zorva::ui
