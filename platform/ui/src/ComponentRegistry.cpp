/*
 * Looks up component classes by name and follows their base names from derived to root. The
 * searches for properties, events, ancestry and the loaded hook share that walk, which ends at a
 * match, at an empty base or at a class that is not registered. The table fills itself with the
 * standard components on first use.
 */
#include "ui/ComponentRegistry.h"

#include "StandardComponents.h"

namespace zorva::ui {

namespace {

QHash<QString, ComponentClass> &classes()
{
    static QHash<QString, ComponentClass> registered;
    static bool standard = false;
    if (!standard) {
        // Set before the call, so that a registration that comes back here does not start it
        // again.
        standard = true;
        registerStandardComponents(registered);
    }
    return registered;
}

} // namespace

void ComponentRegistry::add(ComponentClass componentClass)
{
    const QString name = componentClass.name;
    classes().insert(name, std::move(componentClass));
}

const ComponentClass *ComponentRegistry::find(const QString &name)
{
    const auto &all = classes();
    const auto it = all.find(name);
    return it == all.end() ? nullptr : &*it;
}

// The nearest class wins, and the flags come from that class alone; they stay untouched when
// nothing is found.
const ComponentClass::PropertySetter *ComponentRegistry::findProperty(const QString &className, const QString &property,
                                                                      bool *isReference, bool *isLate)
{
    for (const ComponentClass *cls = find(className); cls; cls = find(cls->base)) {
        const auto it = cls->properties.find(property);
        if (it != cls->properties.end()) {
            if (isReference)
                *isReference = cls->references.contains(property);
            if (isLate)
                *isLate = cls->late.contains(property);
            return &*it;
        }
        if (cls->base.isEmpty())
            break;
    }
    return nullptr;
}

const ComponentClass::EventBinder *ComponentRegistry::findEvent(const QString &className, const QString &event)
{
    for (const ComponentClass *cls = find(className); cls; cls = find(cls->base)) {
        const auto it = cls->events.find(event);
        if (it != cls->events.end())
            return &*it;
        if (cls->base.isEmpty())
            break;
    }
    return nullptr;
}

// A registered class counts as its own ancestor.
bool ComponentRegistry::inherits(const QString &className, const QString &ancestor)
{
    for (const ComponentClass *cls = find(className); cls; cls = find(cls->base)) {
        if (cls->name == ancestor)
            return true;
        if (cls->base.isEmpty())
            break;
    }
    return false;
}

void ComponentRegistry::runLoaded(const QString &className, QObject *component, LoadContext &context)
{
    for (const ComponentClass *cls = find(className); cls; cls = find(cls->base)) {
        // Just the nearest hook runs; one on a base class is not called after it.
        if (cls->loaded) {
            cls->loaded(component, context);
            return;
        }
        if (cls->base.isEmpty())
            break;
    }
}

} // namespace zorva::ui
