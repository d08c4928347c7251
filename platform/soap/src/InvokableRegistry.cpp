/*
 * Keeps, for the whole process, how registered interfaces are put on the wire: namespace,
 * encoding, SOAPAction pattern and options, then names and flags per method and element. An
 * interface has to be registered first; the other registrations find it through require and throw
 * RegistryError when it is missing. Writers hold m_mutex exclusively and readers share it, so
 * lookups may run while registrations go on. registerOperationSteps turns a table of steps into
 * calls of the same public methods.
 */
#include "soap/InvokableRegistry.h"

#include "soap/OptionText.h"
#include "soap/SoapError.h"

#include <mutex>

namespace zorva::soap {

InvokableRegistry &InvokableRegistry::instance()
{
    static InvokableRegistry registry;
    return registry;
}

// Takes no lock itself: the caller must already hold m_mutex exclusively and keep it while it uses
// the reference. The key is the address of info, so two InterfaceInfo objects with equal names are
// separate entries.
InvokableRegistry::InterfaceRegistration &InvokableRegistry::require(const InterfaceInfo &info)
{
    const auto it = m_interfaces.find(&info);
    if (it == m_interfaces.end())
        throw RegistryError(QStringLiteral("interface %1 is not registered").arg(QLatin1String(info.name)));
    return it->second;
}

void InvokableRegistry::registerInterface(const InterfaceInfo &info, const QString &namespaceUri,
                                          const QString &encoding, const QString &, const QString &)
{
    std::unique_lock lock(m_mutex);
    // The first registration wins. A repeated one changes nothing, which keeps the options and
    // methods added since.
    if (m_interfaces.count(&info))
        return;
    InterfaceRegistration reg;
    reg.info = &info;
    reg.namespaceUri = namespaceUri;
    reg.encoding = encoding;
    m_interfaces.emplace(&info, std::move(reg));
}

void InvokableRegistry::registerDefaultSoapAction(const InterfaceInfo &info, const QString &pattern)
{
    std::unique_lock lock(m_mutex);
    auto &reg = require(info);
    reg.soapActionPattern = pattern;
    reg.options |= unsigned(InvokeOption::HasDefaultSoapAction);
}

void InvokableRegistry::registerInvokeOptions(const InterfaceInfo &info, InvokeOption option)
{
    std::unique_lock lock(m_mutex);
    require(info).options |= unsigned(option);
}

void InvokableRegistry::registerMethodInfo(const InterfaceInfo &info, const QString &internalName,
                                           const QString &externalName, const QString &returnNameOption,
                                           unsigned xmlOptions)
{
    const auto options = optiontext::parse(returnNameOption);
    std::unique_lock lock(m_mutex);
    // The entry is created on first use, under the external name if there is one.
    // registerParamInfo has to pass that same name to reach this entry.
    auto &method = require(info).methods[externalName.isEmpty() ? internalName : externalName];
    if (const auto it = options.find(QStringLiteral("ReturnName")); it != options.end())
        method.returnName = it->second;
    // Replaced, not merged: flags 1 and then 4 leave 4 here, while an element would end with 5.
    method.flags = xmlOptions;
}

void InvokableRegistry::registerParamInfo(const InterfaceInfo &info, const QString &methodName,
                                          const QString &internalParamName, const QString &externalParamName,
                                          const QString &namespaceOption, unsigned xmlOptions)
{
    const auto options = optiontext::parse(namespaceOption);
    std::unique_lock lock(m_mutex);
    auto &element = require(info).methods[methodName]
                        .elements[externalParamName.isEmpty() ? internalParamName : externalParamName];
    // An empty option leaves the text of an earlier registration in place.
    if (!namespaceOption.isEmpty())
        element.optionText = namespaceOption;
    if (const auto it = options.find(QStringLiteral("Namespace")); it != options.end())
        element.namespaceUri = it->second;
    if (const auto it = options.find(QStringLiteral("ArrayItemName")); it != options.end())
        element.itemName = it->second;
    element.flags |= xmlOptions;  // added to flags registered before
}

std::optional<InvokableRegistry::InterfaceRegistration> InvokableRegistry::registrationOf(const InterfaceInfo &info) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_interfaces.find(&info);
    if (it == m_interfaces.end())
        return std::nullopt;
    // Returned as a copy made under the lock, so the caller can go on using it while others
    // register.
    return it->second;
}

QString InvokableRegistry::soapAction(const InterfaceInfo &info, const QString &operationName) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_interfaces.find(&info);
    if (it == m_interfaces.end())
        throw RegistryError(QStringLiteral("interface %1 is not registered").arg(QLatin1String(info.name)));
    QString action = it->second.soapActionPattern;
    // The pattern "urn:x#%operationName%" gives "urn:x#Add" for Add; a pattern without the
    // placeholder gives every operation the same action.
    action.replace(QLatin1String("%operationName%"), operationName);
    return action;
}

InvokableRegistry::Counts InvokableRegistry::counts() const
{
    std::shared_lock lock(m_mutex);
    Counts c;
    for (const auto &[info, reg] : m_interfaces) {
        ++c.interfaces;
        c.operations += int(reg.methods.size());
        for (const auto &[name, method] : reg.methods)
            c.elements += int(method.elements.size());
    }
    return c;
}

// Every step locks on its own, so a reader may meet an operation with only part of its elements.
void registerOperationSteps(InvokableRegistry &interfaces, const InterfaceInfo &info,
                            std::span<const OperationStep> steps, std::span<const QString> uris)
{
    for (const OperationStep &step : steps) {
        const QString operation = QString::fromUtf8(step.operation);
        const QString name = QString::fromUtf8(step.name);
        if (step.what == OperationStep::Method) {
            interfaces.registerMethodInfo(info, operation, {}, optiontext::returnName(name), step.flags);
            continue;
        }
        const QString item = step.itemName ? QString::fromUtf8(step.itemName) : QString();
        QString option;
        // A negative ns means no namespace; any other value must be a valid index into uris, as it
        // is not checked here. With ns 1 and no itemName, the option carries uris[1] alone; with
        // neither, it stays empty.
        if (step.ns >= 0)
            option = step.itemName ? optiontext::nameSpaceAndItem(uris[step.ns], item) : optiontext::nameSpace(uris[step.ns]);
        else if (step.itemName)
            option = optiontext::arrayItemName(item);
        interfaces.registerParamInfo(info, operation, name, {}, option, step.flags);
    }
}

} // namespace zorva::soap
