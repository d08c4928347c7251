#pragma once

#include "ui/ComponentOwner.h"
#include "ui/Event.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace zorva::ui {

class LoadContext;

// How a stored component class ("TSpeedButton", "TcxGridDBTableView") is
// created and how its stored properties and events are applied. Layers add
// their classes from explicit registration functions.
struct ComponentClass {
    using Creator = std::function<QObject *(LoadContext &context, QObject *parent)>;
    using PropertySetter = std::function<void(QObject *component, const QJsonValue &value, LoadContext &context)>;
    using EventBinder = std::function<bool(QObject *component, const HandlerEntry &handler, ComponentOwner &owner)>;

    QString name;
    QString base;   // a registered class whose properties and events this one has too
    Creator create; // may be empty for abstract bases
    QHash<QString, PropertySetter> properties;
    QHash<QString, EventBinder> events;
    // Properties whose value names another component: the setter runs after
    // every component exists.
    QSet<QString> references;
    // Properties that need others set first (an item index after the
    // items, parameters after the statement text): applied with the references.
    QSet<QString> late;
    // Runs once every property of every component is set (before events
    // are bound): for classes that assemble their parts (a grid view and
    // its columns).
    std::function<void(QObject *component, LoadContext &context)> loaded;
};

class ComponentRegistry {
public:
    static void add(ComponentClass componentClass);
    static const ComponentClass *find(const QString &name);
    static const ComponentClass::PropertySetter *findProperty(const QString &className, const QString &property,
                                                              bool *isReference = nullptr, bool *isLate = nullptr);
    static const ComponentClass::EventBinder *findEvent(const QString &className, const QString &event);
    // True when `className` is `ancestor` or registered as derived from it.
    static bool inherits(const QString &className, const QString &ancestor);
    static void runLoaded(const QString &className, QObject *component, LoadContext &context);
};

// Binds an event member of a component class to a handler of the window,
// checking that the handler has the event's signature.
template <class Component, class... Args>
ComponentClass::EventBinder eventBinder(Event<void(Args...)> Component::*member)
{
    return [member](QObject *object, const HandlerEntry &handler, ComponentOwner &owner) {
        auto *function = std::any_cast<std::function<void(ComponentOwner &, Args...)>>(&handler.function);
        auto *component = dynamic_cast<Component *>(object);
        if (!function || !component)
            return false;
        ComponentOwner *ownerPtr = &owner;
        (component->*member) = Event<void(Args...)>(
            [fn = *function, ownerPtr](Args... args) { fn(*ownerPtr, std::forward<Args>(args)...); },
            handler.name);
        return true;
    };
}

// The state of one load: the owner, the component being set up, references.
class LoadContext {
public:
    explicit LoadContext(ComponentOwner &owner) : m_owner(owner) {}

    ComponentOwner &owner() const { return m_owner; }
    QString componentName() const { return m_component; }
    void setComponentName(const QString &name) { m_component = name; }

    // A component of this window by name, or "F_Window.Component" of another
    // live window or data module. Throws LoadError when it does not resolve.
    QObject *resolve(const QString &reference) const;
    template <class T>
    T *resolveAs(const QString &reference) const
    {
        QObject *object = resolve(reference);
        T *typed = dynamic_cast<T *>(object);
        if (!typed)
            fail(QStringLiteral("%1 não é do tipo esperado").arg(reference));
        return typed;
    }

    [[noreturn]] void fail(const QString &message) const;

private:
    ComponentOwner &m_owner;
    QString m_component;
};

} // namespace zorva::ui
