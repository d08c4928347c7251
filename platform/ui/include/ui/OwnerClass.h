#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <utility>

namespace zorva::ui {

class ComponentOwner;

// One handler of a window class, its signature erased: `function` holds a
// std::function<void(ComponentOwner &, Args...)>.
struct HandlerEntry {
    QString name;
    std::any function;
};

// The class information of a window (or data module) class: its name, its
// base, the handlers its stored definition may bind by name and the fields
// that receive its components. Lookups walk from the most derived class to
// the root, so a derived handler of the same name replaces the base's.
class OwnerClass {
public:
    using FieldBinder = std::function<bool(ComponentOwner &, QObject *)>;

    template <class C>
    class Builder;

    template <class C>
    static Builder<C> define(const char *className, const OwnerClass *base = nullptr);

    QString className() const { return m_name; }
    const OwnerClass *base() const { return m_base; }
    bool inheritsFrom(const QString &className) const;

    // The handler bound for `name`, from this class up to the root; null
    // when no class of the chain declares it.
    const HandlerEntry *findHandler(const QString &name) const;
    // Every field of the chain, the most derived first.
    QList<QPair<QString, FieldBinder>> fields() const;

private:
    QString m_name;
    const OwnerClass *m_base = nullptr;
    QHash<QString, HandlerEntry> m_handlers;
    QList<QPair<QString, FieldBinder>> m_fields;
};

template <class C>
class OwnerClass::Builder {
public:
    Builder(const char *className, const OwnerClass *base)
    {
        m_class.m_name = QString::fromLatin1(className);
        m_class.m_base = base;
    }

    // A handler: a member function of C taking the event's arguments.
    template <class... Args>
    Builder &handler(const char *name, void (C::*member)(Args...))
    {
        std::function<void(ComponentOwner &, Args...)> fn =
            [member](ComponentOwner &owner, Args... args) {
                (static_cast<C &>(owner).*member)(std::forward<Args>(args)...);
            };
        const QString key = QString::fromLatin1(name);
        m_class.m_handlers.insert(key, HandlerEntry{key, std::move(fn)});
        return *this;
    }

    // A field that receives the component of that name after loading; the
    // component must be of the field's class (or derived from it).
    template <class T>
    Builder &field(const char *name, T *C::*member)
    {
        m_class.m_fields.append({QString::fromLatin1(name), [member](ComponentOwner &owner, QObject *object) {
                                     T *typed = dynamic_cast<T *>(object);
                                     if (!typed)
                                         return false;
                                     static_cast<C &>(owner).*member = typed;
                                     return true;
                                 }});
        return *this;
    }

    operator OwnerClass() const { return m_class; }

private:
    OwnerClass m_class;
};

template <class C>
OwnerClass::Builder<C> OwnerClass::define(const char *className, const OwnerClass *base)
{
    return Builder<C>(className, base);
}

} // namespace zorva::ui

// Declares the class information of a window class. In the .cpp:
//   const zorva::ui::OwnerClass &TF_X::staticClass()
//   {
//       static const zorva::ui::OwnerClass cls =
//           zorva::ui::OwnerClass::define<TF_X>("TF_X", &TF_Base::staticClass())
//               .handler("B_OKClick", &TF_X::B_OKClick)
//               .field("B_OK", &TF_X::B_OK);
//       return cls;
//   }
#define ZORVA_OWNER_CLASS(Class)                                                                   \
public:                                                                                            \
    static const ::zorva::ui::OwnerClass &staticClass();                                         \
    const ::zorva::ui::OwnerClass &ownerClass() const override { return Class::staticClass(); }  \
                                                                                                   \
private:
