#pragma once

#include "soap/Codec.h"

namespace zorva::soap {

// SOAP 1.1 RPC style with SOAP encoding (section 5): the request body is one
// element named after the operation in the service namespace, marked with
// the encoding style, holding one unqualified accessor per in and in-out
// parameter in declaration order, each typed by xsi:type. Contracts carry
// their members as unqualified accessors; arrays are SOAP-ENC:Array with an
// arrayType. The answer's wrapper (<op>Response) holds the result ("return",
// or the first accessor that is no out parameter) and the out and in-out
// parameters, matched by name; any accessor may stand as a reference (href)
// to a multi-ref value (id) elsewhere in the Body.
class RpcEncodedCodec final : public Codec
{
public:
    QByteArray writeRequest(const CallContext &call, std::span<const Argument> arguments) const override;
    void readResult(const CallContext &call, const XmlElement &body, void *resultStorage) const override;
};

} // namespace zorva::soap
