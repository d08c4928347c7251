/*
 * Keeps registered classes in one hash keyed by upper-case name, so lookup ignores case and a
 * repeated name replaces the earlier entry.
 */
#include "ui/ClassRegistry.h"

#include <QHash>

namespace zorva::ui {

namespace {

QHash<QString, RegisteredClass> &registry()
{
    static QHash<QString, RegisteredClass> classes;
    return classes;
}

} // namespace

void registerClass(RegisteredClass entry)
{
    // Copied before the entry is moved.
    const QString key = entry.name.toUpper();
    registry().insert(key, std::move(entry));
}

const RegisteredClass *GetClass(const QString &name)
{
    const auto it = registry().constFind(name.toUpper());
    return it == registry().constEnd() ? nullptr : &*it;
}

} // namespace zorva::ui
