/*
 * Maps type descriptions to XML names and back, and array members to their item names, in one
 * process-wide registry. registerSteps feeds it from tables of steps; lookups then go by type
 * address or by namespace and name. One mutex guards the three maps: registrations take it
 * exclusively, lookups share it and return copies or pointers to the type descriptions, never
 * references into the maps.
 */
#include "soap/TypeRegistry.h"

#include "soap/OptionText.h"
#include "soap/SoapError.h"

#include <mutex>

namespace zorva::soap {

TypeRegistry &TypeRegistry::instance()
{
    // Built on the first call; the language makes this initialisation thread-safe.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo &type, const QString &uri, const QString &name, const QString &extName)
{
    std::unique_lock lock(m_mutex);
    // The key is the address of the description, so it must outlive the registry, and two
    // descriptions with equal content count as two types.
    if (m_byType.count(&type))
        return;  // registered before: the first registration stays
    Registration reg{&type, uri, name, extName};
    // Types may share an XML name and are listed in order of registration. This must come before
    // the move below, which empties reg.
    m_byName[{uri, reg.xmlName()}].push_back(&type);
    m_byType.emplace(&type, std::move(reg));
}

void TypeRegistry::registerClass(const ClassInfo &cls, const QString &uri, const QString &name, const QString &extName)
{
    add(cls, uri, name, extName);
}

void TypeRegistry::registerType(const TypeInfo &type, const QString &uri, const QString &name, const QString &extName)
{
    add(type, uri, name, extName);
}

void TypeRegistry::registerExternalPropName(const ClassInfo &cls, const QString &memberName, const QString &optionText)
{
    const auto options = optiontext::parse(optionText);
    const auto item = options.find(QStringLiteral("ArrayItemName"));
    // The text must hold ArrayItemName and nothing else; a second option is refused too. Parsing
    // needs no shared state, so it runs before the lock is taken.
    if (item == options.end() || options.size() != 1)
        throw RegistryError(QStringLiteral("item name of %1.%2: option text %3 names no ArrayItemName")
                                .arg(QLatin1String(cls.cppName), memberName, optionText));
    std::unique_lock lock(m_mutex);
    if (!m_byType.count(&cls))
        throw RegistryError(QStringLiteral("item name of %1.%2 registered before its class")
                                .arg(QLatin1String(cls.cppName), memberName));
    // emplace keeps an item name already stored for this member.
    m_itemNames.emplace(std::make_pair(&cls, memberName), item->second);
}

std::optional<TypeRegistry::Registration> TypeRegistry::registrationOf(const TypeInfo &type) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_byType.find(&type);
    if (it == m_byType.end())
        return std::nullopt;
    return it->second;
}

const TypeInfo *TypeRegistry::find(const QString &uri, const QString &xmlName) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_byName.find({uri, xmlName});
    // When several types share the name, the one registered first is returned; findAll gives them
    // all.
    return it == m_byName.end() ? nullptr : it->second.front();
}

std::vector<const TypeInfo *> TypeRegistry::findAll(const QString &uri, const QString &xmlName) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_byName.find({uri, xmlName});
    return it == m_byName.end() ? std::vector<const TypeInfo *>{} : it->second;
}

std::optional<QString> TypeRegistry::itemName(const ClassInfo &cls, const QString &memberName) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_itemNames.find({&cls, memberName});
    if (it == m_itemNames.end())
        return std::nullopt;
    return it->second;
}

std::vector<TypeRegistry::Registration> TypeRegistry::registrations() const
{
    std::shared_lock lock(m_mutex);
    std::vector<Registration> result;
    // Copied under the lock, so the caller can walk the result while others register. The order is
    // that of the map, not of registration.
    result.reserve(m_byType.size());
    for (const auto &[type, reg] : m_byType)
        result.push_back(reg);
    return result;
}

TypeRegistry::Counts TypeRegistry::counts() const
{
    std::shared_lock lock(m_mutex);
    Counts c;
    for (const auto &[type, reg] : m_byType) {
        switch (type->category) {
        case TypeCategory::Class:
            // The category tells that the description is a ClassInfo, which makes the cast valid.
            if (static_cast<const ClassInfo *>(type)->typeClass)
                ++c.elementClasses;
            else
                ++c.typeClasses;
            break;
        case TypeCategory::Enum: ++c.enumerations; break;
        case TypeCategory::Array: ++c.arrays; break;
        case TypeCategory::Simple: ++c.simpleTypes; break;
        }
    }
    c.itemNames = int(m_itemNames.size());
    return c;
}

void registerSteps(TypeRegistry &types, std::span<const RegistrationStep> steps, std::span<const QString> uris)
{
    // Steps run in table order, so a class must stand before the item names of its members, or
    // registerExternalPropName throws.
    for (const RegistrationStep &step : steps) {
        const TypeInfo &info = step.info();
        const QString name = QString::fromUtf8(step.name);
        const QString extName = step.extName ? QString::fromUtf8(step.extName) : QString();
        switch (step.what) {
        case RegistrationStep::Class:
            // ns indexes uris unchecked: a step with ns 2 needs at least three entries.
            types.registerClass(static_cast<const ClassInfo &>(info), uris[step.ns], name, extName);
            break;
        case RegistrationStep::Type:
            types.registerType(info, uris[step.ns], name, extName);
            break;
        case RegistrationStep::ItemName:
            // In this step name is the member and extName the item name, wrapped as option text
            // that registerExternalPropName parses again; ns is not used.
            types.registerExternalPropName(static_cast<const ClassInfo &>(info), name, optiontext::arrayItemName(extName));
            break;
        }
    }
}

} // namespace zorva::soap
