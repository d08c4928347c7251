#pragma once

#include "soap/TypeInfo.h"

#include <QString>

#include <map>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace zorva::soap {

// In: sent. Out: read from the answer only. InOut: sent, and replaced by what
// the answer carries.
enum class ParamDirection { In, Out, InOut };

// Descriptor of one parameter or result of an operation, written by the generator.
struct ParamInfo
{
    const char *name;
    TypeRef type;
    bool nullable;  // value kinds kept in std::optional
    ParamDirection direction = ParamDirection::In;
};

// The result's name is null for a procedure (no result) and empty when no
// result element name is known: the answer's single result is read then.
struct OperationInfo
{
    const char *name;
    std::span<const ParamInfo> params;
    ParamInfo result;
    bool isProcedure() const { return result.name == nullptr; }
};

struct InterfaceInfo
{
    const char *name;
    std::span<const OperationInfo> operations;
    // False for a plain-HTTP port (GET/POST): registered, never called through SOAP.
    bool soapPort = true;
};

enum class InvokeOption { HasDefaultSoapAction = 0x1, Document = 0x2, Literal = 0x4 };

// The invokable-interface registry: service namespace, encoding, SOAP action
// pattern and style of each interface, and the result and parameter
// registrations of its operations. Created on first use; locks itself.
class InvokableRegistry
{
public:
    struct ElementRegistration
    {
        QString optionText;  // e.g. [Namespace="...", ArrayItemName="int"]
        QString namespaceUri;
        QString itemName;
        unsigned flags = 0;
    };
    struct MethodRegistration
    {
        QString returnName;  // from [ReturnName="..."]
        unsigned flags = 0;
        std::map<QString, ElementRegistration> elements;  // parameters and the result element
    };
    struct InterfaceRegistration
    {
        const InterfaceInfo *info = nullptr;
        QString namespaceUri;
        QString encoding;
        QString soapActionPattern;
        unsigned options = 0;  // InvokeOption bits
        std::map<QString, MethodRegistration> methods;
    };

    InvokableRegistry() = default;  // tests build private registries
    static InvokableRegistry &instance();

    void registerInterface(const InterfaceInfo &info, const QString &namespaceUri, const QString &encoding,
                           const QString &doc = {}, const QString &extName = {});
    void registerDefaultSoapAction(const InterfaceInfo &info, const QString &pattern);
    void registerInvokeOptions(const InterfaceInfo &info, InvokeOption option);
    void registerMethodInfo(const InterfaceInfo &info, const QString &internalName, const QString &externalName,
                            const QString &returnNameOption, unsigned xmlOptions);
    void registerParamInfo(const InterfaceInfo &info, const QString &methodName, const QString &internalParamName,
                           const QString &externalParamName, const QString &namespaceOption, unsigned xmlOptions);

    std::optional<InterfaceRegistration> registrationOf(const InterfaceInfo &info) const;
    // The operation's SOAP action: the pattern with %operationName% replaced;
    // an empty pattern gives an empty action.
    QString soapAction(const InterfaceInfo &info, const QString &operationName) const;

    struct Counts
    {
        int interfaces = 0;
        int operations = 0;
        int elements = 0;  // parameter and result registrations
    };
    Counts counts() const;

private:
    InterfaceRegistration &require(const InterfaceInfo &info);

    mutable std::shared_mutex m_mutex;
    std::map<const InterfaceInfo *, InterfaceRegistration> m_interfaces;
};

// One operation registration of a binding unit's start-up step: an operation
// (RegisterMethodInfo, its result element's name as the return name) or one of
// its parameters or its result element (RegisterParamInfo). The option text is
// made from the namespace and the item element name.
struct OperationStep
{
    enum What : unsigned char { Method, Param };
    What what;
    const char *operation;
    const char *name;      // Method: the result element; Param: the parameter or result element
    short ns;              // index into the unit's namespace URIs, -1 for none
    const char *itemName;  // array item element name, or null
    unsigned flags;
};

// The registrations of an interface's operations, in table order.
void registerOperationSteps(InvokableRegistry &interfaces, const InterfaceInfo &info,
                            std::span<const OperationStep> steps, std::span<const QString> uris);

} // namespace zorva::soap
