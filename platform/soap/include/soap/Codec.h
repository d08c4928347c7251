#pragma once

#include "soap/InvokableRegistry.h"
#include "soap/TypeRegistry.h"
#include "soap/XmlReader.h"
#include "soap/XmlWriter.h"

#include <QByteArray>

#include <span>

namespace zorva::soap {

// One argument of a call: the parameter's descriptor and its value, in the
// storage its kind uses (TypeInfo.h); a contract argument is a
// `const Remotable *` (may be null), an array of contracts an ArrayBase.
// An out or in-out parameter also gives output, the storage the answer's
// value is read into (the same object as value).
struct Argument
{
    const ParamInfo *param;
    const void *value;
    void *output = nullptr;
};

// What a codec needs to know about one call.
struct CallContext
{
    const InvokableRegistry::InterfaceRegistration &interface;
    const OperationInfo &operation;
    const TypeRegistry &types;
    XmlWriter::Encoding encoding = XmlWriter::Encoding::Utf8;
    XmlLimits limits;
    int maxDepth = 64;  // nesting of contracts and arrays read from an answer
    std::span<const Argument> arguments{};  // the call's arguments: out and in-out ones are read back
    // The size of the answer read, set by the invoker: what reading it may
    // build is bounded by it.
    qsizetype answerBytes = 0;
};

// Turns a call into a request body and an answer into the result. The
// document/literal codec is one, the RPC/encoded codec the other.
class Codec
{
public:
    virtual ~Codec() = default;
    virtual QByteArray writeRequest(const CallContext &call, std::span<const Argument> arguments) const = 0;
    // Reads the result of an answer whose Body carries no Fault. resultStorage
    // is the storage of the operation's result (a contract result is an
    // OwnedBase; null for a procedure). A missing result element raises
    // DecodeError. Out and in-out arguments of call.arguments are read too.
    virtual void readResult(const CallContext &call, const XmlElement &body, void *resultStorage) const = 0;
};

} // namespace zorva::soap
