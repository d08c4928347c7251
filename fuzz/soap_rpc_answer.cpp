// libFuzzer target: RPC/encoded answers read through the invoker and the
// RPC/encoded codec into the results and out parameters of the postal-code,
// received-invoice and insurance bindings. The first byte of the input picks
// the operation, the rest is the answer. Every failure must surface as a
// SoapError; anything else (a crash, another exception, a sanitizer report)
// is a finding.
#include <services/ATMWebSvrPortType.h>
#include <services/Contracts.h>
#include <services/ISDM.h>
#include <services/ISDMCep.h>
#include <services/Units.h>

#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <QByteArray>

#include <cstdint>
#include <functional>

using namespace zorva::soap;
using namespace zorva::services;

namespace {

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
    Registries()
    {
        registerWS_CEP(types, interfaces);
        registerWS_MDE(types, interfaces);
        registerU_AverbacaoSeguroATM(types, interfaces);
    }
};

using Call = std::function<void(const Invoker &)>;

const Call calls[] = {
    [](const Invoker &i) { (void)Mde::ISDM(i).ConsultaNotasDestinadas({}, {}, {}, {}, 10, {}); },
    [](const Invoker &i) { (void)Cep::ISDMCep(i).ConsultaCep({}, {}, {}); },
    [](const Invoker &i) {
        XsdVariant params, ownerData;
        qint32 recsOut = 0;
        (void)Cep::ISDMCep(i).AS_GetRecords({}, -1, 0, {}, params, ownerData, recsOut);
    },
    [](const Invoker &i) {
        XsdVariant ownerData;
        qint32 errorCount = 0;
        (void)Mde::ISDM(i).AS_ApplyUpdates({}, XsdVariant(), 0, ownerData, errorCount);
    },
    [](const Invoker &i) {
        XsdVariant params, ownerData;
        Mde::ISDM(i).AS_Execute({}, {}, params, ownerData);
    },
    [](const Invoker &i) { (void)Mde::ISDM(i).XmlArmazenado({}, {}); },
    [](const Invoker &i) { (void)Atm::ATMWebSvrPortType(i).listaErros({}, {}, {}); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Registries registries;
    if (size == 0)
        return 0;
    const Call &call = calls[data[0] % (sizeof calls / sizeof calls[0])];
    CannedTransport transport;
    transport.answer.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    XmlLimits limits;
    limits.maxBytes = 1024 * 1024;
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/rpc"), registries.interfaces, registries.types);
    invoker.setLimits(limits, 32);
    try {
        call(invoker);
    } catch (const SoapError &) {
        // a refused answer, as it should be
    }
    return 0;
}
