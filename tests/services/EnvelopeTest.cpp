// The result envelopes and pages of the transport-management services.
#include "LoopbackServer.h"
#include "QtPrinters.h"
#include "XmlCompare.h"

#include <services/Contracts.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/DocumentLiteralCodec.h>
#include <soap/Invoker.h>
#include <soap/OptionText.h>
#include <soap/SoapEnvelope.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zorva::soap;
using namespace zorva::services;
using namespace zorva::services::ZIV::WebService;

namespace {

// The RetornoOf and PaginacaoOf classes are themselves in this namespace, and the test of names
// uses it to pick them out of a unit's registrations. Operation and result elements are in the
// other one, Tempuri.
const QString ZivNs = QStringLiteral("http://schemas.datacontract.org/2004/07/ZIV.WebService");
const QString Tempuri = QStringLiteral("http://tempuri.org/");

// The envelope-name suffix of each namespace, as the service's naming rule gives it.
const std::map<QString, QString> &suffixes()
{
    // The table is built once, on the first call, by a lambda called on the spot; later calls
    // return the same map by reference. The arrays namespace is entered whole because it does not
    // begin with the prefix that the rows share.
    static const std::map<QString, QString> table = [] {
        const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
        std::map<QString, QString> t{
            {QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"), QStringLiteral("uHEDJ7Dj")}};
        const std::pair<const char *, const char *> rows[] = {
            {"ZIV.WebService", "51p1vPsU"},
            {"Dominio.Enumeradores", "CgwIm_SdB"},
            {"Dominio.ObjetosDeValor.Embarcador.CTe", "_S2VakUsz"},
            {"Dominio.ObjetosDeValor.Embarcador.Carga", "YCIsJlsP"},
            {"Dominio.ObjetosDeValor.Embarcador.Documentos", "oGuvdyq5"},
            {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TRAZTvlX"},
            {"Dominio.ObjetosDeValor.Embarcador.NFe", "6G1AQy_Sx"},
            {"Dominio.ObjetosDeValor.Embarcador.Pedido", "knUzgH84"},
            {"Dominio.ObjetosDeValor.WebService.CTe", "pIzbOyUQ"},
            {"Dominio.ObjetosDeValor.WebService.Carga", "VQbIXuKl"},
            {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "pqvO6z3K"},
            {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", "g6I2ue_Sm"},
            {"Dominio.ObjetosDeValor.WebService.MDFe", "UBGeyIFJ"},
            {"Dominio.ObjetosDeValor.WebService.NFe", "gj5B5PAD"},
            {"Dominio.ObjetosDeValor.WebService.Pedido", "R2jBdO9H"},
        };
        // A row holds just what follows the common prefix, so the row ZIV.WebService is stored
        // under the full URI, the same string that ZivNs holds.
        for (const auto &[clr, suffix] : rows)
            t[dc + QLatin1String(clr)] = QLatin1String(suffix);
        return t;
    }();
    return table;
}

// Gives the part of an envelope's name that stands for its payload. Booleans, ints and strings
// give the bare word; other kinds give their XML name followed by the suffix of their namespace. A
// page of ints is PaginacaoOfint in ZIV.WebService, whose suffix is 51p1vPsU, so the envelope
// around it is RetornoOfPaginacaoOfint51p1vPsU.
QString payloadName(const TypeRef &type)
{
    // These kinds are answered before info() is reached: an Int, for one, is declared further down
    // with a null info function.
    switch (type.kind) {
    case Kind::Boolean: return QStringLiteral("boolean");
    case Kind::Int: return QStringLiteral("int");
    case Kind::String: return QStringLiteral("string");
    default: break;
    }
    const TypeInfo &info = type.info();
    // at() throws std::out_of_range for a namespace absent from the table, so a payload from a new
    // namespace stops the test until its row is added.
    return QString::fromUtf8(info.xmlName) + suffixes().at(QString::fromUtf8(info.namespaceUri));
}

// Searches the members in turn and returns a reference into the class description. A missing name
// throws, which fails the running test with the member and class in the message, so callers use
// the result without a check.
const MemberInfo &member(const ClassInfo &cls, const char *name)
{
    for (const MemberInfo &m : cls.members)
        if (QLatin1String(m.name) == QLatin1String(name))
            return m;
    throw std::runtime_error(std::string("no member ") + name + " in " + cls.xmlName);
}

struct Registered
{
    TypeRegistry types;
    InvokableRegistry interfaces;
};

// Gives each binding unit a fresh pair of registries, so the counts taken from one unit include
// nothing registered by another. The map owns the pairs under the units' names.
std::map<std::string, std::unique_ptr<Registered>> registerEachUnit()
{
    std::map<std::string, std::unique_ptr<Registered>> result;
    for (const BindingUnit &unit : bindingUnits()) {
        auto r = std::make_unique<Registered>();
        unit.registerInto(r->types, r->interfaces);
        result[unit.name] = std::move(r);
    }
    return result;
}

// Writes the object's members inside a Result element opened here, because writeContract adds the
// members but no element around them. The text comes back normalized, so the expected XML may use
// prefixes of its own.
QString written(const Remotable &object, const TypeRegistry &types)
{
    XmlWriter w;
    w.startElement(Tempuri, QStringLiteral("Result"));
    DocumentLiteralCodec::writeContract(w, types, object);
    w.endElement();
    return zorva::soap::testing::normalizedXml(w.finish());
}

} // namespace

TEST(ResultEnvelopes, EveryNameObeysTheSuffixRuleAndEachUnitRegistersItsShare)
{
    const auto units = registerEachUnit();
    // Expected envelope classes per unit. They add up to 80, yet the family set must end with 68
    // names, because the set holds a name once however many units register it.
    const std::map<std::string, int> copies{{"WSCargas", 38}, {"WSNFe", 15}, {"WSCTe", 20}, {"WSMDFe", 7}};
    std::set<QString> family;
    for (const auto &[unit, expected] : copies) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(units.count(unit));
        const TypeRegistry &types = units.at(unit)->types;
        int typeClasses = 0;
        int elementClasses = 0;
        for (const auto &reg : types.registrations()) {
            if (reg.type->category != TypeCategory::Class)
                continue;
            const auto &cls = static_cast<const ClassInfo &>(*reg.type);
            if (reg.namespaceUri != ZivNs)
                continue;  // the payload contracts: counted by each binding's own tests
            const QString name = reg.xmlName();
            // One envelope gives two registrations under one name: a type class, whose typeClass
            // is null, and an element class that points to it. The conditional picks the counter
            // to increment, and both must reach the expected share.
            ++(cls.typeClass ? elementClasses : typeClasses);
            if (cls.typeClass) {
                EXPECT_EQ(types.find(ZivNs, name), cls.typeClass) << "the type class is read, registered first";
                continue;
            }
            family.insert(name);
            if (name.startsWith(QLatin1String("RetornoOf"))) {
                const MemberInfo &objeto = member(cls, "Objeto");
                EXPECT_EQ(name, QStringLiteral("RetornoOf") + payloadName(objeto.type));
                // Booleans, ints and enumerations carry flag 0x1 alone; other payloads carry 0x5,
                // the same bit with 0x4 added.
                const bool plain = objeto.type.kind == Kind::Boolean || objeto.type.kind == Kind::Int
                    || objeto.type.kind == Kind::Enum;
                EXPECT_EQ(objeto.flags, plain ? 0x1u : 0x5u) << name.toStdString();
                // The members come in alphabetical order, the order in which data contracts
                // serialize the members of one class. The size is asserted first, since the loop
                // indexes up to 4.
                const char *order[] = {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"};
                ASSERT_EQ(cls.members.size(), 5u);
                for (int i = 0; i < 5; ++i)
                    EXPECT_STREQ(cls.members[i].name, order[i]);
                if (objeto.type.kind == Kind::Array) {
                    const auto &array = static_cast<const ArrayInfo &>(objeto.type.info());
                    EXPECT_EQ(types.itemName(cls, QStringLiteral("Objeto")), QLatin1String(array.itemName));
                }
            } else {
                ASSERT_TRUE(name.startsWith(QLatin1String("PaginacaoOf"))) << name.toStdString();
                const MemberInfo &itens = member(cls, "Itens");
                const auto &array = static_cast<const ArrayInfo &>(itens.type.info());
                // A page is named after its item, not after the array that holds the items: Itens
                // of ints gives PaginacaoOfint, with no ArrayOf in the name.
                EXPECT_EQ(name, QStringLiteral("PaginacaoOf") + payloadName(array.item));
                EXPECT_EQ(types.itemName(cls, QStringLiteral("Itens")), QLatin1String(array.itemName));
            }
        }
        EXPECT_EQ(typeClasses, expected);
        EXPECT_EQ(elementClasses, expected);
    }
    EXPECT_EQ(family.size(), 68u);
    EXPECT_TRUE(family.count(QStringLiteral("PaginacaoOfint")));
    EXPECT_TRUE(family.count(QStringLiteral("RetornoOfPaginacaoOfint51p1vPsU")));
    EXPECT_TRUE(family.count(QStringLiteral("RetornoOfstring")) && family.count(QStringLiteral("RetornoOfArrayOfstringuHEDJ7Dj")));
}

TEST(ResultEnvelopes, BooleanObjetoIsWrittenAndReadOnlyWhenAssigned)
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    registerWSCargas(types, interfaces);

    // A new envelope has nothing assigned, so it writes an empty element. Assigning false is
    // enough to have a member written: what counts is the assignment, not whether the value
    // differs from a default.
    RetornoOfboolean envelope;
    EXPECT_EQ(written(envelope, types), zorva::soap::testing::normalizedXml("<t:Result xmlns:t=\"http://tempuri.org/\"/>"));
    envelope.setObjeto(false);
    envelope.setStatus(false);
    EXPECT_EQ(written(envelope, types),
              zorva::soap::testing::normalizedXml(
                  "<t:Result xmlns:t=\"http://tempuri.org/\" xmlns:z=\"http://schemas.datacontract.org/2004/07/ZIV.WebService\">"
                  "<z:Objeto>false</z:Objeto><z:Status>false</z:Status></t:Result>"));

    const auto read = [&](const char *members) {
        const QByteArray xml = QByteArray("<r xmlns:z=\"http://schemas.datacontract.org/2004/07/ZIV.WebService\">")
            + members + "</r>";
        const XmlDocument doc = XmlDocument::parse(xml);
        auto result = std::make_unique<RetornoOfboolean>();
        DocumentLiteralCodec::readContract(doc.root(), types, *result);
        return result;
    };
    const auto withFalse = read("<z:Objeto>false</z:Objeto><z:Status>true</z:Status>");
    EXPECT_TRUE(withFalse->isObjetoSpecified());
    EXPECT_FALSE(withFalse->getObjeto());
    // C3 A3 is the UTF-8 form of ã, and the second escape ends where it should because the letter
    // o is not a hex digit. Absent members must read as not specified, while the false Status must
    // read as specified.
    const auto without = read("<z:Mensagem>Carga n\xC3\xA3o encontrada</z:Mensagem><z:Status>false</z:Status>");
    EXPECT_FALSE(without->isObjetoSpecified());
    EXPECT_FALSE(without->isCodigoMensagemSpecified());
    EXPECT_TRUE(without->isStatusSpecified());
    EXPECT_EQ(without->getMensagem(), QString::fromUtf8("Carga não encontrada"));
}

TEST(ResultEnvelopes, APageOfThreeItemsTravelsThroughTheLoopbackServerAndFreesWhole)
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    registerWSCTe(types, interfaces);

    // The operation as the transport-document interface declares it.
    static const ParamInfo params[] = {{"inicio", {Kind::Int, nullptr}, false}, {"limite", {Kind::Int, nullptr}, false}};
    // The result's type is given as a function returning the class description, so the description
    // is fetched when asked for and not while this table is built.
    static const OperationInfo operations[] = {
        {"BuscarCTes", params,
         {"BuscarCTesResult",
          {Kind::Contract, []() -> const TypeInfo & { return RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU::typeInfo(); }},
          false}}};
    static const InterfaceInfo iCTe{"ICTe", operations};
    interfaces.registerInterface(iCTe, Tempuri, QStringLiteral("utf-8"));
    interfaces.registerDefaultSoapAction(iCTe, Tempuri + QStringLiteral("ICTe/%operationName%"));
    interfaces.registerInvokeOptions(iCTe, InvokeOption::Document);
    interfaces.registerMethodInfo(iCTe, QStringLiteral("BuscarCTes"), {}, optiontext::returnName(QStringLiteral("BuscarCTesResult")), 0x5);
    interfaces.registerParamInfo(iCTe, QStringLiteral("BuscarCTes"), QStringLiteral("BuscarCTesResult"), {},
                                 optiontext::nameSpace(ZivNs), 0x4);

    // The service's answer: an envelope carrying a page of three transport documents.
    const long before = Remotable::liveCount();
    QByteArray answer;
    {
        RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU envelope;
        auto page = std::make_unique<PaginacaoOfCTepIzbOyUQ>();
        for (int i = 0; i < 3; ++i)
            page->mutableItens().append(std::make_unique<Dominio::ObjetosDeValor::WebService::CTe::CTe>());
        page->setNumeroTotalDeRegistro(3);
        // The move hands the page to the envelope and leaves the local pointer null, so the items
        // and the total are set before it.
        envelope.setObjeto(std::move(page));
        envelope.setStatus(true);
        envelope.setDataRetorno(QStringLiteral("17/12/2026 10:00:00"));
        XmlWriter w;
        // Here envelope:: means the namespace although a local variable has the same name: before
        // :: the language looks up only namespaces, types and templates.
        envelope::begin(w);
        w.startElement(Tempuri, QStringLiteral("BuscarCTesResponse"));
        w.startElement(Tempuri, QStringLiteral("BuscarCTesResult"));
        DocumentLiteralCodec::writeContract(w, types, envelope);
        w.endElement();
        w.endElement();
        envelope::end(w);
        answer = w.finish();
    }
    EXPECT_EQ(Remotable::liveCount(), before);
    EXPECT_TRUE(zorva::soap::testing::normalizedXml(answer).contains(
        QLatin1String("{http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe}CTe")))
        << "items named CTe, in the item type's namespace";

    zorva::soap::testing::LoopbackServer server({200, "text/xml; charset=utf-8", answer});
    TransportSettings settings;
    settings.totalTimeout = std::chrono::milliseconds(2000);
    CurlTransport transport(settings);
    Invoker invoker(transport, server.url(), interfaces, types);
    const qint32 inicio = 0;
    const qint32 limite = 50;
    // An argument pairs a parameter's description with the address of its value, so inicio and
    // limite must stay alive through the call.
    const Argument arguments[] = {{&params[0], &inicio}, {&params[1], &limite}};
    auto result = invoker.invokeContract<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU>(iCTe, operations[0], arguments);

    ASSERT_TRUE(result);
    EXPECT_TRUE(result->getStatus());
    EXPECT_EQ(result->getDataRetorno(), QStringLiteral("17/12/2026 10:00:00"));
    EXPECT_FALSE(result->isMensagemSpecified());
    ASSERT_NE(result->getObjeto(), nullptr);
    EXPECT_EQ(result->getObjeto()->getNumeroTotalDeRegistro(), 3);
    EXPECT_EQ(result->getObjeto()->getItens().size(), 3u);
    EXPECT_EQ(Remotable::liveCount(), before + 5) << "envelope, page and three documents";
    // Asserted before front(), which is undefined on an empty container. The recorded header
    // includes its double quotes, and %operationName% in the registered pattern has become
    // BuscarCTes.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().headers.at("soapaction"), "\"http://tempuri.org/ICTe/BuscarCTes\"");
    result.reset();
    EXPECT_EQ(Remotable::liveCount(), before) << "freeing the envelope frees the page and its items, and nothing else";
}

TEST(ResultEnvelopes, PageOfIntHasItemsNamedIntInTheArraysNamespace)
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    registerWSMDFe(types, interfaces);
    PaginacaoOfint page;
    // Only Itens is assigned, so no total is written.
    page.setItens({5, 6});
    EXPECT_EQ(written(page, types),
              zorva::soap::testing::normalizedXml(
                  "<t:Result xmlns:t=\"http://tempuri.org/\" xmlns:z=\"http://schemas.datacontract.org/2004/07/ZIV.WebService\" "
                  "xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                  "<z:Itens><a:int>5</a:int><a:int>6</a:int></z:Itens></t:Result>"));
}
