#pragma once

#include "soap/Codec.h"
#include "soap/Fields.h"
#include "soap/InvokableRegistry.h"
#include "soap/Transport.h"
#include "soap/TypeRegistry.h"

#include <QString>

#include <memory>
#include <span>

namespace zorva::soap {

// Calls one operation of a registered interface: builds the request from the
// registrations, posts it through the transport and reads the result. A
// Fault, another HTTP status, an answer that is no XML or does not fit the
// result type raise; a failure never comes back as an empty result. Error
// texts never carry the call's credentials (logins, passwords, access hashes,
// tokens), not even when the service echoes them back.
class Invoker
{
public:
    Invoker(Transport &transport, QString endpoint, const InvokableRegistry &interfaces = InvokableRegistry::instance(),
            const TypeRegistry &types = TypeRegistry::instance());

    void setLimits(const XmlLimits &limits, int maxDepth);

    void invoke(const InterfaceInfo &interface, const OperationInfo &operation, std::span<const Argument> arguments,
                void *resultStorage) const;

    // An operation whose result is a data contract; null only when the
    // service answered with a nil result element.
    template<class R>
    std::unique_ptr<R> invokeContract(const InterfaceInfo &interface, const OperationInfo &operation,
                                      std::span<const Argument> arguments) const
    {
        OwnedBase result;
        invoke(interface, operation, arguments, &result);
        return std::unique_ptr<R>(static_cast<R *>(result.releaseBase().release()));
    }

private:
    void call(const InterfaceInfo &interface, const OperationInfo &operation, std::span<const Argument> arguments,
              void *resultStorage) const;

    Transport &m_transport;
    QString m_endpoint;
    const InvokableRegistry &m_interfaces;
    const TypeRegistry &m_types;
    XmlLimits m_limits;
    int m_maxDepth = 64;
};

} // namespace zorva::soap
