/*
 * Shows the display text of the linked field, or nothing when no field is found.
 */
#include "grid/DBText.h"

#include <data/Field.h>

namespace zorva::grid {

DBText::DBText(QWidget *parent) : ui::Label(parent)
{
    m_link = new FieldLink(this, [this] {
        data::Field *f = m_link ? m_link->field() : nullptr;
        setText(f ? f->displayText() : QString());
    });
}

} // namespace zorva::grid
