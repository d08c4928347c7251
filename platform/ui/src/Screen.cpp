/*
 * Keeps a list of live objects, finds them by name and resolves references such as "Main.Edit1".
 * Entries are QPointers, so an object destroyed without remove() reads as null, is skipped by
 * find() and is dropped at the next add or remove.
 */
#include "ui/Screen.h"

#include "ui/ComponentOwner.h"

#include <QCoreApplication>
#include <QPointer>

namespace zorva::ui {

namespace {

QList<QPointer<QObject>> &live()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

} // namespace

void Screen::add(QObject *object)
{
    // Keeps one entry per object; adding it again moves it to the end.
    remove(object);
    live().append(object);
}

void Screen::remove(QObject *object)
{
    live().removeIf([object](const QPointer<QObject> &p) { return p.isNull() || p.data() == object; });
}

// Ignores case; among equal names the one registered first wins, and listed objects come before
// the application's children.
QObject *Screen::find(const QString &name)
{
    for (const QPointer<QObject> &p : std::as_const(live()))
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return p.data();
    // Objects owned by the application object (the data module).
    if (QCoreApplication *app = QCoreApplication::instance())
        for (QObject *child : app->children())
            if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return child;
    return nullptr;
}

QObject *Screen::resolve(const QString &reference)
{
    // Splits at the first dot: "Main.Query.Field" looks for "Query.Field" in Main. No dot, or one
    // at the start, gives null.
    const int dot = reference.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return nullptr;
    QObject *owner = find(reference.left(dot));
    if (!owner)
        return nullptr;
    const QString component = reference.mid(dot + 1);
    if (auto *componentOwner = dynamic_cast<ComponentOwner *>(owner))
        return componentOwner->findComponent(component);
    // For other owners this searches all descendants and, unlike find(), matches case exactly.
    return owner->findChild<QObject *>(component);
}

} // namespace zorva::ui
