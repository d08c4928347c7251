/*
 * Checks a stored window definition without creating the window and returns the problems found as
 * text. It uses the same registry lookups as loading, for the window and for each component, and
 * follows dotted references into other definitions. Data fields are compared with the field list
 * of the dataset behind their data source. The other definitions are loaded when a dotted name
 * first needs them.
 */
#include "ui/ComponentRegistry.h"
#include "ui/Definition.h"
#include "ui/OwnerClass.h"

#include <QJsonArray>
#include <QMultiHash>

#include <algorithm>

namespace zorva::ui {

namespace {

// The definitions of an instance name (two classes may name their windows
// alike), loaded once per check.
QList<const Definition *> definitionsNamed(const QString &instance, QMultiHash<QString, Definition> &cache)
{
    // Filled just while empty, so pointers handed out earlier stay valid on later calls.
    if (cache.isEmpty())
        for (const QString &cls : DefinitionStore::classNames()) {
            // A definition that does not load is left out here; checking that class itself reports
            // the error.
            try {
                Definition def = DefinitionStore::load(cls);
                cache.insert(def.instanceName.toLower(), def);
            } catch (const LoadError &) {
            }
        }
    QList<const Definition *> found;
    // QMultiHash keeps entries with equal keys next to each other, so the loop ends at the first
    // other key.
    for (auto it = cache.constFind(instance.toLower()); it != cache.constEnd() && it.key() == instance.toLower(); ++it)
        found.append(&*it);
    return found;
}

} // namespace

// A failed load is the sole entry in the result, as there is nothing else to check. Without an
// ownerClass the handler, class name and field checks are skipped.
QStringList checkDefinition(const QString &className, const OwnerClass *ownerClass, const QStringList &externals)
{
    QStringList problems;
    Definition def;
    try {
        def = DefinitionStore::load(className);
    } catch (const LoadError &e) {
        return {e.message()};
    }
    QMultiHash<QString, Definition> others;
    const QString ownerStoredClass = QStringLiteral("TForm");

    auto known = [&](const QString &name) {
        return name.compare(def.instanceName, Qt::CaseInsensitive) == 0 || def.find(name) != nullptr;
    };
    auto checkReference = [&](const QString &where, const QString &reference) {
        if (!reference.contains(QLatin1Char('.'))) {
            if (!known(reference))
                problems << QStringLiteral("%1: %2 não existe").arg(where, reference);
            return;
        }
        // Names the caller vouches for, compared whole, dot included.
        if (externals.contains(reference, Qt::CaseInsensitive))
            return;
        // Main.Grid splits into the instance Main and the component Grid. One definition of that
        // name with the component is enough; with no definition of that name the reference counts
        // as missing.
        const QString component = reference.section(QLatin1Char('.'), 1);
        const QList<const Definition *> candidates = definitionsNamed(reference.section(QLatin1Char('.'), 0, 0), others);
        if (std::none_of(candidates.begin(), candidates.end(), [&](const Definition *d) { return d->find(component); }))
            problems << QStringLiteral("%1: %2 não existe").arg(where, reference);
    };
    // Fields that the dataset behind a data source lists, when it lists them.
    auto fieldsOf = [&](const QString &dataSource) -> QStringList {
        // An empty result means the fields are not known, and the caller then skips the check.
        QList<const Definition *> homes{&def};
        QString name = dataSource;
        if (dataSource.contains(QLatin1Char('.'))) {
            homes = definitionsNamed(dataSource.section(QLatin1Char('.'), 0, 0), others);
            name = dataSource.section(QLatin1Char('.'), 1);
        }
        QStringList names;
        for (const Definition *home : homes) {
            const ComponentDefinition *source = home->find(name);
            // The dataset is sought in the same definition as the data source; when it is not
            // there, that definition adds no names.
            const ComponentDefinition *dataset = source ? home->find(source->properties.value(QStringLiteral("DataSet")).toString()) : nullptr;
            if (!dataset)
                continue;
            const QJsonArray fields = dataset->properties.value(QStringLiteral("Fields")).toArray();
            if (fields.isEmpty())
                return {}; // a dataset without a field list accepts any field
            for (const QJsonValue &f : fields)
                names << f.toObject().value(QStringLiteral("FieldName")).toString().toUpper();
        }
        return names;
    };

    struct Target {
        QString name;
        QString cls;
        QJsonObject properties;
    };
    QList<Target> targets{{def.instanceName, ownerStoredClass, def.properties}};
    for (const ComponentDefinition &c : def.components)
        targets.append({c.name, c.className, c.properties});
    for (const Target &t : std::as_const(targets)) {
        if (!ComponentRegistry::find(t.cls)) {
            problems << QStringLiteral("%1: classe %2 desconhecida").arg(t.name, t.cls);
            // Its properties would each be reported as unknown too.
            continue;
        }
        for (auto it = t.properties.begin(); it != t.properties.end(); ++it) {
            const QString where = t.name + QLatin1Char('.') + it.key();
            bool isReference = false;
            if (ComponentRegistry::findProperty(t.cls, it.key(), &isReference)) {
                if (isReference)
                    checkReference(where, it.value().toString());
                continue;
            }
            if (!ComponentRegistry::findEvent(t.cls, it.key())) {
                problems << QStringLiteral("%1: propriedade desconhecida").arg(where);
                continue;
            }
            const QString handler = it.value().toString();
            if (ownerClass && !handler.isEmpty() && !ownerClass->findHandler(handler))
                problems << QStringLiteral("%1: manipulador %2 não existe em %3").arg(where, handler, ownerClass->className());
        }
        const QString dataSource = t.properties.value(QStringLiteral("DataSource")).toString();
        const QString dataField = t.properties.value(QStringLiteral("DataField")).toString();
        if (!dataSource.isEmpty() && !dataField.isEmpty()) {
            const QStringList fields = fieldsOf(dataSource);
            // Both sides are in upper case, so the comparison ignores case.
            if (!fields.isEmpty() && !fields.contains(dataField.toUpper()))
                problems << QStringLiteral("%1.DataField: campo %2 não está em %3").arg(t.name, dataField, dataSource);
        }
    }
    if (ownerClass) {
        if (ownerClass->className() != className)
            problems << QStringLiteral("a classe %1 não é %2").arg(ownerClass->className(), className);
        // Loading fails on a field without a component, so it is reported here.
        for (const auto &field : ownerClass->fields())
            if (!known(field.first))
                problems << QStringLiteral("campo %1 da classe sem componente").arg(field.first);
    }
    return problems;
}

} // namespace zorva::ui
