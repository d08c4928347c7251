#pragma once

#include "grid/FieldLink.h"

#include <ui/Edit.h>

#include <QVariant>

#include <functional>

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
    // The window's exit check refused the value this edit stored (a code
    // that names nothing): while the record is edited and the field still
    // holds that value, Esc also runs `undo` (which brings back what is
    // stored) instead of reaching the window. A value the program puts into
    // the field ends it; an empty `undo` too.
    void setRefused(std::function<void()> undo);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    bool refusedValueShown() const;

    FieldLink *m_link;
    std::function<void()> m_undoRefused;
    QVariant m_refusedValue;
    bool m_modified = false;
    bool m_refreshing = false;
    bool m_storing = false;
};

} // namespace zorva::grid
