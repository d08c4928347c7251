#pragma once

#include "grid/FieldLink.h"

#include <ui/ComboBox.h>

#include <QVariant>

namespace zorva::grid {

// A drop-down list of the rows of a list data source, showing the list
// field and standing for the key field's value. With a data field it
// writes the chosen key into that field.
class DBLookupComboBox : public ui::ComboBox {
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    FieldLink &link() { return *m_link; }
    FieldLink &listLink() { return *m_list; }
    void setKeyField(const QString &name);
    void setListField(const QString &name);

    QVariant keyValue() const;
    void setKeyValue(const QVariant &value);

private:
    void fillList();
    void showField();

    FieldLink *m_link;
    FieldLink *m_list;
    QString m_keyField;
    QString m_listField;
};

} // namespace zorva::grid
