#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace zorva::ui {

// A stored window definition with its bases merged in.
//
// File format (forms-data/<class>.json, compiled in under :/forms-data/):
//   {
//     "class": "TF_Single_Form5",          the window class
//     "name": "F_Single_Form5",            the instance (component) name
//     "inherits": "TF_Global_Form5",       optional: the base definition
//     "Caption": "...", "OnShow": "FormShow", ...   the window's own properties and events
//     "components": [                      components in creation order
//       { "name": "B_Sair", "class": "TSpeedButton", "parent": "ToolBar1",
//         "Width": 65, "Caption": "&Sair", "OnClick": "B_SairClick",
//         "components": [ ... ] }          nested components (menu items, grid
//     ]                                    views and columns) have it as parent
//   }
// A derived definition lists only what it adds or changes: an entry whose
// name is a base component overrides that component's properties (object
// properties such as "Font" or "Texts" are merged key by key; a "class" may
// not change). "parent" defaults to the window, "null" values remove a
// property. References to components of other live windows are written
// "F_Window.Component".
struct ComponentDefinition {
    QString name;
    QString className;
    QString parent;          // empty: the window itself
    QJsonObject properties;  // properties and events, as stored
};

struct Definition {
    QString className;
    QString instanceName;
    QStringList classChain;  // this class first, then its bases
    QJsonObject properties;  // the window's own properties and events
    QList<ComponentDefinition> components;

    const ComponentDefinition *find(const QString &name) const;
};

// Reads definitions from the compiled-in resources (or from a folder, for
// tools), merging each with its base. Throws LoadError for a missing file,
// bad JSON, a cycle of bases or a malformed component.
class DefinitionStore {
public:
    static Definition load(const QString &className);
    // Every definition present ("TF_Global_Form5", ...), extra folders included.
    static QStringList classNames();
    // The definition's file text without merging (for tools and tests).
    static QJsonObject rawDefinition(const QString &className);
    // Where definitions come from; default ":/forms-data". Extra folders
    // (tests) are searched first.
    static void setLocation(const QString &folder);
    static QString location();
    static void addLocation(const QString &folder);
    static void removeLocation(const QString &folder);
};

class OwnerClass;

// Checks a definition without building it: every component class and
// property is known, every handler name is in the class's table (when the
// class is given), every field of the class has its component, every
// reference names a component of this window or of another definition
// ("F_Window.Component"; `externals` lists objects that are not windows,
// as "DataModule_Library.siLangDispatcher_Main"), and every data field
// of a data source whose dataset lists its fields is one of them.
// Returns the problems found (empty when sound).
QStringList checkDefinition(const QString &className, const OwnerClass *ownerClass,
                            const QStringList &externals = {});

} // namespace zorva::ui
