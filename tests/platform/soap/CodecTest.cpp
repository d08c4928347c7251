// The document/literal codec against requests and answers written by hand
// from the binding rules (never frozen output of the encoder).
#include "XmlCompare.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/IAverbacao.h>
#include <soapfixture/IConsultaRpc.h>
#include <soapfixture/IPedidos.h>
#include <soapfixture/Units.h>

#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soapfixture;
using namespace zorva::soapfixture::Teste::Pedidos;
using zorva::soapfixture::Teste::Enumeradores::TipoPedido;
using zorva::soap::testing::normalizedXml;

namespace {

// Stands in for the network: it keeps the latest request for inspection and returns whatever
// answer the test has set. Nothing is sent, so the address given to the Invoker is not contacted.
class RecordingTransport : public Transport
{
public:
    HttpResponse post(const HttpRequest &request) override
    {
        // A later call overwrites this, so a test must check one request before it sends the next.
        last = request;
        return answer;
    }
    HttpRequest last;
    HttpResponse answer{200, QStringLiteral("text/xml; charset=utf-8"), {}};
};

// The response element sets the service namespace as default, so an unprefixed result inside
// belongs to it. A test of a foreign namespace has to declare its own.
QByteArray answerWith(const QByteArray &result)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<EnviarPedidoResponse xmlns=\"http://tempuri.org/\">" + result + "</EnviarPedidoResponse></s:Body></s:Envelope>";
}

// Declares the prefixes that the members use: "a" for the data contracts and "i" for nil. A string
// passed in can therefore write "a:" names without declaring them.
QByteArray resultWith(const QByteArray &members)
{
    return "<EnviarPedidoResult xmlns:a=\"http://schemas.datacontract.org/2004/07/Teste.Pedidos\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + members + "</EnviarPedidoResult>";
}

class CodecTest : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so the registries start empty and are filled
    // here before any call is made.
    void SetUp() override
    {
        registerFixture(types, interfaces);
        registerFixtureRpc(types, interfaces);
    }
    // Calls the operation through the generated-style interface with fixed values for all
    // arguments but the order, so the expected requests can spell them out. A null order is
    // allowed and is what the answer tests use, since they look only at the reply.
    std::unique_ptr<Resposta> send(const Pedido *pedido)
    {
        Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/service"), interfaces, types);
        return Service::IPedidos(invoker).EnviarPedido(pedido, 7, QStringLiteral("obs"), {3, 4}, TipoPedido::Retira);
    }

    TypeRegistry types;
    InvokableRegistry interfaces;
    RecordingTransport transport;
};

} // namespace

TEST_F(CodecTest, RequestFollowsTheDocumentLiteralRules)
{
    // The call also decodes a reply, so a readable answer has to be in place even when only the
    // request is checked.
    transport.answer.body = answerWith(resultWith("<a:Status>true</a:Status>"));
    Pedido pedido;
    auto cliente = std::make_unique<Pessoa>();
    cliente->setNome(QString::fromUtf8("José"));
    pedido.setCliente(std::move(cliente));
    auto item = std::make_unique<Item>();
    item->setCodigo(1);
    // Given as text so that the final zero can be checked: the request must carry 10.50, not 10.5.
    item->setValor(XsdDecimal(QStringLiteral("10.50")));
    pedido.mutableItens().append(std::move(item));
    pedido.setNumero(12);
    // A raw carriage return would be read back as a line feed by an XML parser, so it has to
    // travel as a character reference.
    pedido.setObservacao(QStringLiteral("a\rb"));
    send(&pedido);

    EXPECT_EQ(transport.last.soapAction, QStringLiteral("http://tempuri.org/IPedidos/EnviarPedido"));
    EXPECT_EQ(transport.last.charset, QStringLiteral("utf-8"));
    const QByteArray golden = QString::fromUtf8(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<t:EnviarPedido xmlns:t=\"http://tempuri.org/\" xmlns:p=\"http://schemas.datacontract.org/2004/07/Teste.Pedidos\""
        " xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
        "<t:pedido><p:Cliente><p:Nome>José</p:Nome></p:Cliente>"
        "<p:Itens><p:Item><p:Codigo>1</p:Codigo><p:Valor>10.50</p:Valor></p:Item></p:Itens>"
        "<p:Numero>12</p:Numero><p:Observacao>a&#13;b</p:Observacao></t:pedido>"
        "<t:protocolo>7</t:protocolo><t:observacao>obs</t:observacao>"
        "<t:codigos><a:int>3</a:int><a:int>4</a:int></t:codigos><t:tipo>Retira</t:tipo>"
        "</t:EnviarPedido></s:Body></s:Envelope>").toUtf8();
    // Both sides are normalized, so the hand-written prefixes t, p and a need not be the ones the
    // encoder chooses.
    EXPECT_EQ(normalizedXml(transport.last.body), normalizedXml(golden));
    // Checked on the raw bytes, because the spelling of the reference is not what a comparison of
    // parsed content is about.
    EXPECT_TRUE(transport.last.body.contains("&#13;"));
    // Six namespaces (envelope, schema, instance, service, contracts, arrays), each declared once, on the envelope.
    const QByteArray &body = transport.last.body;
    EXPECT_EQ(body.count("xmlns"), 6) << body.constData();
    // The first '>' after "Envelope" closes the envelope's start tag; the last declaration must
    // stand before it.
    EXPECT_LT(body.lastIndexOf("xmlns"), body.indexOf('>', body.indexOf("Envelope"))) << body.constData();

    // No parameter object: the element stands nil; an operation without parameters sends an empty element.
    send(nullptr);
    EXPECT_TRUE(normalizedXml(transport.last.body).contains(QLatin1String("{http://tempuri.org/}pedido nil=true")));
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/service"), interfaces, types);
    // Renames the response and result elements together, so the canned answer fits the next
    // operation. The later replacement starts from this new name, which makes the order of the two
    // matter.
    transport.answer.body.replace("EnviarPedido", "Consultar");
    Service::IPedidos(invoker).Consultar();
    EXPECT_EQ(normalizedXml(transport.last.body),
              normalizedXml("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                            "<Consultar xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>"));

    // Bytes travel as base64Binary text.
    transport.answer.body.replace("Consultar", "EnviarArquivo");
    // The explicit length is needed because the first byte is zero and would end a C string. The
    // bytes 00 FF 10 split into the six-bit values 0, 15, 60 and 16, which base64 writes as AP8Q.
    Service::IPedidos(invoker).EnviarArquivo(QByteArray("\x00\xff\x10", 3), QStringLiteral("canhoto.jpg"));
    EXPECT_EQ(normalizedXml(transport.last.body),
              normalizedXml("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                            "<EnviarArquivo xmlns=\"http://tempuri.org/\"><arquivo>AP8Q</arquivo>"
                            "<nome>canhoto.jpg</nome></EnviarArquivo></s:Body></s:Envelope>"));
}

TEST_F(CodecTest, AnswerIsReadIntoTheResult)
{
    // Extra is no member of the result, and the reader must pass over it without an error.
    transport.answer.body = answerWith(resultWith(
        "<a:Mensagem>ok</a:Mensagem><a:Objeto><a:Numero>12</a:Numero><a:Tipo>Retira</a:Tipo></a:Objeto>"
        "<a:Status>true</a:Status><a:Extra>skipped</a:Extra>"));
    const auto resposta = send(nullptr);
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->getMensagem(), QStringLiteral("ok"));
    EXPECT_TRUE(resposta->getStatus());
    ASSERT_NE(resposta->getObjeto(), nullptr);
    EXPECT_EQ(resposta->getObjeto()->getNumero(), 12);
    EXPECT_TRUE(resposta->getObjeto()->getTipo() == TipoPedido::Retira);
    // A member absent from the answer stays marked as not specified, which tells it apart from one
    // sent empty.
    EXPECT_FALSE(resposta->getObjeto()->isObservacaoSpecified());

    // Nesting well within the limit reads.
    QByteArray chain = "<a:Nome>fim</a:Nome>";
    for (int i = 0; i < 40; ++i)
        chain = "<a:Responsavel>" + chain + "</a:Responsavel>";
    transport.answer.body = answerWith(resultWith("<a:Objeto><a:Cliente>" + chain + "</a:Cliente></a:Objeto>"));
    const auto deep = send(nullptr);
    const Pessoa *p = deep->getObjeto()->getCliente();
    // Follows the 40 links from Cliente to the innermost person, the one with a name. The null
    // test ends the walk early if a level was lost, and the assertion below then reports it.
    for (int i = 0; i < 40 && p; ++i)
        p = p->getResponsavel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getNome(), QStringLiteral("fim"));

    transport.answer.body = answerWith("<EnviarPedidoResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>");
    EXPECT_EQ(send(nullptr), nullptr) << "a nil result is the service's answer, no failure";
}

// Each case gives one bad answer and a part of the message it must raise. The path counts array
// items from 1: an empty item comes first, so the bad decimal is in Item[2]. Text such as "doze"
// and a number with too many digits are told apart by their messages.
TEST_F(CodecTest, AnswersThatDoNotFitRaiseWithAPath)
{
    // Twice the 40 levels that the previous test reads without trouble, enough to pass the nesting
    // limit.
    QByteArray deep = "<a:Nome>fim</a:Nome>";
    for (int i = 0; i < 80; ++i)
        deep = "<a:Responsavel>" + deep + "</a:Responsavel>";
    // The names run from a0 to a49999 because XML forbids repeating an attribute on one element;
    // with duplicates the answer would be refused for that reason instead.
    QByteArray attributes;
    for (int i = 0; i < 50000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    // notXml: refused before the codec reads the answer, as XML the reader
    // does not take.
    const struct { const char *name; QByteArray body; const char *inMessage; bool notXml = false; } cases[] = {
        {"wrong type", answerWith(resultWith("<a:Objeto><a:Numero>doze</a:Numero></a:Objeto>")),
         "EnviarPedidoResult/Objeto/Numero"},
        {"overflow", answerWith(resultWith("<a:Objeto><a:Numero>99999999999</a:Numero></a:Objeto>")), "out of range"},
        {"bad decimal in an array item",
         answerWith(resultWith("<a:Objeto><a:Itens><a:Item/><a:Item><a:Valor>1,5</a:Valor></a:Item></a:Itens></a:Objeto>")),
         "Objeto/Itens/Item[2]/Valor"},
        {"missing result", answerWith("<Outro/>"), "no result element EnviarPedidoResult"},
        {"result in another namespace",
         answerWith("<x:EnviarPedidoResult xmlns:x=\"urn:other\"/>"), "no result element"},
        {"empty body", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>",
         "no response element"},
        {"no envelope", "<html><body>ok</body></html>", "no SOAP 1.1 envelope"},
        {"nesting", answerWith(resultWith("<a:Objeto><a:Cliente>" + deep + "</a:Cliente></a:Objeto>")), "deeper than"},
        {"a contract as plain text", answerWith(resultWith("<a:Objeto><a:Cliente>Fulano</a:Cliente></a:Objeto>")),
         "EnviarPedidoResult/Objeto/Cliente: text where the members of Pessoa are expected"},
        {"simple items under another name",
         answerWith(resultWith("<a:Objeto><a:Codigos><a:long>1</a:long></a:Codigos></a:Objeto>")),
         "EnviarPedidoResult/Objeto/Codigos: element long where the items int are expected"},
        {"50,000 attributes on one element", answerWith(resultWith("<a:Objeto" + attributes + "/>")),
         "is not readable XML: XML element a:Objeto on line 1 has more than 64 attributes", true},
    };
    for (const auto &c : cases) {
        transport.answer.body = c.body;
        try {
            send(nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DecodeError &e) {
            // The type of the exception is part of the expectation: a case marked notXml must not
            // get as far as the codec, and the others must not be stopped before it.
            EXPECT_FALSE(c.notXml) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << c.name << ": " << e.what();
        } catch (const TransportError &e) {
            EXPECT_TRUE(c.notXml) << c.name << ": " << e.what();
            // Compared as integers so that a mismatch prints as readable numbers.
            EXPECT_EQ(int(e.kind()), int(TransportError::Kind::NotXml)) << c.name;
            EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << c.name << ": " << e.what();
        }
    }
}

TEST_F(CodecTest, AnAnswerBuildsAtMostAFewTimesItsSize)
{
    // A hundred thousand items: empty, each builds an object of three members
    // from 9 bytes; with a code each, from 32 bytes.
    const auto itens = [](const QByteArray &item) {
        QByteArray items;
        for (int i = 0; i < 100000; ++i)
            items += item;
        return answerWith(resultWith("<a:Objeto><a:Itens>" + items + "</a:Itens></a:Objeto>"));
    };
    transport.answer.body = itens("<a:Item/>");
    try {
        send(nullptr);
        FAIL() << "empty items built without bound";
    } catch (const DecodeError &e) {
        // The start and end of the message are checked but not the item index between them, which
        // depends on how the built size is counted.
        EXPECT_TRUE(e.message().startsWith(QLatin1String("EnviarPedidoResult/Objeto/Itens/Item["))) << e.what();
        EXPECT_TRUE(e.message().endsWith(QLatin1String("]: answer would build more than 8 times its size")))
            << e.what();
    }
    // The same number of items now passes because each brings more bytes of its own: the limit
    // follows the answer's size, not the item count.
    transport.answer.body = itens("<a:Item><a:Codigo>1</a:Codigo></a:Item>");
    const auto resposta = send(nullptr);
    ASSERT_TRUE(resposta && resposta->getObjeto());
    EXPECT_EQ(resposta->getObjeto()->getItens().size(), 100000u);
}

TEST_F(CodecTest, FaultsLatin1AndRpcStyle)
{
    // A Fault arrives with HTTP status 500, yet it must surface as SoapFault with the service's
    // code and text, not as a transport error.
    transport.answer = {500, QStringLiteral("text/xml"),
                        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                        "<faultcode>s:Client</faultcode><faultstring>Pedido recusado</faultstring></s:Fault></s:Body></s:Envelope>"};
    try {
        send(nullptr);
        FAIL() << "a Fault came back as a result";
    } catch (const SoapFault &fault) {
        EXPECT_EQ(fault.faultCode(), QStringLiteral("s:Client"));
        EXPECT_EQ(fault.faultString(), QStringLiteral("Pedido recusado"));
    }

    transport.answer = {200, QStringLiteral("text/xml"),
                        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                        "<AverbarResponse xmlns=\"http://tempuri.org/\"><AverbarResult/></AverbarResponse></s:Body></s:Envelope>"};
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/service"), interfaces, types);
    Service::IAverbacao(invoker).Averbar(QString::fromUtf8("Averbação"));
    // This interface sends its requests in Latin-1, while IPedidos used UTF-8 through the same
    // kind of Invoker; the charset follows the interface.
    EXPECT_EQ(transport.last.charset, QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(transport.last.soapAction, QStringLiteral("urn:Averbacao#Averbar"));
    // In Latin-1 ç and ã are the single bytes E7 and E3; UTF-8 would use two bytes for each, so
    // this search would fail.
    EXPECT_TRUE(transport.last.body.contains("Averba\xE7\xE3o"));

    // An interface without the document option travels RPC/encoded.
    transport.answer.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                            "<ConsultarResponse><return><Status>true</Status></return></ConsultarResponse>"
                            "</s:Body></s:Envelope>";
    const auto answer = Service::IConsultaRpc(invoker).Consultar();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->getStatus());
    // The encodingStyle attribute marks the request as RPC/encoded, so finding it shows that the
    // document rules were not applied to this interface.
    EXPECT_TRUE(transport.last.body.contains("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""));
}
