// The invoice (INFe), transport-document (ICTe) and manifest (IMDFe) bindings:
// what each unit registers, the requests their operations write, the answers
// they read, and every operation called through its typed proxy.
#include "CargoNamespaces.h"
#include "ContractFiller.h"
#include "ProxyCalls.h"
#include "XmlCompare.h"

#include <services/ICTe.h>
#include <services/IMDFe.h>
#include <services/INFe.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>
#include <soap/XmlReader.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace zorva::soap;
using namespace cargo_ns;
using zorva::services::Service::ICTe;
using zorva::services::Service::IMDFe;
using zorva::services::Service::INFe;
using zorva::soap::testing::Answer;
using zorva::soap::testing::normalizedXml;
using zorva::soap::testing::soapBody;
using zorva::soap::testing::statusAnswer;

namespace {

namespace mdfe = zorva::services::Dominio::ObjetosDeValor::MDFe;
namespace wsmdfe = zorva::services::Dominio::ObjetosDeValor::WebService::MDFe;
namespace wsnfe = zorva::services::Dominio::ObjetosDeValor::WebService::NFe;
namespace escrituracao = zorva::services::Dominio::ObjetosDeValor::Embarcador::Escrituracao;

// ZivNs below is built from this constant, so DataContract must stay above it: objects at
// namespace scope in one file are initialized in the order of their definitions. The final slash
// lets a dotted name be joined to it directly.
const QString DataContract = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString Tempuri = QStringLiteral("http://tempuri.org/");
const QString ArraysNs = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
const QString MessageNs = QStringLiteral("http://schemas.microsoft.com/Message");
const QString ZivNs = DataContract + QLatin1String("ZIV.WebService");

using RegisterUnit = void (*)(TypeRegistry &, InvokableRegistry &);

// The constructor hands both registries to the unit's register function, so an instance is
// complete as soon as it exists. The function is a plain pointer, which lets one type serve the
// three units.
struct Registered
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    explicit Registered(RegisterUnit unit) { unit(types, interfaces); }
};

// Gives the registries of the unit that a proxy type belongs to. The general template has no body,
// so a proxy without a specialization below cannot be used here. Each specialization fills its
// registries on the first call and keeps them for the rest of the run; the tests share them, and
// the const reference keeps one test from changing what another sees.
template<class Proxy>
const Registered &unitOf();
template<>
const Registered &unitOf<INFe>()
{
    static const Registered r(&zorva::services::registerWSNFe);
    return r;
}
template<>
const Registered &unitOf<ICTe>()
{
    static const Registered r(&zorva::services::registerWSCTe);
    return r;
}
template<>
const Registered &unitOf<IMDFe>()
{
    static const Registered r(&zorva::services::registerWSMDFe);
    return r;
}

template<class Proxy>
using Call = zorva::soap::testing::ProxyCall<Proxy>;

// Builds a contract, lets fillContract put values in it and returns it owned by the caller. The
// tables below write filled<T>().get() inside a call: the temporary owner lives until the end of
// the full expression, so the raw pointer stays valid for the whole operation and the object is
// freed right after it. Storing that pointer for later use would leave it dangling.
template<class T>
std::unique_ptr<T> filled()
{
    auto object = std::make_unique<T>();
    zorva::soap::testing::fillContract(*object, 3, 1);
    return object;
}

// An array takes ownership of its items, so the two are built separately instead of adding one
// object twice. With two items the request has a repeated item element.
template<class T>
Array<T> twoFilled()
{
    Array<T> items;
    items.append(filled<T>());
    items.append(filled<T>());
    return items;
}

// An answer whose result element holds the given members (prefix "a" is the envelopes' namespace).
QByteArray answerOf(const QString &operation, const QString &namespaces, const QString &members)
{
    // %1 is the operation, so BuscarCTes gives BuscarCTesResponse around BuscarCTesResult; %3
    // takes further prefix declarations and %4 the members. The four texts go into one arg() call,
    // which replaces the markers in a single pass, so a percent sign in the members is not taken
    // for a marker. The default namespace here is that of the operations, so members must carry a
    // prefix to be in their own.
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                          "<%1Response xmlns=\"http://tempuri.org/\"><%1Result xmlns:a=\"%2\" "
                          "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" %3>%4</%1Result></%1Response>"
                          "</s:Body></s:Envelope>")
        .arg(operation, ZivNs, namespaces, members)
        .toUtf8();
}

using Exchange = zorva::soap::testing::ProxyExchange;

// Calls one operation through the typed proxy of its unit against a loopback server that gives the answer.
template<class Proxy>
Exchange exchange(const QByteArray &answer, const Call<Proxy> &call)
{
    // The registries follow from the proxy type, so a test cannot pair a proxy with another unit's
    // types. The returned exchange carries both the request that was sent and the result that was
    // read.
    return zorva::soap::testing::exchangeThrough<Proxy>(unitOf<Proxy>().interfaces, unitOf<Proxy>().types, answer, call);
}

// Gives the request that one call writes, normalized for comparison. The call needs an answer to
// finish, so statusAnswer supplies one for the same operation; the result read from it is dropped.
template<class Proxy>
QString requestOf(const QString &operation, const Call<Proxy> &call)
{
    return normalizedXml(exchange<Proxy>(statusAnswer(operation), call).request);
}

// Shared arguments for the tables below. The lambdas there have no captures and can still name
// these, because they are objects at namespace scope.
const QString x = QStringLiteral("x");
const XsdDecimal one(QStringLiteral("1.5"));
// The length is given because the data contains a zero byte, where a constructor without a length
// would stop: nine characters up to the newline, then 00 and FF, make 11 bytes. FF never occurs in
// UTF-8, so these bytes are not valid text.
const QByteArray bytes("%PDF-1.4\n\x00\xff", 11);

// One call for each operation of the invoice proxy, 34 in all. The lambdas name Answer as their
// return type, so operations that give different envelope types fit one signature. Because the
// calls are typed, a changed parameter type in the proxy can already stop the build here.
const Call<INFe> everyINFeOperation[] = {
    [](const INFe &c) -> Answer { return c.BuscarNotasFiscaisVinculadas(7, 7, x, 0, 10); },
    [](const INFe &c) -> Answer { return c.EnviarStreamImagemCanhoto(bytes); },
    [](const INFe &c) -> Answer { return c.EnviarImagemCanhotoLeituraOCR(7, x); },
    [](const INFe &c) -> Answer { return c.EnviarImagemCanhoto(x, x, 7, 7, x, std::nullopt, x, 7, 7, x); },
    [](const INFe &c) -> Answer { return c.BuscarCargasAguardandoNotasFiscais(0, 10, x); },
    [](const INFe &c) -> Answer { return c.ConfirmarRecebimentoCargaAguardandoNotasFiscais(filled<ws::Carga::Protocolos>().get()); },
    [](const INFe &c) -> Answer { return c.EnviarArquivoXMLNFe(bytes); },
    [](const INFe &c) -> Answer { return c.IntegrarNotasFiscais(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::NFe::TokenNF>()); },
    [](const INFe &c) -> Answer {
        // The three owners and the token array are temporaries of one expression, so they are
        // freed once the operation has returned, not between the arguments.
        return c.IntegrarNotasFiscaisComAverbacaoeValePedagio(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::NFe::TokenNF>(),
                                                             filled<emb::Carga::Averbacao>().get(), filled<mdfe::ValePedagio>().get());
    },
    [](const INFe &c) -> Answer { return c.IntegrarNotaFiscal(filled<emb::NFe::TokenNF>().get()); },
    [](const INFe &c) -> Answer { return c.InformarCancelamentoNotaFiscal(7); },
    [](const INFe &c) -> Answer { return c.IntegrarNotaFiscalPorPedido(filled<ws::Carga::Pedido>().get(), filled<emb::NFe::TokenNF>().get()); },
    [](const INFe &c) -> Answer { return c.SolicitarNotasFiscais(7); },
    [](const INFe &c) -> Answer { return c.BuscarCanhotosAvulsos(7, 0, 10); },
    [](const INFe &c) -> Answer { return c.BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(0, 10); },
    [](const INFe &c) -> Answer { return c.ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(7); },
    [](const INFe &c) -> Answer { return c.ExcluirNotaFiscalPorChave(filled<ws::Carga::Protocolos>().get(), x); },
    [](const INFe &c) -> Answer { return c.ExcluirNotaFiscal(filled<ws::Carga::Protocolos>().get(), 7); },
    [](const INFe &c) -> Answer { return c.RemoverNotaFiscal(filled<ws::Carga::NotaFiscal>().get()); },
    [](const INFe &c) -> Answer { return c.InformarNotasFiscaisPorNumeroControle(twoFilled<emb::NFe::NotaFiscal>(), x); },
    [](const INFe &c) -> Answer { return c.InformarDadosContabeisNotaFiscal(twoFilled<emb::NFe::NotaFiscal>()); },
    [](const INFe &c) -> Answer { return c.IntegrarDadosNotasFiscais(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::NFe::NotaFiscal>()); },
    [](const INFe &c) -> Answer { return c.EnviarStreamImagemOcorrencia(bytes); },
    [](const INFe &c) -> Answer { return c.EnviarDigitalizacaoCanhoto(filled<emb::NFe::Canhoto>().get()); },
    [](const INFe &c) -> Answer { return c.EnviarImagemOcorrencia(7, 7, x); },
    [](const INFe &c) -> Answer { return c.BuscarCanhotosNotasFiscaisDigitalizados(0, 10); },
    [](const INFe &c) -> Answer { return c.ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(7); },
    [](const INFe &c) -> Answer { return c.BuscarCanhoto(7); },
    [](const INFe &c) -> Answer { return c.BuscarCanhotoPorChaveNFe(x); },
    [](const INFe &c) -> Answer { return c.SolicitarCancelamentoDoPedido(7, x); },
    [](const INFe &c) -> Answer { return c.EnvioNFeColeta(x, x, one, {x, x}, {x}); },
    [](const INFe &c) -> Answer { return c.BuscarNotasPorNumeroCarga({x}, x, x, x, x, x); },
    [](const INFe &c) -> Answer { return c.EnviarXMLNotaFiscal(bytes); },
    [](const INFe &c) -> Answer { return c.VincularNotaFiscal(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::NFe::NotaFiscalChave>()); },
};

const EnumValue pdf = emb::Enumeradores::TipoDocumentoRetorno::PDF;

// The 42 transport-document calls. Operations whose names differ by a letter or two take different
// arguments: IntegrarDadosCTesAnteriores gets protocols and an array of documents,
// IntegrarDadosCTeAnteriores a single DadosCTes object. BuscarCTesTk and BuscarCTesPorPeriodoTk
// take one more string than their namesakes without Tk.
const Call<ICTe> everyICTeOperation[] = {
    [](const ICTe &c) -> Answer { return c.BuscarAverbacaoCTes(filled<ws::Carga::Protocolos>().get(), pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTes(filled<ws::Carga::Protocolos>().get(), pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesTk(filled<ws::Carga::Protocolos>().get(), pdf, x, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesPorCarga(7, pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesPorOcorrencia(7, pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesPorBoleto(x, x, pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesPorPeriodo(x, x, pdf, 0, 10, x, x); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesPorPeriodoTk(x, x, pdf, 0, 10, x, x, x); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesComplementaresAguardandoIntegracao(pdf, x, 0, 10); },
    [](const ICTe &c) -> Answer { return c.ConfirmarIntegracaoCTeComplementar(7); },
    [](const ICTe &c) -> Answer { return c.GerarCCe(filled<ws::CTe::CamposCCe>().get(), 7); },
    [](const ICTe &c) -> Answer { return c.EnviarCCe(filled<ws::CTe::CCe>().get()); },
    [](const ICTe &c) -> Answer { return c.ConfirmarRecebimentoCancelamentoCTeComplementar(7); },
    [](const ICTe &c) -> Answer { return c.BuscarCTePorProtocolo(7, pdf); },
    [](const ICTe &c) -> Answer { return c.InformarPrevisaoPagamentoCTe(7, x, x); },
    [](const ICTe &c) -> Answer { return c.ConfirmarPagamentoCTe(7, x, x); },
    [](const ICTe &c) -> Answer { return c.BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarTitulosPorPeriodo(0, 10, x, x); },
    [](const ICTe &c) -> Answer { return c.BuscarCTeCanceladoPorProtocolo(7, x); },
    [](const ICTe &c) -> Answer { return c.ConfirmarConsultaCTeCancelado(7); },
    [](const ICTe &c) -> Answer { return c.BuscarOutrosDocsPorPeriodo(x, x, pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.BuscarFaturaCTes(filled<ws::Carga::Protocolos>().get(), pdf, 0, 10); },
    [](const ICTe &c) -> Answer { return c.QuitarTituloCTe(7, x, x, one, one); },
    [](const ICTe &c) -> Answer { return c.BuscarFaturasCTePorProtocolo(7); },
    [](const ICTe &c) -> Answer { return c.BuscarNotaFiscal(x); },
    [](const ICTe &c) -> Answer { return c.BuscarCTesFaturadosPendenteDeIntegracao(0, 10); },
    [](const ICTe &c) -> Answer { return c.ConfirmarIntegracaoCTeFaturado(7); },
    [](const ICTe &c) -> Answer { return c.VerificarSituacaoCTe({x, x}); },
    [](const ICTe &c) -> Answer { return c.EnviarArquivoXMLCTe(bytes); },
    [](const ICTe &c) -> Answer { return c.AnularCTe(7, x, one, x, x, x); },
    [](const ICTe &c) -> Answer { return c.IntegrarDadosCTesAnteriores(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::CTe::CTe>()); },
    [](const ICTe &c) -> Answer { return c.IntegrarCTesAnteriores(filled<ws::Carga::Protocolos>().get(), twoFilled<emb::CTe::TokenCte>()); },
    [](const ICTe &c) -> Answer { return c.ReemitirCTesRejeitados(7); },
    [](const ICTe &c) -> Answer { return c.RetornarIntegracaoPagamento(filled<escrituracao::RetornoIntegracaoPagamento>().get()); },
    [](const ICTe &c) -> Answer { return c.BuscarCTePorChave(x); },
    [](const ICTe &c) -> Answer { return c.EnviarCTeAnterior(filled<emb::CTe::CTe>().get(), x, x, x); },
    [](const ICTe &c) -> Answer { return c.EnviarDadosAverbacao(filled<emb::CTe::DadosAverbacao>().get(), x, x, x); },
    [](const ICTe &c) -> Answer { return c.BuscarDadosAverbacao(x); },
    [](const ICTe &c) -> Answer { return c.SalvarDadosDoMercante(filled<ws::CTe::DadosDoMercante>().get()); },
    [](const ICTe &c) -> Answer { return c.IntegrarDadosCTeAnteriores(filled<ws::CTe::DadosCTes>().get()); },
    [](const ICTe &c) -> Answer { return c.RealizarAnulacaoGerencial(filled<ws::CTe::RequestAnulacaoGerencial>().get()); },
    [](const ICTe &c) -> Answer { return c.EnviarCTe(filled<emb::CTe::CTe>().get(), 7); },
};

// The 11 manifest calls pass 30 arguments in all, the number that the kinds of the IMDFe map in
// EachParameterIsRegisteredAsItsKindAsks add up to.
const Call<IMDFe> everyIMDFeOperation[] = {
    [](const IMDFe &c) -> Answer { return c.BuscarMDFes(7, pdf, 0, 10); },
    [](const IMDFe &c) -> Answer { return c.BuscarMDFesPorCarga(7, pdf, 0, 10); },
    [](const IMDFe &c) -> Answer { return c.BuscarMDFesPorPeriodo(x, x, pdf, 0, 10); },
    [](const IMDFe &c) -> Answer { return c.BuscarMDFePorProtocolo(7, pdf); },
    [](const IMDFe &c) -> Answer { return c.SolicitarEncerramentoMDFePorChaveCTe(x); },
    [](const IMDFe &c) -> Answer { return c.EnviarArquivoXMLMDFe(bytes); },
    [](const IMDFe &c) -> Answer { return c.ConsultaStatusMDFePorChaveCTe(x); },
    [](const IMDFe &c) -> Answer { return c.SolicitarEmissaoMDFe(filled<wsmdfe::MDFeManual>().get()); },
    [](const IMDFe &c) -> Answer { return c.BuscarMDFesPorMDFeManual(7, pdf, 0, 10); },
    [](const IMDFe &c) -> Answer { return c.EnviarMDFeAquaviario(filled<wsmdfe::MDFeAquaviario>().get()); },
    [](const IMDFe &c) -> Answer {
        return c.AtualizarSituacaoMDFeAquaviario(x, enumeradores::StatusMDFe::Autorizado, x,
                                                 XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00")), x, x);
    },
};

// One line of the comparison in expectCounts: a label for the failure message, the number the test
// states and the number found in the registries.
struct CountRow
{
    const char *what;
    int expected;
    int registered;
};

// What a unit registers, counted. The description counts StreamBody, the
// named base64Binary type of the uploads, among the array types; the registry
// keeps it as a named simple type.
template<class Proxy>
void expectCounts(int operations, int elements, int contracts, int enumerations, int arraysAndStreamBody,
                  int itemNames, int namespaces)
{
    // The one contracts argument serves two rows, because a contract is expected both as a type
    // class and as an element class. If a unit registered one of the two forms alone, a single row
    // would fail and show which.
    const Registered &r = unitOf<Proxy>();
    const auto t = r.types.counts();
    const auto i = r.interfaces.counts();
    // The set keeps one entry for a namespace however many types it holds, so its size is the
    // number of different namespaces.
    std::set<QString> uris;
    for (const auto &reg : r.types.registrations())
        uris.insert(reg.namespaceUri);
    // Simple types are counted in two rows. For the invoice unit 30 stands for 29 arrays and
    // StreamBody, and the row of named simple types holds that share at 1, so a missing array
    // cannot be hidden by an additional simple type.
    const CountRow rows[] = {
        {"interfaces", 1, i.interfaces},
        {"operations", operations, i.operations},
        {"parameter and result registrations", elements, i.elements},
        {"type classes", contracts, t.typeClasses},
        {"element classes", contracts, t.elementClasses},
        {"enumerations", enumerations, t.enumerations},
        {"array types and StreamBody", arraysAndStreamBody, t.arrays + t.simpleTypes},
        {"named simple types (StreamBody)", 1, t.simpleTypes},
        {"item names", itemNames, t.itemNames},
        {"namespaces of the types", namespaces, int(uris.size())},
    };
    // EXPECT goes on after a mismatch, so one run reports every row that is off; ASSERT would stop
    // at the first.
    for (const CountRow &row : rows)
        EXPECT_EQ(row.registered, row.expected) << row.what;
}

// The interface's settings and the registrations of one operation.
template<class Proxy>
void expectBinding(const char *interfaceName, const char *operation)
{
    // A failed ASSERT leaves this helper, not the test that called it, so that test's later checks
    // still run. It guards the dereferences below.
    const auto reg = unitOf<Proxy>().interfaces.registrationOf(Proxy::interfaceInfo());
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->namespaceUri, Tempuri);
    EXPECT_EQ(reg->encoding, QStringLiteral("utf-8"));
    // The marker %operationName% stays in the registry and is replaced by the operation's name
    // when a request is sent, so one pattern serves the whole interface. For INFe the pattern is
    // Tempuri followed by INFe/%operationName%.
    EXPECT_EQ(reg->soapActionPattern, Tempuri + QLatin1String(interfaceName) + QStringLiteral("/%operationName%"));
    // The comparison is for equality, so an additional option fails as well as a missing one.
    EXPECT_EQ(reg->options, unsigned(InvokeOption::HasDefaultSoapAction) | unsigned(InvokeOption::Document));
    // at() throws when the operation or its result element is missing, so a misspelled name shows
    // as an exception and not as a flag mismatch.
    const auto &method = reg->methods.at(QLatin1String(operation));
    const QString result = QLatin1String(operation) + QStringLiteral("Result");
    EXPECT_EQ(method.flags, 0x5u);
    EXPECT_EQ(method.returnName, result);
    EXPECT_EQ(method.elements.at(result).flags, 0x4u);
    EXPECT_EQ(method.elements.at(result).namespaceUri, ZivNs);
}

template<class Proxy>
std::map<QString, int> parametersByKind()
{
    return zorva::soap::testing::parametersByKind<Proxy>(unitOf<Proxy>().interfaces);
}

} // namespace

TEST(FiscalBinding, TheInvoiceUnitRegistersItsShare)
{
    // The 82 elements are 34 results and 48 registered parameters: 20 strings, 14 contracts, 9
    // arrays, 4 uploads and one date-time. A new int parameter would leave the number as it is,
    // because ints are not registered.
    expectCounts<INFe>(34, 82, 87, 50, 30, 32, 24);
}

TEST(FiscalBinding, TheTransportDocumentUnitRegistersItsShare)
{
    // The 110 elements are 42 results and 68 parameters: 37 strings, 15 contracts, 3 arrays, 12
    // enumerations and one upload. 49 stands for 48 arrays and StreamBody.
    expectCounts<ICTe>(42, 110, 119, 62, 49, 53, 23);
}

TEST(FiscalBinding, TheManifestUnitRegistersItsShare)
{
    // The 28 elements are 11 results and 17 parameters: 8 strings, 2 contracts, 6 enumerations and
    // one upload. The 17 in the call has another meaning: 16 arrays and StreamBody.
    expectCounts<IMDFe>(11, 28, 47, 32, 17, 21, 15);
}

TEST(FiscalBinding, EachInterfaceIsDocumentLiteralInUtf8WithItsOwnSoapAction)
{
    expectBinding<INFe>("INFe", "EnviarImagemCanhoto");
    expectBinding<ICTe>("ICTe", "BuscarCTes");
    expectBinding<IMDFe>("IMDFe", "AtualizarSituacaoMDFeAquaviario");

    // The parameters' registrations, kind by kind.
    const auto nfe = unitOf<INFe>().interfaces.registrationOf(INFe::interfaceInfo());
    // Elements are keyed by parameter name, in the service's own spelling and case. at() is used
    // where an entry must exist and count() where it must not, since at() throws on a missing key.
    const auto &canhoto = nfe->methods.at(QStringLiteral("EnviarImagemCanhoto")).elements;
    EXPECT_EQ(canhoto.at(QStringLiteral("dataEntregaNotaCliente")).flags, 0x4u) << "the only registered date-time";
    EXPECT_EQ(canhoto.count(QStringLiteral("usuario")), 0u) << "an int is not registered";
    const auto &upload = nfe->methods.at(QStringLiteral("EnviarArquivoXMLNFe")).elements.at(QStringLiteral("arquivo"));
    // An upload has no flag at all but does have a namespace, in contrast to the string and array
    // parameters, which carry 0x4.
    EXPECT_EQ(upload.flags, 0x0u);
    EXPECT_EQ(upload.namespaceUri, MessageNs);
    const auto &tokens = nfe->methods.at(QStringLiteral("IntegrarNotasFiscais")).elements.at(QStringLiteral("TokensXMLNotasFiscais"));
    // The option text carries both the namespace of the items and the element name they get. The
    // golden request of IntegrarNotasFiscaisComAverbacaoeValePedagio shows the effect on an array
    // of the same type: TokenNF elements in the Embarcador.NFe namespace.
    EXPECT_EQ(tokens.optionText, QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"TokenNF\"]")
                                     .arg(DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.NFe")));

    const auto cte = unitOf<ICTe>().interfaces.registrationOf(ICTe::interfaceInfo());
    const auto &buscar = cte->methods.at(QStringLiteral("BuscarCTes")).elements;
    EXPECT_EQ(buscar.at(QStringLiteral("tipoDocumentoRetorno")).flags, 0x0u);
    EXPECT_EQ(buscar.at(QStringLiteral("tipoDocumentoRetorno")).namespaceUri,
              DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    // The sum is zero only if both are absent. The two ints travel in the request all the same, as
    // the golden request for BuscarCTes shows; they just have no registration of their own.
    EXPECT_EQ(buscar.count(QStringLiteral("inicio")) + buscar.count(QStringLiteral("limite")), 0u);

    // From here on the plain name mdfe means this local and not the namespace alias declared at
    // the top of the file.
    const auto mdfe = unitOf<IMDFe>().interfaces.registrationOf(IMDFe::interfaceInfo());
    const auto &situacao = mdfe->methods.at(QStringLiteral("AtualizarSituacaoMDFeAquaviario")).elements;
    EXPECT_EQ(situacao.count(QStringLiteral("dataEvento")), 0u) << "the manifest's event date is not registered";
    EXPECT_EQ(situacao.at(QStringLiteral("statusMDFe")).namespaceUri, DataContract + QLatin1String("Dominio.Enumeradores"));
}

TEST(FiscalBinding, OneXmlNameInTwoNamespacesResolvesByNamespace)
{
    const TypeRegistry &cte = unitOf<ICTe>().types;
    // The lambda completes the namespace, so a case below shows just the part that tells the types
    // apart. A lookup takes namespace and name together, because CTe alone would fit two classes
    // of this unit.
    const auto find = [](const TypeRegistry &types, const char *clr, const char *name) {
        return types.find(DataContract + QLatin1String(clr), QLatin1String(name));
    };
    EXPECT_EQ(find(cte, "Dominio.ObjetosDeValor.WebService.CTe", "CTe"), &ws::CTe::CTe::typeInfo());
    EXPECT_EQ(find(cte, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"), &emb::CTe::CTe::typeInfo());
    EXPECT_EQ(find(cte, "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"), &emb::CTe::UnidadeMedida::typeInfo());
    // UnidadeMedida is a contract in the Embarcador.CTe namespace and an enumeration in this one,
    // so the two entries differ even in category. A registry keyed by name alone would lose one of
    // them.
    EXPECT_EQ(find(cte, "Dominio.Enumeradores", "UnidadeMedida")->category, TypeCategory::Enum);
    EXPECT_EQ(find(cte, "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido"),
              &zorva::services::Dominio::ObjetosDeValor::WebService::Ocorrencia::Pedido::typeInfo());
    // The unit does have a Pedido, that of Ocorrencia, and the lookup still gives null for the
    // Carga namespace: there is no fallback to a namesake.
    EXPECT_EQ(find(cte, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido"), nullptr) << "the load's order is the invoice unit's";

    const TypeRegistry &manifest = unitOf<IMDFe>().types;
    // The manifest unit needs both companies: MDFeAquaviario holds the first, while the MDFe
    // inside it holds the second.
    EXPECT_EQ(find(manifest, "Dominio.ObjetosDeValor", "Empresa"), &dov::Empresa::typeInfo());
    EXPECT_EQ(find(manifest, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"), &emb::Pessoas::Empresa::typeInfo());
}

TEST(FiscalBinding, GoldenRequests)
{
    // A plain decimal and two string arrays, items named string in the arrays namespace.
    EXPECT_EQ(requestOf<INFe>(QStringLiteral("EnvioNFeColeta"),
                              [](const INFe &c) -> Answer {
                                  // XsdDecimal keeps the digits it was given: 2200.50 is sent with
                                  // its final zero, which a trip through a binary number would
                                  // drop. The expected fragments use the prefixes a and xsi
                                  // without declaring them, so soapBody has to supply both.
                                  return c.EnvioNFeColeta(QStringLiteral("OS-1"), QStringLiteral("MSKU1234567"),
                                                          XsdDecimal(QStringLiteral("2200.50")),
                                                          {QStringLiteral("L1"), QStringLiteral("L2")},
                                                          {QStringLiteral("4126")});
                              }),
              soapBody(QStringLiteral("<EnvioNFeColeta xmlns=\"http://tempuri.org/\">"
                                      "<numeroOS>OS-1</numeroOS><numeroContainer>MSKU1234567</numeroContainer>"
                                      "<taraContainer>2200.50</taraContainer>"
                                      "<listaLacres><a:string>L1</a:string><a:string>L2</a:string></listaLacres>"
                                      "<listaChaves><a:string>4126</a:string></listaChaves></EnvioNFeColeta>")));

    // A nillable date-time without a value travels as nil; ints always with theirs.
    EXPECT_EQ(requestOf<INFe>(QStringLiteral("EnviarImagemCanhoto"),
                              [](const INFe &c) -> Answer {
                                  // usuario and numeroNota are 0 and are written as 0, since a
                                  // plain int parameter has no unassigned state. The nullopt is
                                  // what becomes xsi:nil; its element is still present in its
                                  // place among the parameters.
                                  return c.EnviarImagemCanhoto(QStringLiteral("-27.1"), QStringLiteral("-52.6"), 0, 5,
                                                               QStringLiteral("img"), std::nullopt, QStringLiteral("4126"),
                                                               0, 1, QStringLiteral("11222333000181"));
                              }),
              soapBody(QStringLiteral("<EnviarImagemCanhoto xmlns=\"http://tempuri.org/\">"
                                      "<latitude>-27.1</latitude><longitude>-52.6</longitude><usuario>0</usuario>"
                                      "<canhoto>5</canhoto><tokenImagem>img</tokenImagem>"
                                      "<dataEntregaNotaCliente xsi:nil=\"true\"/><chaveNFe>4126</chaveNFe>"
                                      "<numeroNota>0</numeroNota><serieNota>1</serieNota>"
                                      "<cnpjCpfEmissor>11222333000181</cnpjCpfEmissor></EnviarImagemCanhoto>")));

    // An upload: the file's bytes as base64, the element in the service namespace.
    EXPECT_EQ(requestOf<INFe>(QStringLiteral("EnviarArquivoXMLNFe"),
                              [](const INFe &c) -> Answer { return c.EnviarArquivoXMLNFe(QByteArray("<NFe/>\xC3\xA7", 8)); }),
              soapBody(QStringLiteral("<EnviarArquivoXMLNFe xmlns=\"http://tempuri.org/\">"
                                      "<arquivo>PE5GZS8+w6c=</arquivo></EnviarArquivoXMLNFe>")));

    // Four namespaces below the operation: the load's protocols, the invoice tokens, the
    // endorsement and the manifest's toll voucher.
    EXPECT_EQ(requestOf<INFe>(QStringLiteral("IntegrarNotasFiscaisComAverbacaoeValePedagio"),
                              [](const INFe &c) -> Answer {
                                  // protocolo gets one member assigned, and the expected element
                                  // has one child; the other members are left out, not written as
                                  // nil or zero. The contracts are locals of the lambda passed by
                                  // address, which holds because the operation finishes before the
                                  // lambda returns.
                                  ws::Carga::Protocolos protocolo;
                                  protocolo.setprotocoloIntegracaoCarga(88);
                                  Array<emb::NFe::TokenNF> tokens;
                                  auto token = std::make_unique<emb::NFe::TokenNF>();
                                  token->setToken(QStringLiteral("tk-1"));
                                  // Assigned after Token but written before it: members go out in
                                  // the contract's own order, in which TipoNotaFiscalIntegrada
                                  // comes before Token, and not in the order of the setters.
                                  token->setTipoNotaFiscalIntegrada(emb::Enumeradores::TipoNotaFiscalIntegrada::RemessaPallet);
                                  tokens.append(std::move(token));
                                  emb::Carga::Averbacao averbacao;
                                  averbacao.setNumeroAverbacao(QStringLiteral("AV-9"));
                                  mdfe::ValePedagio vale;
                                  // The zero is written because it was assigned; without this step
                                  // there would be no QuantidadeEixos element at all.
                                  vale.setQuantidadeEixos(0);
                                  vale.setTipoCompra(enumeradores::TipoCompraValePedagio::Tag);
                                  return c.IntegrarNotasFiscaisComAverbacaoeValePedagio(&protocolo, tokens, &averbacao, &vale);
                              }),
              soapBody(QStringLiteral(
                  "<IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns=\"http://tempuri.org/\" "
                  "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
                  "xmlns:n=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\" "
                  "xmlns:g=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\" "
                  "xmlns:m=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe\">"
                  "<protocolo><c:protocoloIntegracaoCarga>88</c:protocoloIntegracaoCarga></protocolo>"
                  "<TokensXMLNotasFiscais><n:TokenNF><n:TipoNotaFiscalIntegrada>RemessaPallet</n:TipoNotaFiscalIntegrada>"
                  "<n:Token>tk-1</n:Token></n:TokenNF></TokensXMLNotasFiscais>"
                  "<Averbacao><g:NumeroAverbacao>AV-9</g:NumeroAverbacao></Averbacao>"
                  "<ValePedagio><m:QuantidadeEixos>0</m:QuantidadeEixos><m:TipoCompra>Tag</m:TipoCompra></ValePedagio>"
                  "</IntegrarNotasFiscaisComAverbacaoeValePedagio>")));

    // An enumeration parameter, by name, never nil.
    EXPECT_EQ(requestOf<ICTe>(QStringLiteral("BuscarCTes"),
                              [](const ICTe &c) -> Answer {
                                  // A null contract pointer is allowed and becomes a protocolo
                                  // element marked nil, while the enumeration is sent by its name
                                  // and not by its number.
                                  return c.BuscarCTes(nullptr, emb::Enumeradores::TipoDocumentoRetorno::XML, 0, 25);
                              }),
              soapBody(QStringLiteral("<BuscarCTes xmlns=\"http://tempuri.org/\"><protocolo xsi:nil=\"true\"/>"
                                      "<tipoDocumentoRetorno>XML</tipoDocumentoRetorno><inicio>0</inicio>"
                                      "<limite>25</limite></BuscarCTes>")));

    // Tokens of previous documents: items named TokenCte in the shipper-side namespace.
    EXPECT_EQ(requestOf<ICTe>(QStringLiteral("IntegrarCTesAnteriores"),
                              [](const ICTe &c) -> Answer {
                                  ws::Carga::Protocolos protocolo;
                                  protocolo.setprotocoloIntegracaoPedido(3);
                                  Array<emb::CTe::TokenCte> tokens;
                                  // The second token is an empty text. It still counts as
                                  // assigned, so its item has an empty Token element; it is
                                  // neither dropped nor nil.
                                  for (const char *text : {"t1", ""}) {
                                      auto token = std::make_unique<emb::CTe::TokenCte>();
                                      token->setToken(QLatin1String(text));
                                      tokens.append(std::move(token));
                                  }
                                  return c.IntegrarCTesAnteriores(&protocolo, tokens);
                              }),
              soapBody(QStringLiteral(
                  "<IntegrarCTesAnteriores xmlns=\"http://tempuri.org/\" "
                  "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
                  "xmlns:e=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\">"
                  "<protocolo><c:protocoloIntegracaoPedido>3</c:protocoloIntegracaoPedido></protocolo>"
                  "<TokensXMLCtes><e:TokenCte><e:Token>t1</e:Token></e:TokenCte>"
                  "<e:TokenCte><e:Token></e:Token></e:TokenCte></TokensXMLCtes></IntegrarCTesAnteriores>")));

    // The waterway manifest's situation: the status enumeration, the event date plain.
    EXPECT_EQ(requestOf<IMDFe>(QStringLiteral("AtualizarSituacaoMDFeAquaviario"),
                               [](const IMDFe &c) -> Answer {
                                   // The third argument, a null QString, goes out as an empty
                                   // protocolo element and not as nil, in contrast to a null
                                   // contract pointer. The date-time keeps its -03:00 offset: it
                                   // is not converted to UTC or to local time.
                                   return c.AtualizarSituacaoMDFeAquaviario(
                                       QStringLiteral("4126"), enumeradores::StatusMDFe::Encerrado, QString(),
                                       XsdDateTime::parse(QStringLiteral("2026-12-17T10:30:00-03:00")),
                                       QStringLiteral("Encerramento homologado"), QStringLiteral("fim"));
                               }),
              soapBody(QStringLiteral("<AtualizarSituacaoMDFeAquaviario xmlns=\"http://tempuri.org/\">"
                                      "<chaveMDFe>4126</chaveMDFe><statusMDFe>Encerrado</statusMDFe>"
                                      "<protocolo></protocolo><dataEvento>2026-12-17T10:30:00-03:00</dataEvento>"
                                      "<mensagemRetornoSefaz>Encerramento homologado</mensagemRetornoSefaz>"
                                      "<motivo>fim</motivo></AtualizarSituacaoMDFeAquaviario>")));
}

TEST(FiscalBinding, AnswersAreReadIntoTheirEnvelopes)
{
    // These two texts declare the payload prefixes w and e. answerOf puts them on the result
    // element, so they hold for the members nested in it.
    const QString webCte = QStringLiteral("xmlns:w=\"%1Dominio.ObjetosDeValor.WebService.CTe\"").arg(DataContract);
    const QString embCte = QStringLiteral("xmlns:e=\"%1Dominio.ObjetosDeValor.Embarcador.CTe\"").arg(DataContract);
    {
        // A page of service-side transport documents.
        const auto e = exchange<ICTe>(
            answerOf(QStringLiteral("BuscarCTes"), webCte,
                     QStringLiteral("<a:Objeto><a:Itens><w:CTe><w:Chave>4126A</w:Chave><w:Numero>10</w:Numero></w:CTe>"
                                    "<w:CTe><w:Chave>4126B</w:Chave><w:Protocolo>77</w:Protocolo></w:CTe></a:Itens>"
                                    "<a:NumeroTotalDeRegistro>9</a:NumeroTotalDeRegistro></a:Objeto>"
                                    "<a:Status>true</a:Status>")),
            [](const ICTe &c) -> Answer { return c.BuscarCTes(nullptr, pdf, 0, 2); });
        // The cast tells whether the reader built the very envelope expected of the operation; a
        // different class gives null and fails the next check. r points to an object that e owns,
        // so it is valid only inside this block.
        const auto *r = dynamic_cast<const ziv::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU *>(e.result.get());
        ASSERT_TRUE(r && r->getObjeto());
        const auto &itens = r->getObjeto()->getItens();
        ASSERT_EQ(itens.size(), 2u);
        EXPECT_EQ(itens[0]->getChave(), QStringLiteral("4126A"));
        EXPECT_EQ(itens[0]->getNumero(), 10);
        // The items are read independently: Protocolo is in the second one alone, so the first
        // must report it as not specified.
        EXPECT_FALSE(itens[0]->isProtocoloSpecified());
        EXPECT_EQ(itens[1]->getProtocolo(), 77);
        // The total is read as sent. It is 9 with two items in the page, so it is not derived from
        // the number of items.
        EXPECT_EQ(r->getObjeto()->getNumeroTotalDeRegistro(), 9);
    }
    {
        // The two CTe envelopes: the shipper-side document by key, the service-side one by protocol.
        const auto byKey = exchange<ICTe>(
            answerOf(QStringLiteral("BuscarCTePorChave"), embCte,
                     QStringLiteral("<a:Objeto><e:CFOP>5353</e:CFOP><e:Chave>K1</e:Chave></a:Objeto>")),
            [](const ICTe &c) -> Answer { return c.BuscarCTePorChave(QStringLiteral("K1")); });
        const auto *shipper = dynamic_cast<const ziv::RetornoOfCTe_S2VakUsz *>(byKey.result.get());
        ASSERT_TRUE(shipper && shipper->getObjeto());
        // Compares the addresses of the class descriptions. The XML name would not tell the
        // payloads of these two envelopes apart, since both classes are called CTe and differ by
        // namespace.
        EXPECT_EQ(&shipper->getObjeto()->classInfo(), &emb::CTe::CTe::typeInfo());
        EXPECT_EQ(shipper->getObjeto()->getCFOP(), 5353);
        EXPECT_EQ(shipper->getObjeto()->getChave(), QStringLiteral("K1"));

        const auto byProtocol = exchange<ICTe>(
            answerOf(QStringLiteral("BuscarCTePorProtocolo"), webCte,
                     QStringLiteral("<a:Objeto><w:Chave>K2</w:Chave></a:Objeto>")),
            [](const ICTe &c) -> Answer { return c.BuscarCTePorProtocolo(5, pdf); });
        const auto *service = dynamic_cast<const ziv::RetornoOfCTepIzbOyUQ *>(byProtocol.result.get());
        ASSERT_TRUE(service && service->getObjeto());
        EXPECT_EQ(&service->getObjeto()->classInfo(), &ws::CTe::CTe::typeInfo());
        EXPECT_EQ(service->getObjeto()->getChave(), QStringLiteral("K2"));
    }
    {
        // A manifest whose issuing carrier is the party company; the manual manifest's lower-case protocol.
        const auto e = exchange<IMDFe>(
            answerOf(QStringLiteral("BuscarMDFePorProtocolo"),
                     QStringLiteral("xmlns:m=\"%1Dominio.ObjetosDeValor.WebService.MDFe\" "
                                    "xmlns:p=\"%1Dominio.ObjetosDeValor.Embarcador.Pessoas\"")
                         .arg(DataContract),
                     QStringLiteral("<a:Objeto><m:ChavesDeCTe xmlns:b=\"%1\"><b:string>K1</b:string></m:ChavesDeCTe>"
                                    "<m:StatusMDFe>Encerrado</m:StatusMDFe><m:TransportadoraEmitente>"
                                    "<p:RazaoSocial>Transportes Sul</p:RazaoSocial></m:TransportadoraEmitente>"
                                    "</a:Objeto>")
                         .arg(ArraysNs)),
            [](const IMDFe &c) -> Answer { return c.BuscarMDFePorProtocolo(3, pdf); });
        const auto *r = dynamic_cast<const ziv::RetornoOfMDFeUBGeyIFJ *>(e.result.get());
        ASSERT_TRUE(r && r->getObjeto());
        // The strings are in the arrays namespace, while ChavesDeCTe around them is in that of
        // WebService.MDFe. The prefix b is declared on the array element itself, so the reader
        // must honour declarations made below the result element.
        EXPECT_EQ(r->getObjeto()->getChavesDeCTe(), std::vector<QString>{QStringLiteral("K1")});
        EXPECT_TRUE(r->getObjeto()->getStatusMDFe() == enumeradores::StatusMDFe::Encerrado);
        ASSERT_TRUE(r->getObjeto()->getTransportadoraEmitente());
        // Two classes with the XML name Empresa are registered in this unit, and the element
        // TransportadoraEmitente carries no type attribute. The result must be the class that the
        // manifest's member declares.
        EXPECT_EQ(&r->getObjeto()->getTransportadoraEmitente()->classInfo(), &emb::Pessoas::Empresa::typeInfo());
        EXPECT_EQ(r->getObjeto()->getTransportadoraEmitente()->getRazaoSocial(), QStringLiteral("Transportes Sul"));

        const auto manual = exchange<IMDFe>(
            answerOf(QStringLiteral("SolicitarEmissaoMDFe"),
                     QStringLiteral("xmlns:m=\"%1Dominio.ObjetosDeValor.WebService.MDFe\"").arg(DataContract),
                     QStringLiteral("<a:Objeto><m:protocoloMDFeManual>0</m:protocoloMDFeManual></a:Objeto>")),
            [](const IMDFe &c) -> Answer { return c.SolicitarEmissaoMDFe(nullptr); });
        // The request passes a null manifest, since only the answer is examined. The accessor
        // below keeps the lower-case first letter of the member protocoloMDFeManual.
        const auto *p = dynamic_cast<const ziv::RetornoOfProtocoloMDFeManualUBGeyIFJ *>(manual.result.get());
        ASSERT_TRUE(p && p->getObjeto());
        EXPECT_TRUE(p->getObjeto()->isprotocoloMDFeManualSpecified()) << "zero, read, is a value";
    }
}

TEST(FiscalBinding, AFaultNeverShowsTheTokenOfTheCall)
{
    // The fault text repeats the token that the call sends, so an error that passed the text on
    // unchanged would carry the token into whatever prints or logs its message.
    const QByteArray fault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                             "<faultcode>s:Client</faultcode><faultstring>token tk-secreto-9 expirado</faultstring>"
                             "</s:Fault></s:Body></s:Envelope>";
    // The server lives in the test's own scope, so its record of requests can still be read after
    // the call has thrown.
    zorva::soap::testing::LoopbackServer server({500, "text/xml; charset=utf-8", fault});
    TransportSettings settings;
    settings.totalTimeout = std::chrono::milliseconds(3000);
    CurlTransport transport(settings);
    Invoker invoker(transport, server.url(), unitOf<ICTe>().interfaces, unitOf<ICTe>().types);
    try {
        ICTe(invoker).BuscarCTesTk(nullptr, pdf, QStringLiteral("tk-secreto-9"), 0, 10);
        // FAIL() leaves the test at once, so a call that returns normally does not go on to the
        // checks below. An exception that is not a SoapError is not caught here, and the framework
        // reports it as a failure.
        FAIL() << "a Fault raises";
    } catch (const SoapError &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("tk-secreto-9"))) << e.what();
    }
    // One request in all: a fault answered with status 500 must not lead to a second attempt.
    ASSERT_EQ(server.requests().size(), 1u);
    // The other half of the rule: the token is kept out of the message, not out of the request.
    // Without this check the test would also pass if the token had not been sent at all.
    EXPECT_TRUE(server.requests().front().body.contains("tk-secreto-9")) << "the token reaches the service";
}

TEST(FiscalBinding, EveryInvoiceOperationIsCalledThroughTheTypedProxy)
{
    // The table's 34 entries match the operation count expected in
    // TheInvoiceUnitRegistersItsShare. An operation added to the interface needs an entry in
    // everyINFeOperation and a new count there.
    zorva::soap::testing::callEveryOperation<INFe>(unitOf<INFe>().interfaces, unitOf<INFe>().types, everyINFeOperation, "INFe");
}

TEST(FiscalBinding, EveryTransportDocumentOperationIsCalledThroughTheTypedProxy)
{
    zorva::soap::testing::callEveryOperation<ICTe>(unitOf<ICTe>().interfaces, unitOf<ICTe>().types, everyICTeOperation, "ICTe");
}

TEST(FiscalBinding, EveryManifestOperationIsCalledThroughTheTypedProxy)
{
    zorva::soap::testing::callEveryOperation<IMDFe>(unitOf<IMDFe>().interfaces, unitOf<IMDFe>().types, everyIMDFeOperation, "IMDFe");
}

// In the invoice map two keys speak of one parameter: the key for a value with 0x4 counts it, and
// the key with operation and name identifies it. So 48 parameters are registered, not 49, and the
// 28 unregistered ones bring the total to 76.
TEST(FiscalBinding, EachParameterIsRegisteredAsItsKindAsks)
{
    // Every operation with its result element; strings, contracts and arrays
    // nillable; enumerations and uploads with their namespace and no flag; ints,
    // decimals and the manifest's event date not at all; of the plain values
    // only the invoice's delivery date, nillable.
    EXPECT_EQ(parametersByKind<INFe>(), (std::map<QString, int>{{QStringLiteral("string 0x4"), 20},
                                                                {QStringLiteral("contract 0x4 ns"), 14},
                                                                {QStringLiteral("array 0x4 ns item"), 9},
                                                                {QStringLiteral("upload 0x0 ns"), 4},
                                                                {QStringLiteral("value 0x4"), 1},
                                                                {QStringLiteral("EnviarImagemCanhoto.dataEntregaNotaCliente"), 1},
                                                                {QStringLiteral("value not registered"), 28}}));
    // The registered kinds add up to 68, and the 47 unregistered values bring the parameters to
    // 115. The 12 enumerations are the calls of everyICTeOperation that pass pdf. Map equality is
    // exact, so a kind not listed here, such as a registered date-time, would fail.
    EXPECT_EQ(parametersByKind<ICTe>(), (std::map<QString, int>{{QStringLiteral("string 0x4"), 37},
                                                                {QStringLiteral("contract 0x4 ns"), 15},
                                                                {QStringLiteral("array 0x4 ns item"), 3},
                                                                {QStringLiteral("enumeration 0x0 ns"), 12},
                                                                {QStringLiteral("upload 0x0 ns"), 1},
                                                                {QStringLiteral("value not registered"), 47}}));
    // Of the 13 unregistered values 12 are ints and one is the event date. The six enumerations
    // are five of type TipoDocumentoRetorno and the manifest's status.
    EXPECT_EQ(parametersByKind<IMDFe>(), (std::map<QString, int>{{QStringLiteral("string 0x4"), 8},
                                                                 {QStringLiteral("contract 0x4 ns"), 2},
                                                                 {QStringLiteral("enumeration 0x0 ns"), 6},
                                                                 {QStringLiteral("upload 0x0 ns"), 1},
                                                                 {QStringLiteral("value not registered"), 13}}));
}

TEST(FiscalBinding, NamesTravelAsTheServiceSpellsThem)
{
    // info is a function giving the description of an enumeration, ordinal an index into its names
    // and wire the text expected there. Enumerations are sent by name, so a spelling such as
    // EmAntamento or Atrazada must stay as it is: changing a letter changes what the service
    // receives.
    const struct
    {
        const EnumInfo &(*info)();
        int ordinal;
        const char *wire;
    } values[] = {
        {&emb::Enumeradores::meta::SituacaoFatura, 0, "EmAntamento"},
        {&emb::Enumeradores::meta::StatusTitulo, 2, "Atrazada"},
        {&emb::Enumeradores::meta::SeguradoraAverbacao, 2, "Bradesco"},
        {&enumeradores::meta::IntegradoraAverbacao, 2, "Quorum"},
        {&emb::Enumeradores::meta::TipoDocumentoRetorno, 2, "XML"},
        {&enumeradores::meta::TipoCompraValePedagio, 3, "Cupom"},
    };
    for (const auto &v : values) {
        const EnumInfo &info = v.info();
        // The bound is asserted before the index is used. A failure here ends the whole test, so
        // the rows after it are not looked at.
        ASSERT_LT(v.ordinal, int(info.names.size())) << info.xmlName;
        EXPECT_STREQ(info.names[v.ordinal], v.wire) << info.xmlName;
    }
    EXPECT_STREQ(emb::Enumeradores::meta::StatusNfe().xmlName, "StatusNfe");

    // Members and operations, letter for letter.
    const auto memberNames = [](const ClassInfo &cls) {
        std::set<std::string> names;
        for (const MemberInfo &m : cls.members)
            names.insert(m.name);
        return names;
    };
    EXPECT_TRUE(memberNames(escrituracao::RetornoIntegracaoPagamento::typeInfo()).count("ProtolocoIntegracao"));
    EXPECT_TRUE(memberNames(ws::CTe::DadosDoMercante::typeInfo()).count("NumeroCe"));
    // The same key is ChaveCte in this contract and ChaveCTe in CCe. The set distinguishes letter
    // case, as XML does, so making the two alike would fail here and change an element's name.
    EXPECT_TRUE(memberNames(ws::CTe::DadosDoMercante::typeInfo()).count("ChaveCte"));
    EXPECT_TRUE(memberNames(ws::CTe::CCe::typeInfo()).count("ChaveCTe"));
    EXPECT_TRUE(memberNames(emb::CTe::DadosAverbacao::typeInfo()).count("NummeroBooking"));
    // back() checks the order as well as the spelling: compared by character code, the lower-case
    // t sorts after capital letters, which agrees with this member being the last one.
    EXPECT_STREQ(emb::CTe::DadosAverbacao::typeInfo().members.back().name, "tentativasIntegracao");
    EXPECT_TRUE(memberNames(wsmdfe::ProtocoloMDFeManual::typeInfo()).count("protocoloMDFeManual"));
    std::set<std::string> operations;
    // Entries have the form operation.parameter, because a parameter name such as protocolo occurs
    // in more than one operation and would say little alone.
    for (const OperationInfo &op : ICTe::interfaceInfo().operations)
        for (const ParamInfo &p : op.params)
            operations.insert(std::string(op.name) + "." + p.name);
    for (const char *name : {"AnularCTe.valorCTeSustituicao", "AnularCTe.observacaoCTeSustituicao",
                             "IntegrarDadosCTesAnteriores.Ctes", "IntegrarDadosCTeAnteriores.dadosCtes",
                             "EnviarCTe.cte"})
        EXPECT_TRUE(operations.count(name)) << name;
    // Index 8 is the ninth operation, and everyINFeOperation has the same call in its ninth place.
    // An operation inserted before it in the interface would move it and fail this check.
    EXPECT_STREQ(INFe::interfaceInfo().operations[8].name, "IntegrarNotasFiscaisComAverbacaoeValePedagio");
}

TEST(FiscalBinding, AContractFreesWhatItHoldsAndWritesOnlyWhatWasAssigned)
{
    const long before = Remotable::liveCount();
    {
        ws::CTe::FaturasCTe faturas;
        faturas.mutableFaturas().append(std::make_unique<ws::CTe::Faturas>());
        faturas.mutableFaturas().append(std::make_unique<ws::CTe::Faturas>());
        faturas.setEmpresa(std::make_unique<emb::Pessoas::Empresa>());
        faturas.setViagem(std::make_unique<emb::Carga::Viagem>());
        wsmdfe::MDFeAquaviario aquaviario;
        auto manifesto = std::make_unique<wsmdfe::MDFe>();
        // Set before the move in the next step, after which manifesto is null. The manifest takes
        // the company of Embarcador.Pessoas, while aquaviario takes that of ObjetosDeValor: two
        // classes with one XML name.
        manifesto->setTransportadoraEmitente(std::make_unique<emb::Pessoas::Empresa>());
        aquaviario.setMDFe(std::move(manifesto));
        aquaviario.setTransportadoraEmitente(std::make_unique<dov::Empresa>());
        // Nine objects: faturas, its two Faturas, its Empresa and its Viagem make 5; aquaviario,
        // its MDFe, the company inside that and its own company make 4.
        EXPECT_EQ(Remotable::liveCount(), before + 9);
    }
    EXPECT_EQ(Remotable::liveCount(), before) << "each contract frees its items and objects";

    // A manual manifest with only its loads' protocols: one member, items named int.
    wsmdfe::MDFeManual manual;
    manual.setProtocolosDasCargas({41, 42});
    // contentOf puts the members into a content element in a namespace of its own, so the
    // comparison covers what the contract writes and not the element name that an operation would
    // give it.
    EXPECT_EQ(zorva::soap::testing::contentOf(manual, unitOf<IMDFe>().types),
              normalizedXml(QStringLiteral("<c:content xmlns:c=\"urn:compare\" xmlns:m=\"%1Dominio.ObjetosDeValor.WebService.MDFe\" xmlns:a=\"%2\">"
                                           "<m:ProtocolosDasCargas><a:int>41</a:int><a:int>42</a:int>"
                                           "</m:ProtocolosDasCargas></c:content>")
                                .arg(DataContract, ArraysNs)
                                .toUtf8()));
}
