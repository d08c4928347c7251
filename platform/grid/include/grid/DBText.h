#pragma once

#include "grid/FieldLink.h"

#include <ui/Label.h>

namespace zorva::grid {

// A label showing one field's display text.
class DBText : public ui::Label {
public:
    explicit DBText(QWidget *parent = nullptr);
    FieldLink &link() { return *m_link; }

private:
    FieldLink *m_link;
};

} // namespace zorva::grid
