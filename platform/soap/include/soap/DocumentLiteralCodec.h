#pragma once

#include "soap/Codec.h"

namespace zorva::soap {

// SOAP 1.1 document/literal: the request body is one element named after the
// operation in the service namespace, with one element per parameter; the
// answer's body element holds the result element. Members are written in the
// namespace of the contract that holds them, array items in the namespace of
// the array type and under their item element name.
class DocumentLiteralCodec final : public Codec
{
public:
    QByteArray writeRequest(const CallContext &call, std::span<const Argument> arguments) const override;
    void readResult(const CallContext &call, const XmlElement &body, void *resultStorage) const override;

    // Used on their own by tests and by other codecs: one contract's content.
    static void writeContract(XmlWriter &writer, const TypeRegistry &types, const Remotable &object,
                              const QString &namespaceOverride = {});
    static void readContract(const XmlElement &element, const TypeRegistry &types, Remotable &object,
                             const QString &namespaceOverride = {}, int maxDepth = 64);
};

} // namespace zorva::soap
