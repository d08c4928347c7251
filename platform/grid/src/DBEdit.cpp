#include "grid/DBEdit.h"

#include <data/Dataset.h>

#include <ui/Guard.h>
#include <ui/Keys.h>

#include <QKeyEvent>
#include <QScopedValueRollback>

#include <utility>

namespace zorva::grid {

DBEdit::DBEdit(QWidget *parent) : ui::Edit(parent)
{
    m_link = new FieldLink(this, [this] { refresh(); });
    // A value the program puts into the field replaces what was typed.
    m_link->setOnFieldChanged([this] {
        if (!m_storing) {
            m_modified = false;
            m_undoRefused = {};
        }
        refresh();
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_modified = true;
        ui::runGuarded(this, [this] { m_link->edit(); });
    });
}

void DBEdit::refresh()
{
    data::Dataset *ds = m_link->dataSet();
    const bool editing = ds && (ds->state() == data::DatasetState::Edit || ds->state() == data::DatasetState::Insert);
    if (!editing)
        m_undoRefused = {}; // the record was saved or left
    if (m_modified && editing)
        return; // keep what the user typed until it is stored or the record is left
    m_refreshing = true;
    data::Field *f = m_link->field();
    const QString shown = f ? f->asString() : QString();
    if (shown != text())
        setText(shown);
    m_modified = false;
    m_refreshing = false;
}

void DBEdit::storePendingEdit()
{
    if (!m_modified)
        return;
    data::Field *f = m_link->field();
    if (!f)
        return;
    m_link->edit();
    {
        // On a refused text the flag drops and the typed text stays, to be corrected.
        const QScopedValueRollback storing(m_storing, true);
        f->setAsString(text());
    }
    m_modified = false;
}

bool DBEdit::wantsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    return key == ui::VK_ESCAPE && modifiers == Qt::NoModifier && (m_modified || refusedValueShown());
}

void DBEdit::undoPendingEdit()
{
    m_modified = false;
    refresh();
    selectAll();
}

void DBEdit::setRefused(std::function<void()> undo)
{
    const data::Field *f = m_link->field();
    m_undoRefused = f ? std::move(undo) : std::function<void()>();
    m_refusedValue = f ? f->value() : QVariant();
}

bool DBEdit::refusedValueShown() const
{
    const data::Field *f = m_link->field();
    return m_undoRefused && f && f->value() == m_refusedValue;
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && wantsKey(ui::VK_ESCAPE, event->modifiers())) {
        // One Esc goes back to what is stored: past a typed text, and past
        // a refused value too.
        const std::function<void()> undo = refusedValueShown() ? std::exchange(m_undoRefused, {}) : nullptr;
        undoPendingEdit();
        if (undo) {
            ui::runGuarded(this, undo);
            selectAll();
        }
        event->accept();
        return;
    }
    ui::Edit::keyPressEvent(event);
}

} // namespace zorva::grid
