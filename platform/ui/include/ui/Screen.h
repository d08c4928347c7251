#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace zorva::ui {

class ComponentOwner;

// The live windows and data modules, by instance name, for definitions that
// refer to components of another window ("F_ImportacaoProduto.DS_MainTable")
// and for the shared objects (the data module with the translation
// dispatcher).
class Screen {
public:
    // Windows add themselves when loaded; other owners (data modules) and
    // plain objects are added by their creator and leave when destroyed.
    static void add(QObject *object);
    static void remove(QObject *object);
    // The first live object of that instance name (case-insensitive), or
    // null; objects owned by the application object count too.
    static QObject *find(const QString &name);
    // "Owner.Component": the component of a live window or data module.
    static QObject *resolve(const QString &reference);
};

} // namespace zorva::ui
