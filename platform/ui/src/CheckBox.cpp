/*
 * Raises OnClick when the check state changes: through dispatch when toggled from outside
 * setChecked, by a direct call when setChecked changes it.
 */
#include "ui/CheckBox.h"

#include "ui/Accelerators.h"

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
    // Silences the toggled handler, so OnClick runs once.
    m_fromCode = true;
    QCheckBox::setChecked(checked);
    m_fromCode = false;
    OnClick(this);
}

void CheckBox::setCaption(const QString &caption)
{
    setText(caption);
    acceleratorChanged(this);
}

} // namespace zorva::ui
