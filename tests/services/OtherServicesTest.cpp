// The bindings of the other outside services: postal codes and received
// invoices (RPC/encoded), trip monitoring, meat traceability, invoice
// documents, route planning, freight payment (document/literal) and cargo
// insurance (RPC/encoded, ISO-8859-1), each called through the loopback server.
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "XmlCompare.h"

#include <services/ATMWebSvrPortType.h>
#include <services/Contracts.h>
#include <services/ISDM.h>
#include <services/ISDMCep.h>
#include <services/InvoiceCareServicesSoap.h>
#include <services/LeitorCarnesWS.h>
#include <services/SiviraFullWebServiceHttpGet.h>
#include <services/SiviraFullWebServiceSoap.h>
#include <services/Units.h>
#include <services/VisiLog_Rotas_PRO_WSSoap.h>
#include <services/WSTransacional.h>

#include <soap/CurlTransport.h>
#include <soap/DeploymentSettings.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>
#include <soap/XmlReader.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::services;
using zorva::soap::testing::LoopbackServer;
using zorva::soap::testing::normalizedXml;

namespace {

// The envelope declares the prefixes s, xsd, xsi and SOAP-ENC, so the bodies below may use them
// undeclared. A service's own namespace has to be declared in the body.
const QByteArray SoapOpen = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>";
const QByteArray SoapClose = "</s:Body></s:Envelope>";
// The namespace the trip-monitoring unit registers when no setting replaces it. Answers and
// expected requests are both built from it, so they agree with the registries filled in SetUp.
const QString RavexNs = QStringLiteral("http://operador.invalid/sivirafull/Service.asmx");

// Puts the body in as it stands, without escaping. It may hold several sibling elements, as the
// multi-ref answers below do.
QByteArray envelope(const QByteArray &body)
{
    return SoapOpen + body + SoapClose;
}

// The units of this folder's other services and what Part of the table each registers.
const char *const OtherUnits[] = {"WS_CEP",       "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "InvoiceCareServices1",
                                  "WS_MDE",       "U_RoterizacaoVisilogWS", "WS_PamCard",      "U_AverbacaoSeguroATM"};

// Searches the binding units by the text of their name. An unknown name throws and is quoted in
// the message, so a misspelt unit stops the test instead of leaving its registries empty.
const BindingUnit &unitNamed(const char *name)
{
    for (const BindingUnit &unit : bindingUnits())
        if (QLatin1String(unit.name) == QLatin1String(name))
            return unit;
    throw std::runtime_error(std::string("no binding unit ") + name);
}

// Gives each test registries of its own, filled by the eight units, and one loopback server at a
// time. A test calls answering to prepare the answer, makes its call through a typed proxy, then
// reads the recorded request with sent.
class OtherServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers into the fixture's registries and not into the shared instance, so nothing has
        // to be undone after a test.
        for (const char *name : OtherUnits)
            unitNamed(name).registerInto(types, interfaces);
    }

    // An invoker whose every call the loopback server answers with body.
    const Invoker &answering(const QByteArray &body, int status = 200,
                             const QByteArray &contentType = "text/xml; charset=utf-8")
    {
        // Each call replaces server, transport and invoker, in that order, because the invoker is
        // built from the other two. The returned reference, and any proxy made from it, is usable
        // only until the next call. The new server has recorded no requests yet.
        server = std::make_unique<LoopbackServer>(zorva::soap::testing::CannedAnswer{status, contentType, body});
        TransportSettings settings;
        // Bounds a whole call at three seconds, so a call that gets no answer fails instead of
        // holding up the test run.
        settings.totalTimeout = std::chrono::milliseconds(3000);
        transport = std::make_unique<CurlTransport>(settings);
        invoker = std::make_unique<Invoker>(*transport, server->url(), interfaces, types);
        return *invoker;
    }

    // Returns the request recorded since the last answering and throws unless there is exactly
    // one, so reading it also proves that the call was sent once. It only looks at the record and
    // may be called repeatedly.
    zorva::soap::testing::RecordedRequest sent() const
    {
        const auto requests = server->requests();
        if (requests.size() != 1)
            throw std::runtime_error("expected one request, got " + std::to_string(requests.size()));
        return requests.front();
    }

    // The invoker is declared last and therefore destroyed first, before the transport and the two
    // registries it was built with.
    TypeRegistry types;
    InvokableRegistry interfaces;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<CurlTransport> transport;
    std::unique_ptr<Invoker> invoker;
};

} // namespace

TEST(OtherServiceUnits, RegisterTheirCountsAndOnlyOnce)
{
    struct Expected
    {
        const char *unit;
        int interfaces, operations, elements, typeClasses, elementClasses, enumerations, arrays, simple, itemNames;
    };
    // One row per unit with the number of entries it must add to each table of the two registries.
    // A contract added to a unit, or one left unregistered, changes its row.
    const Expected table[] = {
        {"WS_CEP", 1, 0, 0, 1, 0, 0, 1, 0, 0},
        {"WSIntegracaoRavex", 3, 0, 0, 31, 4, 0, 16, 0, 6},
        {"WSIntegracaoSafeTrace", 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"InvoiceCareServices1", 1, 0, 0, 0, 0, 0, 0, 2, 0},
        {"WS_MDE", 1, 0, 0, 1, 0, 0, 1, 0, 0},
        {"U_RoterizacaoVisilogWS", 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"WS_PamCard", 1, 1, 2, 2, 0, 0, 1, 0, 1},
        {"U_AverbacaoSeguroATM", 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.unit);
        // Fresh registries for each unit, so the counts are that unit's alone and no other unit's
        // entries mix in.
        TypeRegistry types;
        InvokableRegistry interfaces;
        unitNamed(e.unit).registerInto(types, interfaces);
        const auto i = interfaces.counts();
        const auto t = types.counts();
        EXPECT_EQ(i.interfaces, e.interfaces);
        EXPECT_EQ(i.operations, e.operations);
        EXPECT_EQ(i.elements, e.elements);
        EXPECT_EQ(t.typeClasses, e.typeClasses);
        EXPECT_EQ(t.elementClasses, e.elementClasses);
        EXPECT_EQ(t.enumerations, e.enumerations);
        EXPECT_EQ(t.arrays, e.arrays);
        EXPECT_EQ(t.simpleTypes, e.simple);
        EXPECT_EQ(t.itemNames, e.itemNames);
    }

    // The library's start-up list: these units run in the unit order and register once per load.
    std::vector<QString> order;
    for (const BindingUnit &unit : bindingUnits())
        order.push_back(QString::fromUtf8(unit.name));
    // The twelve binding units are checked by count and by both ends of the list.
    ASSERT_EQ(order.size(), 12u);
    EXPECT_EQ(order.front(), QStringLiteral("WS_CEP"));
    EXPECT_EQ(order.back(), QStringLiteral("U_AverbacaoSeguroATM"));
    // This part uses the process-wide registry, so counts are compared with what was there before
    // and not with fixed numbers.
    const auto before = InvokableRegistry::instance().counts();
    unitNamed("WS_MDE").startup();
    const auto once = InvokableRegistry::instance().counts();
    unitNamed("WS_MDE").startup();
    // The second start-up must add nothing, since loads are counted and only the first one
    // registers.
    EXPECT_EQ(InvokableRegistry::instance().counts().interfaces, once.interfaces);
    // At most one, not exactly one: the unit may already be registered in the shared registry when
    // this test begins.
    EXPECT_LE(once.interfaces - before.interfaces, 1);
    // Two shut-downs for the two start-ups, which leaves the load count where it was.
    unitNamed("WS_MDE").shutdown();
    unitNamed("WS_MDE").shutdown();
}

TEST(OtherServiceUnits, OperatorNamespacesAreSettingsReadBeforeRegistration)
{
    const QString ns = QStringLiteral("http://monitoramento.example/sivirafull/Service.asmx");
    // Has to be set before registerInto, which is when the namespace is read.
    DeploymentSettings::instance().set(QStringLiteral("WSIntegracaoRavex.Namespace"), ns);
    TypeRegistry types;
    InvokableRegistry interfaces;
    unitNamed("WSIntegracaoRavex").registerInto(types, interfaces);
    // Cleared straight after the registration, so that later tests get the default again. The
    // checks below still find the new namespace, which shows that the registries keep the value
    // they were given.
    DeploymentSettings::instance().clear(QStringLiteral("WSIntegracaoRavex.Namespace"));

    const auto &soapPort = Ravex::SiviraFullWebServiceSoap::interfaceInfo();
    EXPECT_EQ(interfaces.registrationOf(soapPort)->namespaceUri, ns);
    // The action is the namespace, a slash and the operation's name, so it follows the setting as
    // well. The plain-HTTP port has no SOAP action, and the next check expects an empty text for
    // it.
    EXPECT_EQ(interfaces.soapAction(soapPort, QStringLiteral("ImportarViagem")), ns + QStringLiteral("/ImportarViagem"));
    EXPECT_EQ(interfaces.soapAction(Ravex::SiviraFullWebServiceHttpGet::interfaceInfo(), QStringLiteral("Autenticar")),
              QString());
    EXPECT_EQ(types.registrationOf(Ravex::Viagem::typeInfo())->namespaceUri, ns);
    EXPECT_EQ(types.find(ns, QStringLiteral("ArrayOfAnomalia")), &Ravex::meta::ArrayOfAnomalia())
        << "of two arrays under one name, the first registered is read";
    EXPECT_EQ(types.find(ns, QStringLiteral("ReturnDataset")), &Ravex::ReturnDataset::typeInfo());
    EXPECT_FALSE(types.itemName(Ravex::Viagem::typeInfo(), QStringLiteral("Entregas")))
        << "three array members have no item-name registration";
    // The item name is registered per class and member: the member Entregas has one in
    // ViagemPlanejada and none in Viagem.
    EXPECT_EQ(types.itemName(Ravex::ViagemPlanejada::typeInfo(), QStringLiteral("Entregas")),
              QStringLiteral("EntregaPlanejada"));

    // Unset, the environment of the deployment gives the value.
    qputenv("ZORVA_SOAP_WS_PAMCARD_NAMESPACE", "http://pagamento.example/ws");
    // These registries are filled while the environment variable is set. It is removed right after
    // the registration, because the environment belongs to the whole process and would reach later
    // tests.
    TypeRegistry pamTypes;
    InvokableRegistry pamInterfaces;
    unitNamed("WS_PamCard").registerInto(pamTypes, pamInterfaces);
    qunsetenv("ZORVA_SOAP_WS_PAMCARD_NAMESPACE");
    EXPECT_EQ(pamInterfaces.registrationOf(PamCard::WSTransacional::interfaceInfo())->namespaceUri,
              QStringLiteral("http://pagamento.example/ws"));
    EXPECT_EQ(pamTypes.registrationOf(PamCard::requestTO::typeInfo())->namespaceUri,
              QStringLiteral("http://pagamento.example/ws"));
}

TEST_F(OtherServices, PostalCodeLookupTravelsRpcEncoded)
{
    // An encoded array of one structure. The item and its members state their types through
    // xsi:type, and the return element carries no namespace.
    const QByteArray answer = envelope(
        "<ns1:ConsultaEnderecoResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns2:CepStruct[1]\" xmlns:ns2=\"urn:ActionWebService\">"
        "<item xsi:type=\"ns2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">3550308</cod_munic>"
        "<cep xsi:type=\"xsd:string\">01310000</cep><endereco xsi:type=\"xsd:string\">Avenida Paulista</endereco>"
        "<uf xsi:type=\"xsd:string\">SP</uf><nome_munic xsi:type=\"xsd:string\">S\xC3\xA3o Paulo</nome_munic>"
        "<bairro xsi:type=\"xsd:string\">Bela Vista</bairro></item></return></ns1:ConsultaEnderecoResponse>");
    // The empty braces pass null strings for bairro and pInfo. The expected request shows that
    // they travel as empty elements and are not left out.
    const auto ceps = Cep::ISDMCep(answering(answer))
                          .ConsultaEndereco(QStringLiteral("hash-de-acesso"), QStringLiteral("Paulista"), {},
                                            QString::fromUtf8("São Paulo"), QStringLiteral("SP"), 10, {});
    ASSERT_EQ(ceps.size(), 1u);
    EXPECT_EQ(ceps[0]->getnome_munic(), QString::fromUtf8("São Paulo"));
    EXPECT_EQ(ceps[0]->getcep(), QStringLiteral("01310000"));

    const auto request = sent();
    // For this service the action is the namespace, a number sign and the operation's name, and
    // the header value includes the quotes.
    EXPECT_EQ(request.headers.at("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaEndereco\"");
    EXPECT_TRUE(request.body.contains("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""));
    // Builds one line of the normalised form for a parameter without a namespace. Six spaces put
    // it three levels deep, below Envelope, Body and the operation. For example, limit with type
    // int and text 10 ends in "int text=[10]".
    const auto field = [](const char *name, const char *type, const char *text) {
        return QStringLiteral("      {}%1 type={http://www.w3.org/2001/XMLSchema}%2 text=[%3]")
            .arg(QLatin1String(name), QLatin1String(type), QString::fromUtf8(text));
    };
    // The whole request is compared, not parts of it, so an extra element, a missing one or a
    // different order fails.
    const QStringList expected = {
        QStringLiteral("{http://schemas.xmlsoap.org/soap/envelope/}Envelope"),
        QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"),
        QStringLiteral("    {urn:U_SDM-ISDMCep}ConsultaEndereco"),
        field("pHashAut", "string", "hash-de-acesso"),
        field("endereco", "string", "Paulista"),
        field("bairro", "string", ""),
        field("nome_munic", "string", "São Paulo"),
        field("uf", "string", "SP"),
        field("limit", "int", "10"),
        field("pInfo", "string", ""),
    };
    EXPECT_EQ(normalizedXml(request.body), expected.join(QLatin1Char('\n')))
        << "unqualified accessors typed by xsi:type, limit between uf and pInfo";
}

TEST_F(OtherServices, DatasetOperationsReadOutAndInOutParametersFromTheAnswer)
{
    // The Base64 text AAEC stands for the bytes 0, 1 and 2. The other three elements carry the
    // parameters that come back.
    const QByteArray answer = envelope(
        "<ns1:AS_GetRecordsResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
        "<return xsi:type=\"xsd:base64Binary\">AAEC</return>"
        "<Params xsi:type=\"xsd:int\">7</Params><OwnerData xsi:type=\"xsd:string\">dono</OwnerData>"
        "<RecsOut xsi:type=\"xsd:int\">25</RecsOut></ns1:AS_GetRecordsResponse>");
    // The in-out parameter starts as a string and the answer brings an integer, so the variant has
    // to take both value and type from the answer.
    XsdVariant params(QStringLiteral("antes"));
    // Left null on purpose: a null variant is still sent, marked as nil.
    XsdVariant ownerData;
    // Starts at a value the answer does not contain, so a count that was never written would show
    // as -1.
    qint32 recsOut = -1;
    const XsdVariant records = Cep::ISDMCep(answering(answer))
                                   .AS_GetRecords(QStringLiteral("dspCep"), -1, 0, QStringLiteral("select 1"), params,
                                                  ownerData, recsOut);
    EXPECT_EQ(records, XsdVariant(QByteArray("\x00\x01\x02", 3)));
    EXPECT_EQ(recsOut, 25);
    EXPECT_EQ(params, XsdVariant(7)) << "what the answer carries replaces what the caller passed";
    EXPECT_EQ(ownerData, XsdVariant(QStringLiteral("dono")));
    const QString request = normalizedXml(sent().body);
    EXPECT_TRUE(request.contains(QLatin1String("{}Params type={http://www.w3.org/2001/XMLSchema}string text=[antes]")));
    EXPECT_TRUE(request.contains(QLatin1String("{}OwnerData nil=true")));
    EXPECT_FALSE(request.contains(QLatin1String("RecsOut"))) << "an out parameter is not sent";

    // A procedure: no result, the in-out parameters still come back; no parameters at all.
    Cep::ISDMCep(answering(envelope("<ns1:AS_ExecuteResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
                                    "<Params xsi:type=\"xsd:string\">feito</Params></ns1:AS_ExecuteResponse>")))
        .AS_Execute(QStringLiteral("dspCep"), QStringLiteral("delete"), params, ownerData);
    // The variant changes once more, from the integer 7 of the first call to a string, while
    // ownerData still holds what that call left in it.
    EXPECT_EQ(params, XsdVariant(QStringLiteral("feito")));
    EXPECT_EQ(ownerData, XsdVariant(QStringLiteral("dono"))) << "an in-out parameter the answer leaves out stays";
    const XsdVariant names = Cep::ISDMCep(answering(envelope(
                                              "<ns1:AS_GetProviderNamesResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
                                              "<return xsi:type=\"xsd:string\">dspCep</return>"
                                              "</ns1:AS_GetProviderNamesResponse>")))
                                 .AS_GetProviderNames();
    EXPECT_EQ(names, XsdVariant(QStringLiteral("dspCep")));
    // The request has to end with the operation's own element, empty, which shows that a call
    // without parameters sends no child elements.
    EXPECT_TRUE(normalizedXml(sent().body).endsWith(QLatin1String("{urn:U_SDM-ISDMCep}AS_GetProviderNames text=[]")));

    // An out parameter missing from the answer is an error, not a silent zero.
    EXPECT_THROW(Cep::ISDMCep(answering(envelope("<ns1:AS_GetRecordsResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
                                                 "<return xsi:nil=\"true\"/></ns1:AS_GetRecordsResponse>")))
                     .AS_GetRecords({}, 0, 0, {}, params, ownerData, recsOut),
                 DecodeError);
}

TEST_F(OtherServices, ReceivedInvoicesFollowMultiRefValues)
{
    // Arrays and structures as independent multi-ref values, as SOAP encoding allows.
    const QByteArray answer = envelope(
        "<ns1:ConsultaNotasDestinadasResponse xmlns:ns1=\"urn:U_SDM-ISDM\"><return href=\"#1\"/>"
        "</ns1:ConsultaNotasDestinadasResponse>"
        "<multiRef id=\"1\" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns2:NFeStruct[2]\" xmlns:ns2=\"urn:U_SDM\">"
        "<item href=\"#2\"/><item href=\"#3\"/></multiRef>"
        "<multiRef id=\"3\" xsi:type=\"ns2:NFeStruct\" xmlns:ns2=\"urn:U_SDM\"><chave>352612B</chave>"
        "<nnf xsi:type=\"xsd:int\">1002</nnf><eventos href=\"#4\"/></multiRef>"
        "<multiRef id=\"2\" xsi:type=\"ns2:NFeStruct\" xmlns:ns2=\"urn:U_SDM\"><chave>352612A</chave>"
        "<nnf xsi:type=\"xsd:int\">1001</nnf><email xsi:type=\"xsd:string\">nfe@exemplo.com.br</email></multiRef>"
        "<multiRef id=\"4\" xsi:type=\"xsd:int\">3</multiRef>");
    // Counts the live contract objects before the call. The inner block ends the life of the
    // result, so the count after it must be the same again, or an object built along the
    // references was not released.
    const long before = Remotable::liveCount();
    {
        const auto notas = Mde::ISDM(answering(answer))
                               .ConsultaNotasDestinadas(QStringLiteral("G1"), QStringLiteral("12345678000199"),
                                                        QStringLiteral("2026-12-01"), QStringLiteral("2026-12-17"), 50, {});
        // Must hold before the elements are indexed, so it is an assertion that ends the test.
        ASSERT_EQ(notas.size(), 2u);
        EXPECT_EQ(notas[0]->getchave(), QStringLiteral("352612A"));
        EXPECT_EQ(notas[0]->getnnf(), 1001);
        EXPECT_EQ(notas[0]->getemail(), QStringLiteral("nfe@exemplo.com.br"));
        EXPECT_EQ(notas[1]->getchave(), QStringLiteral("352612B"));
        EXPECT_EQ(notas[1]->geteventos(), 3);
        EXPECT_EQ(sent().headers.at("soapaction"), "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"");
    }
    EXPECT_EQ(Remotable::liveCount(), before);

    // Answers that must raise, each with a piece of the message that identifies the reason. The
    // piece matters because every case raises the same exception type.
    const struct
    {
        const char *name;
        QByteArray answer;
        const char *inMessage;
    } broken[] = {
        {"dangling reference", envelope("<r:ConsultaNotasDestinadasResponse xmlns:r=\"urn:U_SDM-ISDM\">"
                                        "<return href=\"#9\"/></r:ConsultaNotasDestinadasResponse>"),
         "no value with that id"},
        {"reference loop", envelope("<r:ConsultaNotasDestinadasResponse xmlns:r=\"urn:U_SDM-ISDM\"><return href=\"#1\"/>"
                                    "</r:ConsultaNotasDestinadasResponse><multiRef id=\"1\" href=\"#2\"/>"
                                    "<multiRef id=\"2\" href=\"#1\"/>"),
         "references loop"},
        {"a thousand references to one large value", [] {
             // 3,000 items all naming one 100 KB structure: 300 MB of text from a 150 KB answer.
             QByteArray items;
             // Each reference takes 19 bytes, so the answer comes to about 160 KB. Eight times
             // that is about 1.3 MB, far below what 3,000 copies of the structure would take, and
             // decoding has to stop on the way.
             for (int i = 0; i < 3000; ++i)
                 items += "<item href=\"#big\"/>";
             return envelope("<r:ConsultaNotasDestinadasResponse xmlns:r=\"urn:U_SDM-ISDM\"><return>" + items
                             + "</return></r:ConsultaNotasDestinadasResponse><multiRef id=\"big\"><xmldestinatario>"
                             + QByteArray(100 * 1024, 'x') + "</xmldestinatario></multiRef>");
         }(),
         "]/xmldestinatario: answer would build more than 8 times its size"},
        {"twenty thousand references to one small record", [] {
             // Each builds a record of 14 members from 17 bytes of the answer.
             QByteArray items;
             // Here the single record is small and the number of records is what counts. A
             // reference of 17 bytes allows about 136 bytes of result, and a record of 14 members
             // is counted as more than that.
             for (int i = 0; i < 20000; ++i)
                 items += "<item href=\"#1\"/>";
             return envelope("<r:ConsultaNotasDestinadasResponse xmlns:r=\"urn:U_SDM-ISDM\"><return>" + items
                             + "</return></r:ConsultaNotasDestinadasResponse><multiRef id=\"1\"><chave>352612A</chave>"
                               "<nnf>1001</nnf></multiRef>");
         }(),
         "answer would build more than 8 times its size"},
        {"outside reference", envelope("<r:ConsultaNotasDestinadasResponse xmlns:r=\"urn:U_SDM-ISDM\">"
                                       "<return href=\"http://outro/x\"/></r:ConsultaNotasDestinadasResponse>"),
         "points outside the message"},
    };
    for (const auto &c : broken) {
        try {
            // Every case gets a new server with its own answer. A case that does not raise is
            // recorded as a failure without ending the loop, so the remaining cases still run.
            Mde::ISDM(answering(c.answer)).ConsultaNotasDestinadas({}, {}, {}, {}, 1, {});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DecodeError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.inMessage))) << c.name << ": " << e.what();
        }
    }
}

TEST_F(OtherServices, StoredXmlIsOneUnsignedByteAndALargerAnswerRaises)
{
    // Makes one complete call whose answer holds the given text as the return value and gives back
    // the decoded byte.
    const auto stored = [&](const char *value) {
        return Mde::ISDM(answering(envelope(QByteArray("<r:XmlArmazenadoResponse xmlns:r=\"urn:U_SDM-ISDM\">"
                                                       "<return xsi:type=\"xsd:unsignedByte\">")
                                            + value + "</return></r:XmlArmazenadoResponse>")))
            .XmlArmazenado(QStringLiteral("G1"), QStringLiteral("3526"));
    };
    // The largest value an unsigned byte can hold, which has to pass unchanged.
    EXPECT_EQ(stored("255"), 255);
    // Just above the range, just below it, and a text that is not a number. Cut down to a byte,
    // 256 would become 0 and -1 would become 255, both of which look like valid results.
    for (const char *value : {"256", "-1", "PD94bWwgdmVyc2lvbj0iMS4wIj8+"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(stored(value), DecodeError) << "never truncated to a byte";
    }
}

TEST_F(OtherServices, TripMonitoringSendsTripsDocumentLiteral)
{
    Ravex::Viagem viagem;
    viagem.setIdentificador(QStringLiteral("V-1"));
    viagem.setQtdCaixas(12);
    viagem.setPossuiOrdemEspecial(true);
    // Built from text so that the trailing zeros survive: the request below must show 1250.500.
    viagem.setPeso(XsdDecimal(QStringLiteral("1250.500")));
    // One port serves both attempts below, so its server records whatever either of them sends.
    const Ravex::SiviraFullWebServiceSoap port(answering(envelope(
        "<ImportarViagemResponse xmlns=\"" + RavexNs.toUtf8()
        + "\"><ImportarViagemResult><Id>77</Id><Mensagem>ok</Mensagem></ImportarViagemResult></ImportarViagemResponse>")));

    // Required dates with no value are refused before anything is sent, naming the member.
    try {
        // At this point the trip has neither its estimated start nor its estimated end. The error
        // has to name the class and the member, so that a caller can find the missing value.
        port.ImportarViagem(QStringLiteral("operador"), QStringLiteral("segredo-1"), &viagem);
        FAIL() << "a trip without its estimated start was sent";
    } catch (const EncodeError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Viagem.EstimativaInicio"))) << e.what();
    }
    // Proves that the refusal came before the transport was used. It also lets sent find exactly
    // one request after the second attempt.
    EXPECT_TRUE(server->requests().empty());

    // The trip and its delivery both get a start and an end before the second attempt.
    viagem.setEstimativaInicio(XsdDateTime::parse(QStringLiteral("2026-12-18T06:00:00")));
    viagem.setEstimativaFim(XsdDateTime::parse(QStringLiteral("2026-12-18T18:00:00")));
    auto entrega = std::make_unique<Ravex::Entrega>();
    entrega->setSequencia(1);
    entrega->setEstimativaInicio(XsdDateTime::parse(QStringLiteral("2026-12-18T08:00:00")));
    entrega->setEstimativaFim(XsdDateTime::parse(QStringLiteral("2026-12-18T09:00:00")));
    // Moves the delivery into the trip, which owns it from here on; entrega is empty afterwards.
    viagem.mutableEntregas().append(std::move(entrega));
    const auto retorno = port.ImportarViagem(QStringLiteral("operador"), QStringLiteral("segredo-1"), &viagem);
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->getId(), 77) << "the answer's single child is read: no result name is registered";
    EXPECT_EQ(retorno->getMensagem(), QStringLiteral("ok"));

    const auto request = sent();
    EXPECT_EQ(request.headers.at("soapaction"), "\"" + RavexNs.toUtf8() + "/ImportarViagem\"");
    const QString body = normalizedXml(request.body);
    const QString n = QStringLiteral("{%1}").arg(RavexNs);
    // The spaces in front give the depth: six for parameters, eight for members of the trip, ten
    // for the delivery and twelve for its members. An unassigned IdCliente travels as nil and an
    // unassigned ViagemPrioritaria as 0, whereas strings never assigned are left out, as the check
    // after the loop shows.
    for (const QString &line : {
             n + QStringLiteral("ImportarViagem"),
             QStringLiteral("      ") + n + QStringLiteral("Login text=[operador]"),
             QStringLiteral("      ") + n + QStringLiteral("Senha text=[segredo-1]"),
             QStringLiteral("        ") + n + QStringLiteral("EstimativaInicio text=[2026-12-18T06:00:00]"),
             QStringLiteral("        ") + n + QStringLiteral("IdCliente nil=true"),
             QStringLiteral("        ") + n + QStringLiteral("Peso text=[1250.500]"),
             QStringLiteral("        ") + n + QStringLiteral("ViagemPrioritaria text=[0]"),
             QStringLiteral("          ") + n + QStringLiteral("Entrega"),
             QStringLiteral("            ") + n + QStringLiteral("Sequencia text=[1]"),
             QStringLiteral("        ") + n + QStringLiteral("QtdCaixas text=[12]"),
             QStringLiteral("        ") + n + QStringLiteral("PossuiOrdemEspecial text=[true]"),
         })
        EXPECT_TRUE(body.contains(line)) << line.toStdString() << "\n" << body.toStdString();
    EXPECT_FALSE(body.contains(QLatin1String("Origem"))) << "strings never assigned are left out";
    EXPECT_FALSE(body.contains(QLatin1String("NotasFiscais")));
}

TEST_F(OtherServices, TripMonitoringAnswersWithoutRegisteredNamesDatasetsAndProcedures)
{
    const QByteArray ns = RavexNs.toUtf8();
    // The dataset element holds two parts side by side, a schema and a diffgram with one row.
    // Their elements come from several namespaces, and the row's own elements have none.
    const QByteArray answer = envelope(
        "<sgrAdicionarProgramacaoResponse xmlns=\"" + ns + "\"><sgrAdicionarProgramacaoResult>"
        "<ReturnID>0</ReturnID><ReturnDescription>Programacao incluida</ReturnDescription><ReturnDataset>"
        "<xs:schema id=\"NewDataSet\" xmlns=\"\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\"><xs:element name=\"NewDataSet\" msdata:IsDataSet=\"true\"/>"
        "</xs:schema><diffgr:diffgram xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\" "
        "xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"><NewDataSet xmlns=\"\">"
        "<Table diffgr:id=\"Table1\" msdata:rowOrder=\"0\"><CDPROGRAMACAO>P-9</CDPROGRAMACAO></Table>"
        "</NewDataSet></diffgr:diffgram></ReturnDataset></sgrAdicionarProgramacaoResult>"
        "</sgrAdicionarProgramacaoResponse>");
    Ravex::programacao programacao;
    programacao.setdtPrevIniCarreg(XsdDateTime::parse(QStringLiteral("2026-12-18T06:00:00")));
    programacao.setdtPrevFimCarreg(XsdDateTime::parse(QStringLiteral("2026-12-18T07:00:00")));
    programacao.setdtConfirmacao(XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")));
    const auto result = Ravex::SiviraFullWebServiceSoap(answering(answer))
                            .sgrAdicionarProgramacao(QStringLiteral("op"), QStringLiteral("pw"), {}, 3, &programacao);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getReturnDescription(), QStringLiteral("Programacao incluida"));
    ASSERT_TRUE(result->getReturnDataset());
    // The schema, referenced by its own name and namespace, and the rows beside it, each readable on its own.
    const XmlDocument schema = XmlDocument::parse(result->getReturnDataset()->getschema().xml());
    EXPECT_TRUE(schema.root().is(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("schema")));
    const XmlDocument rows = XmlDocument::parse(result->getReturnDataset()->getDados().xml());
    EXPECT_TRUE(rows.root().is(QStringLiteral("urn:schemas-microsoft-com:xml-diffgram-v1"), QStringLiteral("diffgram")));
    EXPECT_TRUE(result->getReturnDataset()->getDados().xml().contains("<CDPROGRAMACAO>P-9</CDPROGRAMACAO>"));
    // Taken now, because the next answering replaces the server and with it the record of this
    // request.
    const QString request = normalizedXml(sent().body);
    EXPECT_TRUE(request.contains(QStringLiteral("{%1}dtConfirmacao").arg(RavexNs)));

    // Rows kept whole count towards what an answer builds: each declares the
    // namespaces it uses, here one of 10,000 characters for a row of six.
    QByteArray manyRows;
    // The rows take 60 KB and the namespace 10 KB, so the answer has about 70 KB and may build
    // about 560 KB. Were the namespace repeated for each of the 10,000 rows, they would come to
    // about 100 MB.
    for (int i = 0; i < 10000; ++i)
        manyRows += "<w:r/>";
    try {
        Ravex::SiviraFullWebServiceSoap(
            answering(envelope("<sgrAdicionarProgramacaoResponse xmlns=\"" + ns + "\"><sgrAdicionarProgramacaoResult>"
                               "<ReturnDataset xmlns:w=\"urn:" + QByteArray(10000, 'w') + "\">" + manyRows
                               + "</ReturnDataset></sgrAdicionarProgramacaoResult></sgrAdicionarProgramacaoResponse>")))
            .sgrAdicionarProgramacao(QStringLiteral("op"), QStringLiteral("pw"), {}, 3, &programacao);
        ADD_FAILURE() << "rows of 100 MB kept from an answer of 70 KB";
    } catch (const DecodeError &e) {
        EXPECT_TRUE(e.message().endsWith(QLatin1String("ReturnDataset: answer would build more than 8 times its size")))
            << e.what();
    }
    EXPECT_FALSE(request.contains(QLatin1String("destinatarios"))) << "no destinations, no element";

    // A procedure gives the caller nothing back; a plain-HTTP port is never called.
    Ravex::SiviraFullWebServiceSoap(answering(envelope("<GravarLogResponse xmlns=\"" + ns + "\"/>")))
        .GravarLog(QStringLiteral("op"), QStringLiteral("pw"), QStringLiteral("texto"), QStringLiteral("log.txt"));
    EXPECT_THROW(Ravex::SiviraFullWebServiceHttpGet(answering({})).Autenticar(QStringLiteral("op"), QStringLiteral("pw")),
                 SoapError);
    // The port was given a new server of its own, so an empty record shows that the call failed
    // before anything was sent.
    EXPECT_TRUE(server->requests().empty());

    // Narrow integers out of range raise.
    EXPECT_THROW(Ravex::SiviraFullWebServiceSoap(
                     answering(envelope("<RetornarStatusVeiculoResponse xmlns=\"" + ns + "\"><RetornarStatusVeiculoResult>"
                                        "<CodigoStatus>4294967296</CodigoStatus></RetornarStatusVeiculoResult>"
                                        "</RetornarStatusVeiculoResponse>")))
                     .RetornarStatusVeiculo(QStringLiteral("op"), QStringLiteral("pw"), QStringLiteral("ABC1D23")),
                 DecodeError);
}

// Dataset rows of long start tags, as many as fit the 16 MiB a call takes:
// libxml2 refused such answers past 10 MB for a limit of its own input.
TEST_F(OtherServices, TripMonitoringReadsDatasetRowsOfLongStartTagsUpToTheLimitOfACall)
{
    const QByteArray ns = RavexNs.toUtf8();
    // The parts before and after the rows are kept apart because their lengths count towards the
    // size the rows are filled up to.
    const QByteArray head = "<sgrAdicionarProgramacaoResponse xmlns=\"" + ns + "\"><sgrAdicionarProgramacaoResult>"
                            "<ReturnID>0</ReturnID><ReturnDescription>ok</ReturnDescription><ReturnDataset>"
                            "<diffgr:diffgram xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\" "
                            "xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"><NewDataSet xmlns=\"\">";
    const QByteArray tail = "</NewDataSet></diffgr:diffgram></ReturnDataset></sgrAdicionarProgramacaoResult>"
                            "</sgrAdicionarProgramacaoResponse>";
    // Two ways to make a long start tag: few attributes with long values, and many attributes with
    // short ones.
    const struct { const char *name; int columns; int width; } shapes[] = {
        {"rows of 10 attributes of 48 characters", 10, 48},
        {"rows of 30 columns of 5", 30, 5},
    };
    Ravex::programacao programacao;
    programacao.setdtPrevIniCarreg(XsdDateTime::parse(QStringLiteral("2026-12-18T06:00:00")));
    programacao.setdtPrevFimCarreg(XsdDateTime::parse(QStringLiteral("2026-12-18T07:00:00")));
    programacao.setdtConfirmacao(XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")));
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Column c of row r holds r * columns + c, as wide as the shape's values.
        const auto value = [&](int row, int column) {
            // The last argument cuts the number to the width, so all values are equally long. With
            // 30 columns of 5, row 2 and column 3 give 63 and thus "00063", while row 4000 and
            // column 0 give 120000, cut to "12000". The checks below call this same function, so
            // they expect the cut text too.
            return QByteArray::number(qint64(row) * shape.columns + column).rightJustified(shape.width, '0', true);
        };
        QByteArray rows;
        int count = 0;
        // Adds rows until less than 1 KB is left below 16 MiB. A row of either shape is shorter
        // than 1 KB, so the last one added cannot push the answer over the limit.
        while (SoapOpen.size() + head.size() + rows.size() + tail.size() + SoapClose.size() < 16 * 1024 * 1024 - 1024) {
            rows += "<Table diffgr:id=\"Table" + QByteArray::number(count + 1) + "\" msdata:rowOrder=\""
                + QByteArray::number(count) + "\"";
            // Column names have two digits, COLUNA01 onwards. The check below builds its names the
            // same way, and the two have to agree or the attribute is not found.
            for (int c = 0; c < shape.columns; ++c)
                rows += " COLUNA" + QByteArray::number(c + 1).rightJustified(2, '0') + "=\"" + value(count, c) + "\"";
            rows += "/>";
            ++count;
        }
        const auto result = Ravex::SiviraFullWebServiceSoap(answering(envelope(head + rows + tail)))
                                .sgrAdicionarProgramacao(QStringLiteral("op"), QStringLiteral("pw"), {}, 3, &programacao);
        ASSERT_TRUE(result && result->getReturnDataset());
        // The kept text starts at the diffgram. Its first child is the dataset element, whose
        // children are the rows.
        const XmlDocument kept = XmlDocument::parse(result->getReturnDataset()->getDados().xml());
        const std::vector<XmlElement> read = kept.root().firstChild().children();
        // The count shows that no row was lost, and it must hold before rows are picked by index.
        ASSERT_EQ(int(read.size()), count);
        // Looks at the first, middle and last row and at the outer columns. A shift or a cut in
        // the text would show there, without comparing every value of a 16 MiB answer.
        for (const int row : {0, count / 2, count - 1})
            for (const int column : {0, shape.columns - 1})
                EXPECT_EQ(read[std::size_t(row)].attribute({}, QStringLiteral("COLUNA%1").arg(column + 1, 2, 10, QLatin1Char('0'))),
                          QString::fromLatin1(value(row, column)))
                    << "row " << row << ", column " << column;
    }
}

TEST_F(OtherServices, DocumentServicesSendStringsUnderTheirDeclaredNames)
{
    const QString safeTraceNs = QStringLiteral("http://safetrace.invalid/");
    const QString result = SafeTrace::LeitorCarnesWS(
                               answering(envelope("<xmlResponse xmlns=\"http://safetrace.invalid/\">"
                                                  "<xmlResult>recebido</xmlResult></xmlResponse>")))
                               .xml(QStringLiteral("<carga/>"), QStringLiteral("1"), QStringLiteral("senha-st"));
    EXPECT_EQ(result, QStringLiteral("recebido"));
    const auto request = sent();
    // This service has an empty action, and the header is still sent, as a pair of quotes.
    EXPECT_EQ(request.headers.at("soapaction"), "\"\"");
    EXPECT_TRUE(request.headers.at("content-type").contains("charset=utf-8")) << request.headers.at("content-type").toStdString();
    const QString n = QStringLiteral("{%1}").arg(safeTraceNs);
    // Matching the end of the request fixes the three parameters and their order and rules out
    // anything after them. The markup passed as a value comes back as text, not as an element.
    EXPECT_TRUE(normalizedXml(request.body)
                    .endsWith(QStringLiteral("    %1xml\n      %1xml text=[<carga/>]\n      %1codigoEmpresa text=[1]\n"
                                             "      %1senha text=[senha-st]")
                                  .arg(n)));

    // The same pattern for another service: here the action is the namespace followed by the
    // operation's name, and the integer 55 travels as plain text.
    const QString dados = Service::InvoiceCareServicesSoap(
                              answering(envelope("<ObterListagemNFeResponse xmlns=\"http://tempuri.org/\">"
                                                 "<ObterListagemNFeResult>lista</ObterListagemNFeResult>"
                                                 "</ObterListagemNFeResponse>")))
                              .ObterListagemNFe(QStringLiteral("u"), QStringLiteral("p"), 55, QStringLiteral("12/2026"));
    EXPECT_EQ(dados, QStringLiteral("lista"));
    EXPECT_EQ(sent().headers.at("soapaction"), "\"http://tempuri.org/ObterListagemNFe\"");
    EXPECT_TRUE(normalizedXml(sent().body).contains(QLatin1String("{http://tempuri.org/}tipoNfe text=[55]")));

    // An empty result element has to be accepted. The returned text is not looked at; this call is
    // made for its action header.
    Service::VisiLog_Rotas_PRO_WSSoap(answering(envelope("<getRotasPerResponse xmlns=\"http://tempuri.org/\">"
                                                         "<getRotasPerResult/></getRotasPerResponse>")))
        .getRotasPer(QStringLiteral("aut"), QStringLiteral("L1"), {}, {}, QStringLiteral("2026-12-01"),
                     QStringLiteral("2026-12-17"));
    EXPECT_EQ(sent().headers.at("soapaction"), "\"http://tempuri.org/getRotasPer\"");
}

TEST_F(OtherServices, FreightPaymentFieldsTravelUnqualifiedWithoutAWrapper)
{
    // The record holds one text and three key and value pairs. Each pair is moved into the array,
    // which takes over its ownership.
    PamCard::requestTO request;
    request.setcontext(QStringLiteral("FindCard"));
    for (const char *key : {"viagem.cartao.numero", "viagem.contratado.documento.numero", "viagem.id"}) {
        auto field = std::make_unique<PamCard::fieldTO>();
        field->setkey(QLatin1String(key));
        field->setvalue(QStringLiteral("1"));
        request.mutablefields().append(std::move(field));
    }
    const QByteArray ns = "http://webservice.pamcard.invalid";
    // The answer repeats the fields element directly under return, and each repetition becomes one
    // entry of the result, in the order of the answer.
    const auto answer = PamCard::WSTransacional(
                            answering(envelope("<ns2:executeResponse xmlns:ns2=\"" + ns + "\"><return>"
                                               "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                                               "<fields><key>mensagem.descricao</key><value>OK</value></fields>"
                                               "</return></ns2:executeResponse>")))
                            .execute(&request);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[1]->getkey(), QStringLiteral("mensagem.descricao"));
    EXPECT_EQ(answer[1]->getvalue(), QStringLiteral("OK"));

    const auto sentRequest = sent();
    EXPECT_EQ(sentRequest.headers.at("soapaction"), "\"\"");
    // Only the operation's element has a namespace; arg0 and everything below it have none. The
    // fields elements repeat directly under arg0, with no element around them, so three appended
    // fields give three siblings.
    const QStringList expected = {
        QStringLiteral("{http://schemas.xmlsoap.org/soap/envelope/}Envelope"),
        QStringLiteral("  {http://schemas.xmlsoap.org/soap/envelope/}Body"),
        QStringLiteral("    {http://webservice.pamcard.invalid}execute"),
        QStringLiteral("      {}arg0"),
        QStringLiteral("        {}context text=[FindCard]"),
        QStringLiteral("        {}fields"),
        QStringLiteral("          {}key text=[viagem.cartao.numero]"),
        QStringLiteral("          {}value text=[1]"),
        QStringLiteral("        {}fields"),
        QStringLiteral("          {}key text=[viagem.contratado.documento.numero]"),
        QStringLiteral("          {}value text=[1]"),
        QStringLiteral("        {}fields"),
        QStringLiteral("          {}key text=[viagem.id]"),
        QStringLiteral("          {}value text=[1]"),
    };
    EXPECT_EQ(normalizedXml(sentRequest.body), expected.join(QLatin1Char('\n')));
}

TEST_F(OtherServices, InsuranceEndorsementTravelsInLatin1WithCharacterReferences)
{
    // Forty-six different texts, "0" to "45", so that each parameter can be recognised by its
    // position.
    QStringList values;
    for (int i = 0; i < 46; ++i)
        values.append(QString::number(i));
    // The accented letters exist in ISO-8859-1 and the euro sign does not, so this one value needs
    // both plain bytes and a character reference.
    values[29] = QString::fromUtf8("Carga refrigerada, manuseio cuidadoso: ação € 5");  // Observacoes
    // The accented letters of the answer are single bytes that would not be valid UTF-8. They read
    // correctly only if the stated charset is used.
    const QByteArray answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + SoapOpen
        + "<ns1:averbaATMResponse xmlns:ns1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">Averba\xE7\xE3o "
          "registrada</return></ns1:averbaATMResponse>"
        + SoapClose;
    const Atm::ATMWebSvrPortType port(answering(answer, 200, "text/xml; charset=ISO-8859-1"));
    // The three access values come first and the 46 others follow in order, which makes 49
    // parameters in all.
    const QString protocolo = port.averbaATM(
        QStringLiteral("usuario-atm"), QStringLiteral("senha-atm"), QStringLiteral("codigo"), values[0], values[1],
        values[2], values[3], values[4], values[5], values[6], values[7], values[8], values[9], values[10], values[11],
        values[12], values[13], values[14], values[15], values[16], values[17], values[18], values[19], values[20],
        values[21], values[22], values[23], values[24], values[25], values[26], values[27], values[28], values[29],
        values[30], values[31], values[32], values[33], values[34], values[35], values[36], values[37], values[38],
        values[39], values[40], values[41], values[42], values[43], values[44], values[45]);
    EXPECT_EQ(protocolo, QString::fromUtf8("Averbação registrada"));

    const auto request = sent();
    EXPECT_EQ(request.headers.at("soapaction"), "\"urn:ATMWebSvr#averbaATM\"");
    EXPECT_TRUE(request.headers.at("content-type").contains("ISO-8859-1")) << request.headers.at("content-type").toStdString();
    EXPECT_TRUE(request.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The euro sign is code point 8364, written as a decimal reference because the encoding has no
    // byte for it.
    EXPECT_TRUE(request.body.contains("a\xE7\xE3o &#8364; 5")) << "Latin-1 bytes, the euro sign as a reference";
    const XmlDocument doc = XmlDocument::parse(request.body);
    // Goes down from the envelope to the body and on to the operation, whose children are the
    // parameters.
    const auto accessors = doc.root().firstChild().firstChild().children();
    // Has to hold before positions 32 and 33 are read below.
    ASSERT_EQ(accessors.size(), 49u);
    EXPECT_EQ(accessors.front().localName(), QStringLiteral("usuario"));
    EXPECT_EQ(accessors[33].localName(), QStringLiteral("ValorContainner"));
    EXPECT_EQ(accessors.back().localName(), QStringLiteral("TipoDeViagem"));
    // Three access values stand in front, so value 29 is found at position 32. Parsing the request
    // turns the reference back into the euro sign, and the text equals the one passed in.
    EXPECT_EQ(accessors[32].text(), values[29]);

    // An answer without an XML declaration is read in the charset its Content-Type names.
    const QString erros = Atm::ATMWebSvrPortType(
                              answering(SoapOpen + "<ns1:listaErrosResponse xmlns:ns1=\"urn:ATMWebSvr\"><return>Opera\xE7\xE3o "
                                                   "sem erros</return></ns1:listaErrosResponse>" + SoapClose,
                                        200, "text/xml; charset=ISO-8859-1"))
                              .listaErros(QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("c"));
    EXPECT_EQ(erros, QString::fromUtf8("Operação sem erros"));
}

TEST_F(OtherServices, FaultsRaiseAndNeverCarryTheCredentials)
{
    // The fault text repeats both the user name and the password of the call, which is the case
    // the error has to mask.
    const QByteArray fault = envelope("<s:Fault><faultcode>s:Server</faultcode><faultstring>Usuario usuario-atm com "
                                      "senha senha-atm recusado</faultstring></s:Fault>");
    try {
        Atm::ATMWebSvrPortType(answering(fault, 500))
            .listaErros(QStringLiteral("usuario-atm"), QStringLiteral("senha-atm"), QStringLiteral("cod"));
        FAIL() << "a Fault came back as a result";
    } catch (const SoapFault &f) {
        // The fault arrives with status 500 and must still be read as a SOAP fault, with its code
        // intact.
        EXPECT_EQ(f.faultCode(), QStringLiteral("s:Server"));
        // Both values passed by the caller are replaced and the rest of the text stays, so the
        // reason can still be read. The exception's general text is checked separately, since it
        // might be built from the unmasked one.
        EXPECT_EQ(f.faultString(), QStringLiteral("Usuario *** com senha *** recusado"));
        EXPECT_FALSE(QString::fromUtf8(f.what()).contains(QLatin1String("senha-atm")));
    }
    EXPECT_EQ(sent().headers.at("soapaction"), "\"urn:ATMWebSvr#listaErros\"");

    // A value that does not decode is named by its path, the credential it echoes is not shown.
    try {
        // The result is an unsigned byte, so a text that is not a number makes the decoding raise.
        Mde::ISDM(answering(envelope("<r:XmlArmazenadoResponse xmlns:r=\"urn:U_SDM-ISDM\">"
                                     "<return>hash-secreto-123</return></r:XmlArmazenadoResponse>")))
            .XmlArmazenado(QStringLiteral("G"), QStringLiteral("C"));
        FAIL() << "no error";
    } catch (const DecodeError &) {
    }
    try {
        // The value passed as access hash comes back here as the target of a reference to nothing.
        // An error about that reference could easily quote its target, so the message is searched
        // for it.
        Cep::ISDMCep(answering(envelope("<r:ConsultaCepResponse xmlns:r=\"urn:U_SDM-ISDMCep\">"
                                        "<return xsi:type=\"SOAP-ENC:Array\"><item><cod_munic href=\"#hash-secreto-123\"/>"
                                        "</item></return></r:ConsultaCepResponse>")))
            .ConsultaCep(QStringLiteral("hash-secreto-123"), QStringLiteral("01310000"), {});
        FAIL() << "no error";
    } catch (const DecodeError &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("hash-secreto-123"))) << e.what();
    }
}

namespace {

// Storage for one argument or result of any kind the other services use,
// each in its default state.
struct AnyValue
{
    QString string;
    qint32 int32 = 0;
    qint64 int64 = 0;
    qint16 int16 = 0;
    quint8 byte = 0;
    bool boolean = false;
    double real = 0;
    std::optional<XsdDecimal> decimal;
    std::optional<XsdDateTime> dateTime;
    XsdVariant variant;
    QByteArray bytes;
    EnumValue enumeration;
    // A contract argument is only borrowed, so its storage is a pointer, and null means that no
    // value is given. A contract result is owned and uses the next member.
    const Remotable *contractArgument = nullptr;
    OwnedBase contract;
    ArrayBase contracts;

    // Returns the address of the member that fits the kind. The address loses its type on the way
    // to the invoker, so kind and member type must match exactly. It stays valid only while this
    // object exists and is not moved.
    void *slot(const TypeRef &type, bool argument)
    {
        switch (type.kind) {
        case Kind::String: return &string;
        case Kind::Int: return &int32;
        case Kind::Long: return &int64;
        case Kind::Short: return &int16;
        case Kind::UnsignedByte: return &byte;
        case Kind::Boolean: return &boolean;
        case Kind::Double: return &real;
        case Kind::Decimal: return &decimal;
        case Kind::DateTime: return &dateTime;
        case Kind::Variant: return &variant;
        case Kind::Bytes: return &bytes;
        case Kind::Enum: return &enumeration;
        // The one kind whose storage depends on the direction: a pointer for an argument, an owner
        // for whatever is read from the answer.
        case Kind::Contract: return argument ? static_cast<void *>(&contractArgument) : &contract;
        case Kind::Array: return &contracts;  // every array these services use holds contracts
        case Kind::Document: break;
        }
        // Reached for a document and for a kind without a case above, so a new kind stops the test
        // instead of using storage of the wrong type.
        throw std::runtime_error("no storage for this kind");
    }
};

} // namespace

TEST_F(OtherServices, EveryOperationRoundTripsThroughTheLoopbackServer)
{
    // The eight ports that can be called over SOAP. The plain-HTTP trip-monitoring port is absent
    // because its calls raise before anything is sent.
    const InterfaceInfo *ports[] = {
        &Cep::ISDMCep::interfaceInfo(),
        &Mde::ISDM::interfaceInfo(),
        &Ravex::SiviraFullWebServiceSoap::interfaceInfo(),
        &SafeTrace::LeitorCarnesWS::interfaceInfo(),
        &Service::InvoiceCareServicesSoap::interfaceInfo(),
        &Service::VisiLog_Rotas_PRO_WSSoap::interfaceInfo(),
        &PamCard::WSTransacional::interfaceInfo(),
        &Atm::ATMWebSvrPortType::interfaceInfo(),
    };
    int operations = 0;
    for (const InterfaceInfo *port : ports) {
        const auto reg = interfaces.registrationOf(*port);
        // Ends the test when a port is not registered, since everything below reads the
        // registration.
        ASSERT_TRUE(reg) << port->name;
        // A port without the document option uses RPC/encoded. This decides the shape of the
        // answer and which parameters are expected in the request.
        const bool rpc = !(reg->options & unsigned(InvokeOption::Document));
        const QByteArray ns = reg->namespaceUri.toUtf8();
        for (const OperationInfo &op : port->operations) {
            SCOPED_TRACE(std::string(port->name) + "." + op.name);
            ++operations;
            // An answer with the result (empty or nil) and every out and in-out parameter.
            QByteArray content;
            const auto method = reg->methods.find(QString::fromUtf8(op.name));
            if (!op.isProcedure()) {
                // RPC answers carry a nil return element. A document answer uses the registered
                // result name without a namespace if there is one, and otherwise the operation's
                // name with Result behind it, as in ImportarViagemResult.
                if (rpc)
                    content += "<return xsi:nil=\"true\"/>";
                else if (method != reg->methods.end())
                    content += "<" + method->second.returnName.toUtf8() + " xmlns=\"\"/>";
                else
                    content += QByteArray("<") + op.name + "Result/>";
            }
            // Sized once and never grown, because the arguments below hold addresses into its
            // elements.
            std::vector<AnyValue> values(op.params.size());
            std::vector<Argument> arguments;
            for (std::size_t i = 0; i < op.params.size(); ++i) {
                const ParamInfo &p = op.params[i];
                void *storage = values[i].slot(p.type, p.direction == ParamDirection::In);
                // An argument carries one address to read from and one to write to. An in
                // parameter has no address to write to; the other directions use the same storage
                // for both.
                arguments.push_back({&p, storage, p.direction == ParamDirection::In ? nullptr : storage});
                if (p.direction != ParamDirection::In)
                    content += QByteArray("<") + p.name + " xsi:type=\"xsd:int\">3</" + p.name + ">";
            }
            // In an RPC answer only the wrapper has the prefix, so its children stay without a
            // namespace. In a document answer the default namespace on the wrapper covers the
            // children as well.
            const QByteArray prefix = rpc ? "r:" : "";
            const QByteArray declaration = rpc ? " xmlns:r=\"" + ns + "\"" : " xmlns=\"" + ns + "\"";
            const Invoker &invoker = answering(envelope("<" + prefix + op.name + "Response" + declaration + ">" + content
                                                        + "</" + prefix + op.name + "Response>"));
            AnyValue result;
            try {
                // A procedure has no result and passes null. For the other operations the storage
                // is chosen by the result's kind, as a result and not as an argument.
                invoker.invoke(*port, op, arguments, op.isProcedure() ? nullptr : result.slot(op.result.type, false));
            } catch (const SoapError &e) {
                // Records the failure and goes on with the next operation, so one run reports all
                // that fail. The checks that follow are skipped because they need a completed
                // call.
                ADD_FAILURE() << e.what();
                continue;
            }
            const auto request = sent();
            // The expected action is read from the registry, which makes this check fit every
            // service; an empty action gives just the two quotes.
            EXPECT_EQ(QString::fromUtf8(request.headers.at("soapaction")),
                      QLatin1Char('"') + interfaces.soapAction(*port, QString::fromUtf8(op.name)) + QLatin1Char('"'));
            const XmlDocument doc = XmlDocument::parse(request.body);
            const XmlElement call = doc.root().firstChild().firstChild();
            EXPECT_TRUE(call.is(reg->namespaceUri, QString::fromUtf8(op.name)));
            QStringList sentNames;
            for (const XmlElement &e : call.children())
                sentNames.append(e.localName());
            QStringList expectedNames;
            // Out parameters are never sent. A document request also leaves out contracts and
            // dates without a value, while a string parameter without one is still expected, since
            // a parameter is treated differently from a contract's member here.
            for (const ParamInfo &p : op.params)
                if (p.direction != ParamDirection::Out
                    && (rpc || (p.type.kind != Kind::Contract && p.type.kind != Kind::DateTime)))
                    expectedNames.append(QString::fromUtf8(p.name));
            EXPECT_EQ(sentNames, expectedNames)
                << "parameters in declaration order; out parameters, and document/literal ones without a value, left out";
            for (std::size_t i = 0; i < op.params.size(); ++i) {
                if (op.params[i].direction != ParamDirection::In) {
                    // The answer gives 3 to each of these parameters. It lands either in the
                    // integer or in the variant and the other one adds 0, so the sum is 3 for both
                    // kinds.
                    EXPECT_EQ(values[i].int32 + (values[i].variant.isNull() ? 0 : values[i].variant.toInt()), 3)
                        << op.params[i].name << " read back from the answer";
                }
            }
        }
    }
    // The number of operations per port, in the order of the list above, 59 in all. An operation
    // dropped from a port's table would otherwise go unnoticed, because the loop visits only what
    // is there.
    EXPECT_EQ(operations, 9 + 9 + 27 + 1 + 2 + 3 + 1 + 7);
}
