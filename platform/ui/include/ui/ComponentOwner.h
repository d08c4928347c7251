#pragma once

#include "ui/Errors.h"
#include "ui/OwnerClass.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace zorva::lang {
class LangTexts;
}

namespace zorva::ui {

struct Definition;

// What windows and data modules share: components created from the stored
// definition of their class, found by name, with their events bound to the
// class's handlers.
class ComponentOwner {
public:
    virtual ~ComponentOwner();

    // The most derived class (declared with ZORVA_OWNER_CLASS).
    virtual const OwnerClass &ownerClass() const = 0;
    // The QObject behind this owner (the window itself).
    virtual QObject *ownerObject() = 0;
    // The stored class of the owner itself ("TForm", "TDataModule").
    virtual QString storedClassName() const = 0;

    // The instance name that the definition gives ("F_ImportacaoProduto").
    QString instanceName() const { return m_instanceName; }

    // The component of that name, or null.
    QObject *findComponent(const QString &name) const;
    // The component of that name and class; a missing component or another
    // class is an error (LoadError).
    template <class T>
    T *component(const QString &name) const
    {
        T *typed = dynamic_cast<T *>(findComponent(name));
        if (!typed)
            throw LoadError(QStringLiteral("Componente %1 não encontrado em %2").arg(name, m_instanceName));
        return typed;
    }
    // Every component in creation order (menu items, grid views and columns included).
    QList<QObject *> components() const { return m_components; }
    QString componentClassName(const QObject *component) const;

    // The translation component of the window, when its definition has one.
    lang::LangTexts *translation() const { return m_translation; }

protected:
    ComponentOwner() = default;
    // Builds the components of the class's stored definition (with its
    // bases), assigns the fields and binds the events. Throws LoadError.
    void loadDefinition();
    // Throws away a window whose loading failed (no OnDestroy).
    void discardComponents();

private:
    friend class Loader;
    friend class LoadContext;
    QString m_instanceName;
    QList<QObject *> m_components;
    QHash<QString, QObject *> m_byName;
    QHash<const QObject *, QString> m_classOf;
    lang::LangTexts *m_translation = nullptr;
    QList<QMetaObject::Connection> m_watch;
};

} // namespace zorva::ui
