/*
 * Reads window definitions from JSON files and flattens them into one list of components per
 * class. DefinitionStore::load follows the inherits chain to its root, then applies each file over
 * the result so far, so a derived file states just what it adds or changes. Components end up in
 * creation order, inherited ones first and parents before the children nested in them. A file that
 * is missing, malformed or inconsistent ends the load with a LoadError.
 */
#include "ui/Definition.h"

#include "ui/Errors.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace zorva::ui {

namespace {

QString &storeLocation()
{
    static QString location = QStringLiteral(":/forms-data");
    return location;
}

// Searched before the main location, the last added first.
QStringList &extraLocations()
{
    static QStringList folders;
    return folders;
}

// These keys shape the tree and are kept out of the property sets.
const QSet<QString> &structuralKeys()
{
    static const QSet<QString> keys{QStringLiteral("name"), QStringLiteral("class"),
                                    QStringLiteral("parent"), QStringLiteral("components")};
    return keys;
}

// Null removes an inherited property, and objects merge one level deep. Caption "A" and Font {Size
// 8, Bold true} under Caption null and Font {Size 10} give Font {Size 10, Bold true}. Deeper
// objects and arrays are replaced whole.
QJsonObject mergeProperties(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (structuralKeys().contains(it.key()))
            continue;
        if (it.value().isNull()) {
            base.remove(it.key());
        } else if (it.value().isObject() && base.value(it.key()).isObject()) {
            QJsonObject merged = base.value(it.key()).toObject();
            const QJsonObject add = it.value().toObject();
            for (auto a = add.begin(); a != add.end(); ++a)
                merged.insert(a.key(), a.value());
            base.insert(it.key(), merged);
        } else {
            base.insert(it.key(), it.value());
        }
    }
    return base;
}

QJsonObject withoutStructure(const QJsonObject &object)
{
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!structuralKeys().contains(it.key()))
            result.insert(it.key(), it.value());
    return result;
}

// Flattens the component tree of one file in creation order, applying each
// entry to `into` (a new component or an override of an inherited one).
void applyComponents(const QJsonArray &array, const QString &parent, Definition &into, const QString &file)
{
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            throw LoadError(QStringLiteral("%1: componente que não é um objeto").arg(file));
        const QJsonObject object = value.toObject();
        const QString name = object.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            throw LoadError(QStringLiteral("%1: componente sem nome").arg(file));
        const QString className = object.value(QStringLiteral("class")).toString();
        QString parentName = parent;
        if (object.contains(QStringLiteral("parent")))
            parentName = object.value(QStringLiteral("parent")).toString();

        // Points into the list, so it must not be used after the append or the recursive call
        // below.
        ComponentDefinition *existing = nullptr;
        for (ComponentDefinition &c : into.components)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                existing = &c;
        if (existing) {
            if (!className.isEmpty() && className != existing->className)
                throw LoadError(QStringLiteral("%1: %2 herdado como %3 não pode mudar para %4")
                                    .arg(file, name, existing->className, className));
            // An override at the top level without a parent key keeps the inherited parent;
            // nesting it or giving the key moves it, and an empty key value puts it on the window
            // itself. Its place in the list does not change, so a new parent has to come earlier
            // in the list for the window to load.
            if (object.contains(QStringLiteral("parent")) || !parent.isEmpty())
                existing->parent = parentName;
            existing->properties = mergeProperties(existing->properties, object);
        } else {
            if (className.isEmpty())
                throw LoadError(QStringLiteral("%1: componente %2 sem classe").arg(file, name));
            into.components.append({name, className, parentName, withoutStructure(object)});
        }
        // Runs after the component itself is in the list, which puts parents before their
        // children.
        applyComponents(object.value(QStringLiteral("components")).toArray(), name, into, file);
    }
}

Definition loadChain(const QString &className, QStringList &seen)
{
    // With A inheriting B and B inheriting A, seen holds A and B when A comes up again.
    if (seen.contains(className))
        throw LoadError(QStringLiteral("Herança circular de definições: %1").arg(seen.join(QStringLiteral(" -> "))));
    seen.append(className);
    const QJsonObject raw = DefinitionStore::rawDefinition(className);
    const QString file = className + QStringLiteral(".json");
    if (raw.value(QStringLiteral("class")).toString() != className)
        throw LoadError(QStringLiteral("%1: a classe declarada é \"%2\"").arg(file, raw.value(QStringLiteral("class")).toString()));

    Definition def;
    const QString base = raw.value(QStringLiteral("inherits")).toString();
    // The base is complete before this file is applied over it. It brings its instance name too,
    // which stays when this file gives none.
    if (!base.isEmpty())
        def = loadChain(base, seen);
    def.className = className;
    // Most derived first: C over B over A gives C, B, A.
    def.classChain.prepend(className);
    const QString instance = raw.value(QStringLiteral("name")).toString();
    if (!instance.isEmpty())
        def.instanceName = instance;
    if (def.instanceName.isEmpty())
        throw LoadError(QStringLiteral("%1: definição sem nome de instância").arg(file));
    // inherits is not among the structural keys, so it has to be taken out here or it would become
    // a property of the window.
    QJsonObject own = raw;
    own.remove(QStringLiteral("inherits"));
    def.properties = mergeProperties(def.properties, own);
    applyComponents(raw.value(QStringLiteral("components")).toArray(), QString(), def, file);
    return def;
}

} // namespace

const ComponentDefinition *Definition::find(const QString &name) const
{
    for (const ComponentDefinition &c : components)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void DefinitionStore::setLocation(const QString &folder)
{
    storeLocation() = folder;
}

QString DefinitionStore::location()
{
    return storeLocation();
}

void DefinitionStore::addLocation(const QString &folder)
{
    extraLocations().prepend(folder);
}

void DefinitionStore::removeLocation(const QString &folder)
{
    extraLocations().removeAll(folder);
}

QJsonObject DefinitionStore::rawDefinition(const QString &className)
{
    QString path = storeLocation() + QLatin1Char('/') + className + QStringLiteral(".json");
    // The first folder that has the file wins, even when its content then turns out to be invalid.
    for (const QString &folder : std::as_const(extraLocations())) {
        const QString candidate = folder + QLatin1Char('/') + className + QStringLiteral(".json");
        if (QFile::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LoadError(QStringLiteral("Definição da janela %1 não encontrada").arg(className));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw LoadError(QStringLiteral("%1.json: JSON inválido na posição %2: %3")
                            .arg(className)
                            .arg(error.offset)
                            .arg(error.errorString()));
    return doc.object();
}

Definition DefinitionStore::load(const QString &className)
{
    QStringList seen;
    return loadChain(className, seen);
}

// A name found in several folders is listed once; 5 is the length of ".json".
QStringList DefinitionStore::classNames()
{
    QStringList names;
    for (const QString &folder : extraLocations() + QStringList{storeLocation()})
        for (const QString &f : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            if (!names.contains(f.chopped(5)))
                names.append(f.chopped(5));
    return names;
}

} // namespace zorva::ui
