#pragma once

#include "grid/FieldLink.h"

#include <ui/Edit.h>

namespace zorva::grid {

// A text box on one field. Typing puts the dataset into edit state; the
// typed text goes into the field when the control loses the focus (or when
// the window stores pending edits). A value the program puts into the field
// replaces the typed text; a typed text the field refuses stays shown until
// it is corrected or undone with Esc.
class DBEdit : public ui::Edit {
public:
    explicit DBEdit(QWidget *parent = nullptr);

    FieldLink &link() { return *m_link; }
    void storePendingEdit() override;
    bool isModified() const { return m_modified; }
    // Esc while a typed text is pending: the field's stored value comes back,
    // selected, and the window does not see the key.
    bool wantsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    void undoPendingEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    FieldLink *m_link;
    bool m_modified = false;
    bool m_refreshing = false;
    bool m_storing = false;
};

} // namespace zorva::grid
