#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>

namespace zorva::ui {

// The class registry: classes registered by name from the start-up list and
// created by name later (the bank rule classes "TkxBanco341" ...).
struct RegisteredClass {
    QString name;
    std::type_index base;               // what create() returns a pointer to
    std::function<void *()> create;     // a new instance, as a pointer to `base`
};

void registerClass(RegisteredClass entry);
// The registered class, or null.
const RegisteredClass *GetClass(const QString &name);

// RegisterClass<TkxBanco, TkxBanco341>("TkxBanco341").
template <class Base, class T>
void RegisterClass(const QString &name)
{
    registerClass({name, std::type_index(typeid(Base)), [] { return static_cast<void *>(static_cast<Base *>(new T())); }});
}

// A new instance of the registered class as a Base, or null when the name is
// unknown or was registered under another base.
template <class Base>
std::unique_ptr<Base> CreateRegistered(const QString &name)
{
    const RegisteredClass *entry = GetClass(name);
    if (!entry || entry->base != std::type_index(typeid(Base)))
        return nullptr;
    return std::unique_ptr<Base>(static_cast<Base *>(entry->create()));
}

} // namespace zorva::ui
