#pragma once

#include "soap/TypeInfo.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace zorva::soap {

// The remotable-type registry: which class or type stands for which
// (namespace, XML name) on the wire, and the item element names of array
// members. Created on first use; locks itself around every call.
class TypeRegistry
{
public:
    struct Registration
    {
        const TypeInfo *type = nullptr;
        QString namespaceUri;
        QString name;     // the registered internal name
        QString extName;  // the XML name when it differs from name
        QString xmlName() const { return extName.isEmpty() ? name : extName; }
    };

    TypeRegistry() = default;  // tests build private registries
    static TypeRegistry &instance();  // the process's registry, created on first use

    // RegisterXSClass: a type class or an element class. Registering a class
    // again changes nothing.
    void registerClass(const ClassInfo &cls, const QString &uri, const QString &name, const QString &extName = {});
    // RegisterXSInfo: an enumeration, an array type or a named simple type.
    void registerType(const TypeInfo &type, const QString &uri, const QString &name, const QString &extName = {});
    // RegisterExternalPropName: the item element name of an array member, given
    // as option text ([ArrayItemName="..."]). The class must be registered
    // already: a registration out of order raises RegistryError.
    void registerExternalPropName(const ClassInfo &cls, const QString &memberName, const QString &optionText);

    std::optional<Registration> registrationOf(const TypeInfo &type) const;
    // The type read for (namespace, XML name): the one registered first.
    const TypeInfo *find(const QString &uri, const QString &xmlName) const;
    std::vector<const TypeInfo *> findAll(const QString &uri, const QString &xmlName) const;
    // The registered item element name of an array member, if any.
    std::optional<QString> itemName(const ClassInfo &cls, const QString &memberName) const;

    // Every registration, in no particular order.
    std::vector<Registration> registrations() const;

    struct Counts
    {
        int typeClasses = 0;
        int elementClasses = 0;
        int enumerations = 0;
        int arrays = 0;
        int simpleTypes = 0;
        int itemNames = 0;
    };
    Counts counts() const;

private:
    void add(const TypeInfo &type, const QString &uri, const QString &name, const QString &extName);

    mutable std::shared_mutex m_mutex;
    std::map<const TypeInfo *, Registration> m_byType;
    std::map<std::pair<QString, QString>, std::vector<const TypeInfo *>> m_byName;
    std::map<std::pair<const ClassInfo *, QString>, QString> m_itemNames;
};

// One registration of a binding unit's start-up step. A unit registers its
// types from a table of these, in table order.
struct RegistrationStep
{
    enum What : unsigned char { Class, Type, ItemName };
    What what;
    const TypeInfo &(*info)();  // the class or type (ItemName: the class holding the member)
    unsigned short ns;          // index into the unit's namespace URIs
    const char *name;           // the internal name (ItemName: the member's name)
    const char *extName;        // the XML name when it differs, or null (ItemName: the item element name)
};

// RegisterXSClass, RegisterXSInfo and RegisterExternalPropName for each step.
void registerSteps(TypeRegistry &types, std::span<const RegistrationStep> steps, std::span<const QString> uris);

} // namespace zorva::soap
