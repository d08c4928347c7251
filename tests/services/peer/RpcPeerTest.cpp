// The RPC/encoded bindings against Mono's own SOAP-encoding serializer (the
// peer RpcPeer.cs): what the bindings send is read there parameter for
// parameter, and what Mono writes back (structures and arrays as multi-ref
// values, out and in-out parameters after the result) is read here; answers
// that deviate from what it writes are read by both.
#include "WcfPeer.h"

#include <services/ATMWebSvrPortType.h>
#include <services/Contracts.h>
#include <services/ISDMCep.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace zorva::services;

namespace {

// Gives the same answer to each post and ignores the request, so a prepared body can be run
// through the normal invoker and proxy without a server. The status is 200, which leaves the body
// alone to decide how the reading ends.
class CannedTransport : public Transport
{
public:
    explicit CannedTransport(QByteArray body) : answer{200, QStringLiteral("text/xml; charset=utf-8"), std::move(body)} {}
    HttpResponse post(const HttpRequest &) override { return answer; }
    HttpResponse answer;
};

// Puts the type name before the lexical value, so that an int 42 and a text "42" come out
// different. A null value has no type to show and becomes "nil".
QString text(const XsdVariant &v)
{
    return v.isNull() ? QStringLiteral("nil") : v.xsdTypeName() + QLatin1Char(':') + v.lexical();
}

// Fixture for both RPC services, registered side by side in the same registries. Tests either call
// the live peer through call, or use readByTheCodec to decode a given body with the same
// registrations.
class RpcPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        WcfPeerTest::SetUp();
        registerWS_CEP(types, interfaces);
        registerU_AverbacaoSeguroATM(types, interfaces);
    }
    template<class Port, class F>
    auto call(const char *service, F &&f)
    {
        // The return type follows from the lambda, so one helper serves calls that give an array,
        // a variant or a text.
        return through<Port>(QLatin1String(service), std::forward<F>(f));
    }

    // What the codec reads from an answer of the postal-code service, as text:
    // the records of ConsultaEndereco, or the result and parameters of AS_GetRecords.
    QString readByTheCodec(const QByteArray &answer, bool dataset) const
    {
        CannedTransport transport(answer);
        // The address is never contacted, because CannedTransport does not look at the request.
        // The transport is declared before the invoker that uses it and is therefore destroyed
        // after it.
        const Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/ISDMCep"), interfaces, types);
        const Cep::ISDMCep port(invoker);
        if (dataset) {
            // The outputs start as null and 0, so an output the answer does not set shows up as
            // "nil" or "0". The inputs can be empty, as the canned answer does not depend on them.
            XsdVariant params, ownerData;
            qint32 recsOut = 0;
            const XsdVariant result = port.AS_GetRecords({}, 0, 0, {}, params, ownerData, recsOut);
            return QStringList{text(result), text(params), text(ownerData), QString::number(recsOut)}.join(u'|');
        }
        const auto read = port.ConsultaEndereco({}, {}, {}, {}, {}, 0, {});
        QStringList records;
        // One line per record with six fields in a fixed order. A record that holds just the cep
        // 01310001 gives "|01310001||||", so a value that landed in the wrong member changes the
        // text. An array without records gives an empty text.
        for (std::size_t i = 0; i < read.size(); ++i) {
            const auto *r = read[i];
            records.append(QStringList{r->getcod_munic(), r->getcep(), r->getendereco(), r->getuf(),
                                       r->getnome_munic(), r->getbairro()}
                               .join(u'|'));
        }
        return records.join(u'\n');
    }
};

} // namespace

TEST_F(RpcPeerTest, PostalCodesRoundTripWithMultiRefArrays)
{
    // The records must be destroyed before the count is taken again, hence the inner block around
    // ceps. A record that the decoding of the multi-ref values left behind would keep the count
    // above its starting value.
    const long before = Remotable::liveCount();
    {
        const auto ceps = call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
            return port.ConsultaEndereco(QStringLiteral("hash-valido"), QStringLiteral("Avenida Paulista"),
                                         QStringLiteral("Bela Vista"), QString::fromUtf8("São Paulo"),
                                         QStringLiteral("SP"), 3, QStringLiteral("!"));
        });
        // The requested count of 3 gives three records. Their addresses are numbered from 1 and
        // their codes from 01310000, so the record at index 2 has "Avenida Paulista 3" and
        // 01310002, which also shows that the order is kept.
        ASSERT_EQ(ceps.size(), 3u);
        EXPECT_EQ(ceps[0]->getendereco(), QStringLiteral("Avenida Paulista 1"));
        EXPECT_EQ(ceps[2]->getendereco(), QStringLiteral("Avenida Paulista 3"));
        EXPECT_EQ(ceps[2]->getcep(), QStringLiteral("01310002"));
        EXPECT_EQ(ceps[1]->getnome_munic(), QString::fromUtf8("São Paulo"));
        // The "!" is the last parameter of the call; finding it at the end of the district shows
        // that the parameters after the number arrived as well.
        EXPECT_EQ(ceps[1]->getbairro(), QStringLiteral("Bela Vista!"));
        EXPECT_EQ(ceps[1]->getuf(), QStringLiteral("SP"));
    }
    EXPECT_EQ(Remotable::liveCount(), before);

    // No records: an empty array, not a failure.
    const auto none = call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
        return port.ConsultaEndereco(QStringLiteral("hash-valido"), {}, {}, {}, {}, 0, {});
    });
    EXPECT_TRUE(none.empty());

    // The peer refuses the access hash: a Fault, without the hash in it.
    try {
        call<Cep::ISDMCep>("ISDMCep", [](const Cep::ISDMCep &port) {
            return port.ConsultaEndereco(QStringLiteral("hash-errado"), {}, {}, {}, {}, 1, {});
        });
        // FAIL records the failure and returns from the test instead of throwing, so the handler
        // below does not swallow it. Exceptions other than SoapFault also leave the test as
        // failures.
        FAIL() << "a refused call came back as a result";
    } catch (const SoapFault &fault) {
        EXPECT_TRUE(fault.faultString().contains(QLatin1String("acesso negado"))) << fault.what();
    }
}

TEST_F(RpcPeerTest, DatasetOperationsReturnOutAndInOutParameters)
{
    XsdVariant params(QStringLiteral("filtro"));
    XsdVariant ownerData;
    qint32 recsOut = 0;
    // The lambda captures by reference because the proxy writes the in-out and out parameters into
    // the caller's variables, which are checked after the call.
    const XsdVariant result = call<Cep::ISDMCep>("ISDMCep", [&](const Cep::ISDMCep &port) {
        return port.AS_GetRecords(QStringLiteral("dspCep"), 20, 5, QStringLiteral("select cep"), params, ownerData,
                                  recsOut);
    });
    EXPECT_EQ(result, XsdVariant(QStringLiteral("dspCep|select cep")));
    // 20 and 5 were sent and 25 comes back, so the out parameter differs from both numbers and
    // from its initial 0.
    EXPECT_EQ(recsOut, 25);
    EXPECT_EQ(params, XsdVariant(QStringLiteral("recebido: filtro")));
    EXPECT_EQ(ownerData, XsdVariant(42)) << "a nil sent, an int read back by its xsi:type";

    // This call starts from what the first one left behind: params holds "recebido: filtro" and
    // ownerData the int 42. The new text in params therefore shows that the in-out value was
    // overwritten. The 0 is just a result for the helper to pass on.
    call<Cep::ISDMCep>("ISDMCep", [&](const Cep::ISDMCep &port) {
        port.AS_Execute(QStringLiteral("dspCep"), QStringLiteral("delete"), params, ownerData);
        return 0;
    });
    EXPECT_EQ(params, XsdVariant(QStringLiteral("dspCep:delete")));
}

TEST_F(RpcPeerTest, InsuranceEndorsementRoundTripsInLatin1)
{
    QStringList v;
    // Each parameter first gets a text of its own, c0 to c45, so that a shifted one can be
    // recognised. The assignments below then replace those that need a realistic value.
    for (int i = 0; i < 46; ++i)
        v.append(QStringLiteral("c%1").arg(i));
    v[1] = QStringLiteral("12345");                                        // Numero
    v[2] = QStringLiteral("SP");                                           // UFOrigem
    v[3] = QStringLiteral("MG");                                           // UFDestino
    v[29] = QString::fromUtf8("Mercadoria refrigerada — manuseio com atenção");  // Observacoes
    v[30] = QStringLiteral("1500.00");                                     // ValorContainner
    v[45] = QStringLiteral("Ida");                                         // TipoDeViagem
    const QString answer = call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [&](const Atm::ATMWebSvrPortType &port) {
        // Three access values come before the 46 entries of v, which makes 49 arguments. They are
        // all texts, so the compiler cannot notice two that are swapped; the echoed answer has to
        // show it.
        return port.averbaATM(QStringLiteral("usuario"), QStringLiteral("senha-valida"), QStringLiteral("atm"), v[0],
                              v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                              v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23], v[24], v[25], v[26],
                              v[27], v[28], v[29], v[30], v[31], v[32], v[33], v[34], v[35], v[36], v[37], v[38],
                              v[39], v[40], v[41], v[42], v[43], v[44], v[45]);
    });
    // The answer draws on entries from the start (0 to 3), the middle (29 and 30) and the very end
    // (45), so a parameter lost or added on the way would move the later ones out of place.
    EXPECT_EQ(answer, QString::fromUtf8("Averbação 12345/c0 SP-MG container 1500.00 até Ida: ") + v[29])
        << "every parameter in its place; accents and the dash (a character reference in Latin-1) arrive";

    const QString erros = call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [](const Atm::ATMWebSvrPortType &port) {
        return port.listaErros(QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("atm-7"));
    });
    EXPECT_EQ(erros, QStringLiteral("nenhum erro para atm-7"));

    try {
        call<Atm::ATMWebSvrPortType>("ATMWebSvrPortType", [&](const Atm::ATMWebSvrPortType &port) {
            return port.averbaATM(QStringLiteral("usuario-atm"), QStringLiteral("senha-errada"), {}, {}, {}, {}, {},
                                  {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                  {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        });
        FAIL() << "a refused endorsement came back as a result";
    } catch (const SoapFault &fault) {
        // The whole text is compared, not a part of it, so a fault string that still held
        // "usuario-atm" would fail.
        EXPECT_EQ(fault.faultString(), QStringLiteral("senha incorreta para ***"))
            << "the login the peer echoes is not shown";
    }
}

// Answers that deviate from what Mono's serializer writes, each first posted
// to the peer's answer reader (RpcPeer.cs): where the serializer refuses one,
// the codec refuses it too, naming the element; where it reads one, the codec
// reads the same values as the serializer did (its answer written back).
TEST_F(RpcPeerTest, DeviatingAnswersAreReadAsMonosSerializerReadsThem)
{
    // Two records as Mono writes them, and the dataset operation's answer.
    const QByteArray records =
        "<q1:ConsultaEnderecoResponse xmlns:q1=\"urn:U_SDM-ISDMCep\"><return href=\"#id1\"/></q1:ConsultaEnderecoResponse>"
        "<soapenc:Array id=\"id1\" xmlns:q2=\"urn:ActionWebService\" soapenc:arrayType=\"q2:CepStruct[2]\">"
        "<Item href=\"#id2\"/><Item href=\"#id3\"/></soapenc:Array>"
        "<q3:CepStruct id=\"id2\" xsi:type=\"q3:CepStruct\" xmlns:q3=\"urn:ActionWebService\">"
        "<cod_munic xsi:type=\"xsd:string\">3550308</cod_munic><cep xsi:type=\"xsd:string\">01310000</cep>"
        "<uf xsi:type=\"xsd:string\">SP</uf></q3:CepStruct>"
        "<q4:CepStruct id=\"id3\" xsi:type=\"q4:CepStruct\" xmlns:q4=\"urn:ActionWebService\">"
        "<cep xsi:type=\"xsd:string\">01310001</cep></q4:CepStruct>";
    // Here the values stand inline in the response element instead of behind references, so the
    // deviations of this answer concern the parameters themselves.
    const QByteArray dataset =
        "<q1:AS_GetRecordsResponse xmlns:q1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"xsd:string\">dspCep</return>"
        "<Params xsi:type=\"xsd:string\">filtro</Params><OwnerData xsi:nil=\"true\"/>"
        "<RecsOut xsi:type=\"xsd:int\">25</RecsOut></q1:AS_GetRecordsResponse>";
    // These pieces are the places where the cases cut in. Each must be unique in its answer: the
    // cep piece, for example, matches the first record with 01310000 and not the second with
    // 01310001.
    const QByteArray cep = "<cep xsi:type=\"xsd:string\">01310000</cep>";
    const QByteArray arrayType = "soapenc:arrayType=\"q2:CepStruct[2]\"";
    const QByteArray items = "<Item href=\"#id2\"/><Item href=\"#id3\"/>";
    const QByteArray record = "id=\"id2\" xsi:type=\"q3:CepStruct\"";
    const QByteArray recsOut = "<RecsOut xsi:type=\"xsd:int\">25</RecsOut>";
    // One row per deviation. A refused row names the element path and has no reason, while a row
    // that is read has a reason and no path; refused decides what is expected of the peer and the
    // codec alike.
    const struct {
        const char *name;
        bool dataset;         // the dataset operation's answer, else the records'
        QByteArray from, to;  // the deviation: a piece of the answer replaced
        bool refused;         // by Mono's serializer, and so by the codec
        const char *element;  // named by the codec's refusal
        const char *why;      // read: why that is right
    } cases[] = {
        {"a record of an unknown type", false, record, "id=\"id2\" xsi:type=\"q3:Outro\"", true, "return/Item[1]", nullptr},
        {"a record typed as a text", false, record, "id=\"id2\" xsi:type=\"xsd:string\"", true, "return/Item[1]", nullptr},
        {"a text of an unknown type", false, cep, "<cep xsi:type=\"xsd:foo\">01310000</cep>", true, "return/Item[1]/cep", nullptr},
        {"a text typed as a number", false, cep, "<cep xsi:type=\"xsd:int\">01310000</cep>", true, "return/Item[1]/cep", nullptr},
        {"a type of an undeclared prefix", false, cep, "<cep xsi:type=\"zz:string\">01310000</cep>", true,
         "return/Item[1]/cep", nullptr},
        {"a number of another width", true, recsOut, "<RecsOut xsi:type=\"xsd:long\">25</RecsOut>", true, "RecsOut", nullptr},
        {"an element inside a text", false, cep, "<cep xsi:type=\"xsd:string\">01310000<b/></cep>", true,
         "return/Item[1]/cep", nullptr},
        {"text among the items", false, items, "texto" + items, true, "return", nullptr},
        {"an arrayType of other items", false, arrayType, "soapenc:arrayType=\"xsd:string[2]\"", true, "return", nullptr},
        {"an arrayType of an unknown type", false, arrayType, "soapenc:arrayType=\"q2:Outro[2]\"", true, "return", nullptr},
        {"an arrayType of two dimensions", false, arrayType, "soapenc:arrayType=\"q2:CepStruct[1,2]\"", true, "return", nullptr},
        {"an arrayType whose count is no number", false, arrayType, "soapenc:arrayType=\"q2:CepStruct[x]\"", true,
         "return", nullptr},
        {"a reference to the array for a record", false, items, "<Item href=\"#id1\"/><Item href=\"#id3\"/>", true,
         "return/Item[1]", nullptr},
        {"a reference with elements of its own", false, items, "<Item href=\"#id2\"><cep>1</cep></Item><Item href=\"#id3\"/>",
         true, "return/Item[1]", nullptr},
        // Read by Mono's serializer, and so by the codec.
        {"a member twice in a row", false, cep, cep + "<cep xsi:type=\"xsd:string\">99999999</cep>", false, nullptr,
         "the first value stays: the serializer takes a member once and passes over the next"},
        {"a member again after the last", false, "<uf xsi:type=\"xsd:string\">SP</uf>",
         "<uf xsi:type=\"xsd:string\">SP</uf><bairro>Centro</bairro><cod_munic>0000000</cod_munic>", false, nullptr,
         "the first value stays, wherever the member comes again"},
        {"an out parameter twice", true, recsOut, recsOut + "<RecsOut xsi:type=\"xsd:int\">26</RecsOut>", false, nullptr,
         "the first accessor of a name is the parameter's"},
        {"text inside a record", false, "<cod_munic", "texto<cod_munic", false, nullptr,
         "the serializer passes text among a structure's members over"},
        {"foreign item names", false, items, "<Registro href=\"#id2\"/><q2:Outro href=\"#id3\"/>", false, nullptr,
         "SOAP encoding leaves an array's item names to the writer: any element is an item"},
        {"an arrayType counting more items", false, arrayType, "soapenc:arrayType=\"q2:CepStruct[5]\"", false, nullptr,
         "the items there are are read: the serializer does not hold them to the count"},
        {"an arrayType counting fewer items", false, arrayType, "soapenc:arrayType=\"q2:CepStruct[1]\"", false, nullptr,
         "the items there are are read: the serializer does not hold them to the count"},
        {"an arrayType without a count", false, arrayType, "soapenc:arrayType=\"q2:CepStruct[]\"", false, nullptr,
         "a count left open is the number of items"},
        {"an offset", false, arrayType, arrayType + " soapenc:offset=\"[1]\"", false, nullptr,
         "the serializer reads a partial array's items from the first place, in order"},
        {"positions out of order", false, items,
         "<Item href=\"#id2\" soapenc:position=\"[1]\"/><Item href=\"#id3\" soapenc:position=\"[0]\"/>", false, nullptr,
         "the serializer reads a sparse array's items in the order they come"},
        {"a text typed by SOAP-ENC", false, cep, "<cep xsi:type=\"soapenc:string\">01310000</cep>", false, nullptr,
         "SOAP-ENC's simple types are XML Schema's"},
        {"a text typed as a token", false, cep, "<cep xsi:type=\"xsd:token\">01310000</cep>", false, nullptr,
         "the serializer reads the schema's types derived from text as text"},
        {"nil of an unknown type", false, cep, "<cep xsi:nil=\"true\" xsi:type=\"xsd:foo\"/>", false, nullptr,
         "a nil holds no data: its type is not looked at"},
        {"a record without a type", false, record, "id=\"id2\"", false, nullptr,
         "the accessor's own type stands for a value that names none"},
        {"an id given twice", false, "<cep xsi:type=\"xsd:string\">01310001</cep></q4:CepStruct>",
         "<cep xsi:type=\"xsd:string\">01310001</cep></q4:CepStruct><q5:CepStruct id=\"id2\" xsi:type=\"q5:CepStruct\" "
         "xmlns:q5=\"urn:ActionWebService\"><cep xsi:type=\"xsd:string\">99999999</cep></q5:CepStruct>",
         false, nullptr, "an id names its first value"},
    };
    CurlTransport transport(settings);
    for (const auto &c : cases) {
        const QByteArray &base = c.dataset ? dataset : records;
        // The replacement below changes each occurrence and does nothing when there is none.
        // Exactly one match ensures that the answer deviates, and in a single place.
        ASSERT_EQ(base.count(c.from), 1) << c.name;
        // The envelope declares soap, soapenc, xsi and xsd for the pieces, while the q prefixes
        // are declared inside the body. The zz prefix is declared nowhere, which is what its case
        // needs. The replacement works on a copy, so the next case starts from the unchanged
        // answer.
        const QByteArray answer = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                                  " xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\""
                                  " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                  " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body"
                                  " soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            + QByteArray(base).replace(c.from, c.to) + "</soap:Body></soap:Envelope>";

        // Mono's reading: a Fault, or the answer written back as it read it.
        HttpRequest request;
        request.url = address(QStringLiteral("answer/ISDMCep"));
        request.body = answer;
        const HttpResponse mono = transport.post(request);
        // A 500 counts as a refusal by the serializer when it carries a faultstring. Any other
        // status or error page ends the test, since it says nothing about how the answer was read.
        ASSERT_TRUE(mono.status == 200 || (mono.status == 500 && mono.body.contains("faultstring")))
            << c.name << ": " << mono.status;
        EXPECT_EQ(mono.status == 500, c.refused) << c.name << ": " << mono.body.constData();

        // The codec's reading of the same answer.
        try {
            const QString read = readByTheCodec(answer, c.dataset);
            // Reached when the codec did not throw, so a case marked as refused fails here.
            EXPECT_FALSE(c.refused) << c.name << ": read";
            if (mono.status == 200) {
                // The peer's body is its own reading written out again, and the codec decodes it
                // like the first. With the cep given twice, for instance, both texts must hold
                // 01310000 and not 99999999. A fault has no values to compare, hence the check of
                // the status.
                EXPECT_EQ(read.toStdString(), readByTheCodec(mono.body, c.dataset).toStdString())
                    << c.name << ": " << c.why;
            }
        } catch (const DecodeError &e) {
            EXPECT_TRUE(c.refused) << c.name << ": " << e.what();
            // The path follows the accessors from the response element, counting items from 1, and
            // not the ids: a fault in the value id2 is reported as return/Item[1]. A row without a
            // path compares with an empty text, as a std::string cannot be made from a null
            // pointer.
            EXPECT_EQ(e.path().toStdString(), c.element ? c.element : "") << c.name << ": " << e.what();
        }
    }
}
