/*
 * A combo box that dispatches OnChange either on index changes or just when the user picks an
 * item, as chosen at construction.
 */
#include "ui/ComboBox.h"

#include <QLineEdit>

namespace zorva::ui {

ComboBox::ComboBox(QWidget *parent, bool changeOnAnyChange) : QComboBox(parent)
{
    if (changeOnAnyChange)
        connect(this, &QComboBox::currentIndexChanged, this, [this] { OnChange.dispatch(this, this); });
    else
        connect(this, &QComboBox::activated, this, [this] { OnChange.dispatch(this, this); });
}

void ComboBox::setText(const QString &text)
{
    const int index = findText(text);
    // Text not in the list needs an editable box.
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
}

} // namespace zorva::ui
