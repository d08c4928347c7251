/*
 * Lets the user pick a record of one dataset by its shown text and stores that record's key in a
 * field of another. m_list feeds the items and m_link the bound field; a change on either side
 * runs fillList or showField.
 */
#include "grid/DBLookupComboBox.h"

#include <data/Dataset.h>

namespace zorva::grid {

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : ui::ComboBox(parent)
{
    m_link = new FieldLink(this, [this] { showField(); });
    m_list = new FieldLink(this, [this] { fillList(); });
    // activated fires for choices made by the user, so setKeyValue calls from the refresh code do
    // not write back to the field.
    connect(this, &QComboBox::activated, this, [this] {
        ui::runGuarded(this, [this] {
            if (data::Field *f = m_link->field()) {
                m_link->edit();
                f->setValue(keyValue());
            }
        });
    });
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    fillList();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    fillList();
}

QVariant DBLookupComboBox::keyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void DBLookupComboBox::setKeyValue(const QVariant &value)
{
    for (int i = 0; i < count(); ++i) {
        const QVariant key = itemData(i);
        // Comparing as text lets the number 5 match the string "5"; a null value is kept out
        // because its empty text would match an empty key.
        if (key == value || (!value.isNull() && key.toString() == value.toString())) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void DBLookupComboBox::fillList()
{
    // clear() drops the selection, so the key is saved first; showField then overrides it if a
    // field is bound.
    const QVariant keep = keyValue();
    clear();
    data::Dataset *ds = m_list ? m_list->dataSet() : nullptr;
    if (!ds || !ds->isActive() || m_keyField.isEmpty() || m_listField.isEmpty())
        return;
    const data::Field *key = ds->findField(m_keyField);
    const data::Field *shown = ds->findField(m_listField);
    if (!key || !shown)
        return;
    for (int row = 0; row < ds->recordCount(); ++row)
        addItem(ds->valueAt(row, shown->index()).toString(), ds->valueAt(row, key->index()));
    setKeyValue(keep);
    showField();
}

void DBLookupComboBox::showField()
{
    if (data::Field *f = m_link ? m_link->field() : nullptr)
        setKeyValue(f->value());
}

} // namespace zorva::grid
