// The fixture binding against a WCF service of the remote services' family
// (Mono): what the proxy writes must read there member for member, and what
// WCF writes back must read here.
#include "ContractFiller.h"
#include "WcfPeer.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/IPedidos.h>
#include <soapfixture/Units.h>

#include <soap/CurlTransport.h>
#include <soap/DocumentLiteralCodec.h>
#include <soap/XmlReader.h>
#include <soap/Invoker.h>
#include <soap/SoapEnvelope.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace zorva::soapfixture;
using namespace zorva::soapfixture::Teste::Pedidos;
using zorva::soapfixture::Teste::Enumeradores::TipoPedido;

namespace {

class PedidosPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        WcfPeerTest::SetUp();
        registerFixture(types, interfaces);
    }
    template<class F>
    auto call(F &&f)
    {
        return through<Service::IPedidos>(QStringLiteral("IPedidos"), std::forward<F>(f));
    }
};

} // namespace

TEST_F(PedidosPeerTest, AFullOrderComesBackMemberForMember)
{
    Pedido pedido;
    fillContract(pedido, 4, 2);  // every member, contracts and arrays of contracts two levels down
    const auto resposta = call([&](const Service::IPedidos &p) {
        return p.EnviarPedido(&pedido, 7, QString::fromUtf8("observação <&>"), {3, -4}, TipoPedido::Retira);
    });
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->getMensagem(), QString::fromUtf8("7|observação <&>|3,-4|Retira"));
    EXPECT_TRUE(resposta->getStatus());
    ASSERT_NE(resposta->getObjeto(), nullptr);
    EXPECT_EQ(contentOf(*resposta->getObjeto(), types).toStdString(), contentOf(pedido, types).toStdString());
}

TEST_F(PedidosPeerTest, NoObjectEmptyOperationAndBytes)
{
    const auto semPedido = call([](const Service::IPedidos &p) {
        return p.EnviarPedido(nullptr, 0, QString(), {}, TipoPedido::Entrega);
    });
    EXPECT_EQ(semPedido->getObjeto(), nullptr);
    EXPECT_EQ(semPedido->getMensagem(), QStringLiteral("0||") + QStringLiteral("|Entrega"));

    const auto consulta = call([](const Service::IPedidos &p) { return p.Consultar(); });
    EXPECT_TRUE(consulta->isStatusSpecified());
    EXPECT_FALSE(consulta->isMensagemSpecified());

    const auto arquivo = call([](const Service::IPedidos &p) {
        return p.EnviarArquivo(QByteArray("\x00\xff\x10", 3), QStringLiteral("canhoto.jpg"));
    });
    EXPECT_EQ(arquivo->getMensagem(), QStringLiteral("00-FF-10|canhoto.jpg"));
}

TEST_F(PedidosPeerTest, ValuesWithoutAValueAreLeftOutOrNilAsTheSchemaAllows)
{
    // WCF refuses a whole request that holds nil for a plain date-time or decimal.
    Embarque embarque;
    embarque.setSaida(XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")));
    embarque.setChegada(std::nullopt);
    embarque.setFrete(std::nullopt);
    embarque.setSeguro(std::nullopt);
    embarque.setLacres({});
    auto resposta = call([&](const Service::IPedidos &p) { return p.Embarcar(&embarque); });
    EXPECT_EQ(resposta->getMensagem(), QStringLiteral("Saida=2026-12-17T10:00:00;Chegada=none;Frete=none;Seguro=null;Lacres=0"));

    embarque.setChegada(XsdDateTime::parse(QStringLiteral("2026-12-18T08:30:00")));
    embarque.setFrete(XsdDecimal(QStringLiteral("1250.75")));
    embarque.setSeguro(XsdDecimal(QStringLiteral("0.5")));
    embarque.setLacres({11, 12, 13});
    resposta = call([&](const Service::IPedidos &p) { return p.Embarcar(&embarque); });
    EXPECT_EQ(resposta->getMensagem(),
              QStringLiteral("Saida=2026-12-17T10:00:00;Chegada=2026-12-18T08:30:00;Frete=1250.75;Seguro=0.5;Lacres=3"));
}

// Answers that deviate from the contract, each first sent to WCF inside a
// request (its serializer reads a request's parameters as a client reads an
// answer): where WCF refuses the content, the codec refuses it too, naming
// the element; what WCF reads (unknown members, foreign elements among
// contracts, a member sent twice) the codec reads too, to the same values
// as WCF's echo of the order. One departure: an enumeration value the
// binding does not describe is kept by its name, as the services have values
// their descriptions lack.
TEST_F(PedidosPeerTest, ContentThatWcfRefusesIsRefusedNamingTheElement)
{
    const QByteArray saida = "<a:Saida>2026-01-01T00:00:00</a:Saida>";
    const struct {
        const char *name;
        bool embarque;  // an Embarque for Embarcar, else a Pedido for EnviarPedido
        QByteArray content;
        bool refused;         // by WCF, and so by the codec
        const char *element;  // named in the codec's message
    } cases[] = {
        {"simple items under another name", false, "<a:Codigos><b:long>1</b:long></a:Codigos>", true, "long"},
        {"simple items in another namespace", false, "<a:Codigos><a:int>1</a:int></a:Codigos>", true, "Codigos"},
        {"another element among simple items", true, saida + "<a:Lacres><b:int>1</b:int><a:Outro/></a:Lacres>", true,
         "Outro"},
        {"text instead of simple items", false, "<a:Codigos>12</a:Codigos>", true, "Codigos"},
        {"text instead of contract items", false, "<a:Itens><a:Item/>texto</a:Itens>", true, "Itens"},
        {"a contract as plain text", false, "<a:Cliente>Fulano</a:Cliente>", true, "Cliente"},
        {"text among the members", false, "<a:Cliente><a:Nome>x</a:Nome>Fulano</a:Cliente>", true, "Cliente"},
        {"a contract item as plain text", false, "<a:Itens><a:Item>texto</a:Item></a:Itens>", true, "Item"},
        {"an element inside a number", false, "<a:Numero><a:x>1</a:x></a:Numero>", true, "Numero"},
        {"an element inside a text", false, "<a:Cliente><a:Nome><a:x/></a:Nome></a:Cliente>", true, "Nome"},
        {"an element inside an object", false, "<a:Valor><a:x>1</a:x></a:Valor>", true, "Valor"},
        {"a boolean that is none", false, "<a:Ativo>sim</a:Ativo>", true, "Ativo"},
        {"nil for a simple item", false, "<a:Codigos><b:int i:nil=\"true\"/></a:Codigos>", true, "Codigos"},
        {"nil for a required date", true, "<a:Saida i:nil=\"true\"/>", true, "Saida"},
        {"nil for a plain decimal", true, saida + "<a:Frete i:nil=\"true\"/>", true, "Frete"},
        {"a required member missing", true, "", true, "Saida"},
        {"a later member before a required one", true, "<a:Chegada>2026-01-01T00:00:00</a:Chegada>" + saida, true,
         "Saida"},
        {"data of another contract", false, "<a:Cliente i:type=\"a:Outro\"><a:Nome>x</a:Nome></a:Cliente>", true,
         "Cliente"},
        {"an object of an unknown type", false, "<a:Valor i:type=\"a:Outro\">1</a:Valor>", true, "Valor"},
        // Read by WCF, and so by the codec.
        {"an unknown member", false, "<a:Extra>x</a:Extra><a:Numero>5</a:Numero>", false, ""},
        {"a member in another namespace", false, "<x:Numero xmlns:x=\"urn:x\">5</x:Numero>", false, ""},
        {"another element among contract items", false, "<a:Itens><a:Produto/><a:Item/></a:Itens>", false, ""},
        {"blanks between members", false, "<a:Cliente>  \n </a:Cliente>", false, ""},
        {"a comment inside a number", false, "<a:Numero>5<!-- cinco --></a:Numero>", false, ""},
        {"nil for a nillable decimal", true, saida + "<a:Seguro i:nil=\"true\"/>", false, ""},
        {"nil for an array", true, saida + "<a:Lacres i:nil=\"true\"/>", false, ""},
        {"nil for a contract item", false, "<a:Itens><a:Item i:nil=\"true\"/></a:Itens>", false, ""},
        {"its own type declared", false, "<a:Cliente i:type=\"a:Pessoa\"><a:Nome>x</a:Nome></a:Cliente>", false, ""},
        // A member sent again keeps its first value: WCF passes over what comes after its place.
        {"a member twice in a row", false, "<a:Numero>5</a:Numero><a:Numero>6</a:Numero>", false, ""},
        {"a member again after the last", false,
         "<a:Numero>5</a:Numero><a:Valor i:type=\"x:int\" xmlns:x=\"http://www.w3.org/2001/XMLSchema\">1</a:Valor>"
         "<a:Numero>6</a:Numero>",
         false, ""},
        {"a member twice inside an array item", false,
         "<a:Itens><a:Item><a:Codigo>1</a:Codigo><a:Codigo>2</a:Codigo></a:Item></a:Itens>", false, ""},
        // Refused by WCF, kept by name here.
        {"an unknown enumeration value", false, "<a:Tipo>Voa</a:Tipo>", true, nullptr},
    };
    const QByteArray declarations = " xmlns:a=\"http://schemas.datacontract.org/2004/07/Teste.Pedidos\""
                                    " xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\""
                                    " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";
    CurlTransport transport(settings);
    for (const auto &c : cases) {
        // WCF's reading: a Fault, or the echo of what it read.
        HttpRequest request;
        request.url = address(QStringLiteral("IPedidos"));
        const QByteArray operation = c.embarque ? "Embarcar" : "EnviarPedido";
        request.soapAction = QStringLiteral("http://tempuri.org/IPedidos/") + QString::fromLatin1(operation);
        request.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + operation
            + " xmlns=\"http://tempuri.org/\">"
            + (c.embarque ? "<embarque" + declarations + ">" + c.content + "</embarque>"
                          : "<pedido" + declarations + ">" + c.content
                                + "</pedido><protocolo>1</protocolo><tipo>Entrega</tipo>")
            + "</" + operation + "></s:Body></s:Envelope>";
        const HttpResponse answer = transport.post(request);
        ASSERT_TRUE(answer.status == 200 || (answer.status == 500 && answer.body.contains("faultstring")))
            << c.name << ": " << answer.status;
        EXPECT_EQ(answer.status == 500, c.refused) << c.name << ": " << answer.body.constData();
        const bool codecRefuses = c.refused && c.element;

        // The codec's reading of the same content in an answer.
        const XmlDocument document = XmlDocument::parse("<a:Objeto" + declarations + ">" + c.content + "</a:Objeto>");
        Pedido pedido;
        Embarque embarque;
        try {
            DocumentLiteralCodec::readContract(document.root(), types,
                                               c.embarque ? static_cast<Remotable &>(embarque) : pedido);
            EXPECT_FALSE(codecRefuses) << c.name << ": read";
            if (answer.status == 200 && !c.embarque) {
                // WCF's echo of the order it read, read back by the codec.
                const XmlDocument echo = XmlDocument::parse(answer.body);
                const XmlElement objeto = envelope::body(echo).firstChild().firstChild().firstChild(
                    QStringLiteral("http://schemas.datacontract.org/2004/07/Teste.Pedidos"), QStringLiteral("Objeto"));
                ASSERT_FALSE(objeto.isNull()) << c.name << ": " << answer.body.constData();
                Pedido echoed;
                DocumentLiteralCodec::readContract(objeto, types, echoed);
                EXPECT_EQ(contentOf(pedido, types).toStdString(), contentOf(echoed, types).toStdString()) << c.name;
            }
        } catch (const DecodeError &e) {
            EXPECT_TRUE(codecRefuses) << c.name << ": " << e.what();
            if (c.element) {
                EXPECT_TRUE(e.message().contains(QLatin1String(c.element))) << c.name << ": " << e.what();
            }
        }
    }
}

// A second element after the response: WCF reads the first and passes over
// the rest (sent to it as a second operation element after the request's),
// and so does the codec.
TEST_F(PedidosPeerTest, ASecondResponseElementIsPassedOverAsWcfPassesItOver)
{
    const auto enviarPedido = [](const char *protocolo) {
        return QByteArray("<EnviarPedido xmlns=\"http://tempuri.org/\"><protocolo>") + protocolo
            + "</protocolo><tipo>Entrega</tipo></EnviarPedido>";
    };
    HttpRequest request;
    request.url = address(QStringLiteral("IPedidos"));
    request.soapAction = QStringLiteral("http://tempuri.org/IPedidos/EnviarPedido");
    request.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + enviarPedido("1")
        + enviarPedido("2") + "</s:Body></s:Envelope>";
    const HttpResponse wcf = CurlTransport(settings).post(request);
    EXPECT_EQ(wcf.status, 200) << wcf.body.constData();
    EXPECT_TRUE(wcf.body.contains(">1|null|null|Entrega<")) << wcf.body.constData();

    class CannedTransport : public Transport
    {
    public:
        HttpResponse post(const HttpRequest &) override { return answer; }
        HttpResponse answer{200, QStringLiteral("text/xml; charset=utf-8"), {}};
    } transport;
    const auto response = [](const char *mensagem) {
        return QByteArray("<EnviarPedidoResponse xmlns=\"http://tempuri.org/\"><EnviarPedidoResult "
                          "xmlns:a=\"http://schemas.datacontract.org/2004/07/Teste.Pedidos\"><a:Mensagem>")
            + mensagem + "</a:Mensagem></EnviarPedidoResult></EnviarPedidoResponse>";
    };
    transport.answer.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        + response("primeira") + response("segunda") + "</s:Body></s:Envelope>";
    const Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/IPedidos"), interfaces, types);
    const auto resposta = Service::IPedidos(invoker).EnviarPedido(nullptr, 1, {}, {}, TipoPedido::Entrega);
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->getMensagem(), QStringLiteral("primeira"));
}
