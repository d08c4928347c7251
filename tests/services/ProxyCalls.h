#pragma once

// Calls of a typed interface proxy of the transport-management services
// against the loopback server, for the binding tests: one call with a given
// answer, every operation of an interface in slot order, and what the
// interface registers for its operations.
#include "LoopbackServer.h"
#include "XmlCompare.h"

#include <soap/CurlTransport.h>
#include <soap/InvokableRegistry.h>
#include <soap/Invoker.h>
#include <soap/Remotable.h>
#include <soap/TypeRegistry.h>
#include <soap/XmlReader.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zorva::soap::testing {

using Answer = std::unique_ptr<Remotable>;
template<class Proxy>
using ProxyCall = std::function<Answer(const Proxy &)>;

// The service's answer to an operation: an envelope that only says Status true.
inline QByteArray statusAnswer(const QString &operation)
{
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                          "<%1Response xmlns=\"http://tempuri.org/\"><%1Result "
                          "xmlns:a=\"http://schemas.datacontract.org/2004/07/ZIV.WebService\">"
                          "<a:Status>true</a:Status></%1Result></%1Response></s:Body></s:Envelope>")
        .arg(operation)
        .toUtf8();
}

// A request envelope around the given body content, normalised; prefix "a"
// is the serializer's namespace of arrays.
inline QString soapBody(const QString &content)
{
    return normalizedXml(QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                        "xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                                        "<s:Body>%1</s:Body></s:Envelope>")
                             .arg(content)
                             .toUtf8());
}

struct ProxyExchange
{
    QByteArray request;   // the body sent
    QByteArray soapAction;
    Answer result;
};

// Calls one operation through the typed proxy against a loopback server that gives the answer.
template<class Proxy>
ProxyExchange exchangeThrough(const InvokableRegistry &interfaces, const TypeRegistry &types, const QByteArray &answer,
                              const ProxyCall<Proxy> &call)
{
    LoopbackServer server({200, "text/xml; charset=utf-8", answer});
    TransportSettings settings;
    settings.totalTimeout = std::chrono::milliseconds(3000);
    CurlTransport transport(settings);
    Invoker invoker(transport, server.url(), interfaces, types);
    ProxyExchange result;
    result.result = call(Proxy(invoker));
    const auto requests = server.requests();
    if (requests.size() != 1)
        throw std::runtime_error("expected one request");
    result.request = requests.front().body;
    result.soapAction = requests.front().headers.at("soapaction");
    return result;
}

// Calls every operation of an interface in slot order: each answers with the
// envelope its operation declares, under the SOAP action of the interface's
// pattern, and each request holds the operation element with one element per
// parameter, in order, in the service namespace.
template<class Proxy, std::size_t N>
void callEveryOperation(const InvokableRegistry &interfaces, const TypeRegistry &types,
                        const ProxyCall<Proxy> (&calls)[N], const char *interfaceName)
{
    const QString tempuri = QStringLiteral("http://tempuri.org/");
    const auto &operations = Proxy::interfaceInfo().operations;
    ASSERT_EQ(operations.size(), N);
    for (std::size_t slot = 0; slot < N; ++slot) {
        const OperationInfo &op = operations[slot];
        const QString name = QLatin1String(op.name);
        SCOPED_TRACE(op.name);
        const ProxyExchange e = exchangeThrough<Proxy>(interfaces, types, statusAnswer(name), calls[slot]);
        EXPECT_EQ(e.soapAction, "\"http://tempuri.org/" + QByteArray(interfaceName) + "/" + QByteArray(op.name) + "\"");
        ASSERT_TRUE(e.result);
        EXPECT_EQ(&e.result->classInfo(), &op.result.type.info()) << "the result envelope the operation declares";
        const XmlDocument request = XmlDocument::parse(e.request);
        const XmlElement body = request.root().firstChild();
        ASSERT_EQ(body.localName(), QStringLiteral("Body"));
        const XmlElement operation = body.firstChild(tempuri, name);
        ASSERT_FALSE(operation.isNull());
        std::vector<QString> sent;
        for (const XmlElement &child : operation.children()) {
            EXPECT_EQ(child.namespaceUri(), tempuri) << child.localName().toStdString();
            sent.push_back(child.localName());
        }
        std::vector<QString> declared;
        for (const ParamInfo &p : op.params)
            declared.push_back(QLatin1String(p.name));
        EXPECT_EQ(sent, declared);
    }
}

// Checks that every operation of the interface is registered with flags 0x5
// and its result element "<operation>Result" (nillable, in the envelopes'
// namespace), and counts its parameters by kind and registration ("string
// 0x4", "array 0x4 ns item", "value not registered"...); a plain value that is
// registered is also counted under "<operation>.<parameter>".
template<class Proxy>
std::map<QString, int> parametersByKind(const InvokableRegistry &interfaces)
{
    const auto reg = interfaces.registrationOf(Proxy::interfaceInfo());
    if (!reg)
        throw std::runtime_error("the interface is not registered");
    std::map<QString, int> byKind;
    for (const OperationInfo &op : Proxy::interfaceInfo().operations) {
        SCOPED_TRACE(op.name);
        const auto &method = reg->methods.at(QLatin1String(op.name));
        const QString resultName = QLatin1String(op.name) + QStringLiteral("Result");
        EXPECT_EQ(method.flags, 0x5u);
        EXPECT_EQ(method.returnName, resultName);
        EXPECT_EQ(method.elements.at(resultName).flags, 0x4u);
        EXPECT_EQ(method.elements.at(resultName).namespaceUri,
                  QStringLiteral("http://schemas.datacontract.org/2004/07/ZIV.WebService"));
        for (const ParamInfo &p : op.params) {
            QString kind;
            switch (p.type.kind) {
            case Kind::String: kind = QStringLiteral("string"); break;
            case Kind::Contract: kind = QStringLiteral("contract"); break;
            case Kind::Array: kind = QStringLiteral("array"); break;
            case Kind::Enum: kind = QStringLiteral("enumeration"); break;
            case Kind::Bytes: kind = QStringLiteral("upload"); break;
            default: kind = QStringLiteral("value"); break;
            }
            const auto found = method.elements.find(QLatin1String(p.name));
            if (found == method.elements.end()) {
                ++byKind[kind + QStringLiteral(" not registered")];
                continue;
            }
            const auto &e = found->second;
            ++byKind[kind + QStringLiteral(" 0x") + QString::number(e.flags, 16)
                     + (e.namespaceUri.isEmpty() ? QString() : QStringLiteral(" ns"))
                     + (e.itemName.isEmpty() ? QString() : QStringLiteral(" item"))];
            if (kind == QLatin1String("value"))
                ++byKind[QLatin1String(op.name) + QLatin1Char('.') + QLatin1String(p.name)];
        }
    }
    return byKind;
}

} // namespace zorva::soap::testing
