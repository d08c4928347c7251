/*
 * Describes a class by name, handlers and field binders; lookups follow m_base from the derived
 * class upwards.
 */
#include "ui/OwnerClass.h"

namespace zorva::ui {

bool OwnerClass::inheritsFrom(const QString &className) const
{
    for (const OwnerClass *c = this; c; c = c->m_base)
        if (c->m_name == className)
            return true;
    return false;
}

// The nearest class wins, so a derived handler hides a base one of the same name. The pointer
// leads into that class's own table.
const HandlerEntry *OwnerClass::findHandler(const QString &name) const
{
    for (const OwnerClass *c = this; c; c = c->m_base) {
        const auto it = c->m_handlers.find(name);
        if (it != c->m_handlers.end())
            return &*it;
    }
    return nullptr;
}

// Derived fields come first, and repeated names are kept.
QList<QPair<QString, OwnerClass::FieldBinder>> OwnerClass::fields() const
{
    QList<QPair<QString, FieldBinder>> all;
    for (const OwnerClass *c = this; c; c = c->m_base)
        all.append(c->m_fields);
    return all;
}

} // namespace zorva::ui
