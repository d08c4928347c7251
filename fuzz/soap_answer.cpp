// libFuzzer target: SOAP answers read through the invoker and the
// document/literal codec into any contract of the transport-management
// bindings. The input is the name of the result contract, a line break and the
// answer; a name no binding knows picks a contract by its hash. Every failure
// must surface as a SoapError; anything else (a crash, another exception, a
// sanitizer report) is a finding.
#include <services/Units.h>

#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using namespace zorva::soap;

namespace {

const ClassInfo *g_result = nullptr;

const TypeInfo &resultType()
{
    return *g_result;
}

const ParamInfo noParams[1] = {{"unused", {Kind::Int, nullptr}, false}};
const OperationInfo operations[] = {{"Ler", std::span<const ParamInfo>(noParams, 0),
                                     {"LerResult", {Kind::Contract, &resultType}, false}}};
const InterfaceInfo fuzzInterface{"IFuzz", operations};

class CannedTransport : public Transport
{
public:
    HttpResponse post(const HttpRequest &) override { return answer; }
    HttpResponse answer{200, QStringLiteral("text/xml; charset=utf-8"), {}};
};

struct Registries
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    std::map<QByteArray, const ClassInfo *> byName;  // "<namespace alias>.<Name>" as the C++ names them
    std::vector<const ClassInfo *> classes;

    Registries()
    {
        for (const auto &unit : zorva::services::bindingUnits())
            unit.registerInto(types, interfaces);
        // Every contract a registered type reaches through its members.
        std::vector<const ClassInfo *> pending;
        for (const auto &reg : types.registrations())
            if (reg.type->category == TypeCategory::Class)
                pending.push_back(static_cast<const ClassInfo *>(reg.type));
        while (!pending.empty()) {
            const ClassInfo *cls = pending.back();
            pending.pop_back();
            if (cls->typeClass || !byName.emplace(QByteArray(cls->cppName), cls).second)
                continue;
            for (const MemberInfo &m : cls->members) {
                TypeRef type = m.type;
                if (type.kind == Kind::Array)
                    type = static_cast<const ArrayInfo &>(type.info()).item;
                if (type.kind == Kind::Contract)
                    pending.push_back(&static_cast<const ClassInfo &>(type.info()));
            }
        }
        for (const auto &[name, cls] : byName)
            classes.push_back(cls);
        const QString tempuri = QStringLiteral("http://tempuri.org/");
        interfaces.registerInterface(fuzzInterface, tempuri, QStringLiteral("utf-8"));
        interfaces.registerDefaultSoapAction(fuzzInterface, tempuri + QStringLiteral("IFuzz/%operationName%"));
        interfaces.registerInvokeOptions(fuzzInterface, InvokeOption::Document);
        interfaces.registerMethodInfo(fuzzInterface, QStringLiteral("Ler"), {}, QStringLiteral("[ReturnName=\"LerResult\"]"),
                                      0x5);
        interfaces.registerParamInfo(fuzzInterface, QStringLiteral("Ler"), QStringLiteral("LerResult"), {}, {}, 0x4);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Registries registries;
    if (registries.classes.empty())
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray name = newline < 0 ? QByteArray() : input.left(newline);
    const auto found = registries.byName.find(name);
    g_result = found != registries.byName.end() ? found->second
                                                : registries.classes[qHash(name) % registries.classes.size()];
    CannedTransport transport;
    transport.answer.body = input.mid(newline + 1);
    XmlLimits limits;
    limits.maxBytes = 1024 * 1024;
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/IFuzz"), registries.interfaces, registries.types);
    invoker.setLimits(limits, 32);
    try {
        OwnedBase result;
        invoker.invoke(fuzzInterface, operations[0], {}, &result);
    } catch (const SoapError &) {
        // a refused answer, as it should be
    }
    return 0;
}
