// The cargo service's binding: what the cargo unit registers and under which
// names, how one XML name in several namespaces resolves, and every operation
// of ICargas called through its typed proxy.
#include "CargoNamespaces.h"
#include "ContractFiller.h"
#include "ProxyCalls.h"
#include "XmlCompare.h"

#include <services/ICargas.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/DocumentLiteralCodec.h>
#include <soap/Invoker.h>
#include <soap/XmlReader.h>

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>

using namespace zorva::soap;
using namespace cargo_ns;
using zorva::services::Service::ICargas;
using zorva::soap::testing::Answer;
using zorva::soap::testing::normalizedXml;
using zorva::soap::testing::soapBody;
using zorva::soap::testing::statusAnswer;

namespace {

// Ends in a slash because the tests append a CLR namespace directly to it. It also has to stand
// above ZivNs: constants of one source file are initialised in the order they are defined, and
// ZivNs is built from this one.
const QString DataContract = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString Tempuri = QStringLiteral("http://tempuri.org/");
// Namespace of arrays whose items are plain values. AgruparCargas sends its protocol numbers with
// items from here, and the namespace table expects three arrays in it and no contracts or
// enumerations.
const QString ArraysNs = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
const QString ZivNs = DataContract + QLatin1String("ZIV.WebService");

// Owns the two registries the cargo unit fills. Both members are constructed before the
// constructor body runs, so registerWSCargas gets finished, empty registries, and they live
// exactly as long as each other.
struct Registered
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    Registered() { zorva::services::registerWSCargas(types, interfaces); }
};

// Gives the tests one shared registration. Handing it out as const keeps a test from adding to it,
// which matters because the first test compares exact totals: a second registration into the same
// registries could change what the later tests see.
const Registered &cargas()
{
    // Built on the first call and kept until the program ends, so references and type pointers
    // taken from it stay valid for a whole test.
    static const Registered registered;
    return registered;
}

// A contract with every member assigned, one level deep.
template<class T>
std::unique_ptr<T> filled()
{
    // The caller owns the new contract. In the table of operations it is a temporary whose raw
    // pointer is passed on: it lives until the full return expression has been evaluated, so the
    // proxy call is over before the contract is destroyed. Storing the raw pointer for use after
    // the call would leave it dangling.
    auto object = std::make_unique<T>();
    zorva::soap::testing::fillContract(*object, 3, 1);
    return object;
}

// Reads a whole fixture file as bytes, leaving any decoding to the XML reader. A file that cannot
// be opened throws with its name, so the test fails there and not later on a parse error over
// empty input.
QByteArray fixture(const char *name)
{
    // ZORVA_CARGAS_FIXTURES has to be defined by the build as a string literal, since it is joined
    // to the slash at compile time. The name is then appended at run time, and QLatin1String
    // limits it to Latin-1, which the ASCII fixture names meet.
    QFile file(QStringLiteral(ZORVA_CARGAS_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + name);
    return file.readAll();
}

using Exchange = zorva::soap::testing::ProxyExchange;

// Calls one operation of ICargas through the typed proxy against a loopback
// server that gives the answer.
Exchange exchange(const QByteArray &answer, const std::function<Answer(const ICargas &)> &call)
{
    // The returned exchange carries both directions: requestOf reads its request, and the answer
    // tests read its result. The registries come from cargas(), so the bytes are written and read
    // with the registration that the other tests inspect.
    return zorva::soap::testing::exchangeThrough<ICargas>(cargas().interfaces, cargas().types, answer, call);
}

// The request body a call sends, normalised.
QString requestOf(const QString &operation, const std::function<Answer(const ICargas &)> &call)
{
    // The proxy needs an answer before the call can return, so the server is given a status answer
    // made for the operation's name. That answer is dropped and only the request is kept. Pass the
    // same operation name here as the one the lambda calls.
    return normalizedXml(exchange(statusAnswer(operation), call).request);
}

// Every operation of ICargas in slot order, each with arguments of its
// parameters' types (contracts filled one level deep).
const std::function<Answer(const ICargas &)> everyOperation[] = {
    [](const ICargas &c) -> Answer { return c.GerarEncaixeRetira(filled<dov::WebService::Carregamento::EncaixeRetira::Carregamento>().get()); },
    [](const ICargas &c) -> Answer { return c.AtualizarPLPeObejtoPostalCorreios(Array<dov::WebService::Carga::PostagemCorreios>{}); },
    [](const ICargas &c) -> Answer { return c.RecebimentoBooking(filled<dov::WebService::Carga::Booking>().get()); },
    [](const ICargas &c) -> Answer { return c.SolicitarPreCalculoCarga(filled<dov::WebService::Carga::CargaPreCalculoFrete>().get()); },
    [](const ICargas &c) -> Answer { return c.InformarRotaCarga(filled<dov::WebService::Carga::CargaRotaFrete>().get()); },
    [](const ICargas &c) -> Answer { return c.IntegrarValePedagioCarga(filled<dov::WebService::Carga::ValePedagio>().get()); },
    [](const ICargas &c) -> Answer { return c.InformarDadosTransporteCarga(filled<dov::WebService::Carga::DadosTransporte>().get()); },
    [](const ICargas &c) -> Answer { return c.InformarEmbarqueContainer(filled<dov::WebService::Carga::EmbarqueContainer>().get()); },
    [](const ICargas &c) -> Answer { return c.GerarCarregamento(filled<dov::Embarcador::Carga::Carregamento>().get()); },
    [](const ICargas &c) -> Answer { return c.AjustarDatasPedido(filled<dov::WebService::Carga::AjusteDatasPedido>().get()); },
    [](const ICargas &c) -> Answer { return c.CallbackIntegracaoBooking(filled<dov::WebService::Carga::RetornoBooking>().get()); },
    [](const ICargas &c) -> Answer { return c.SalvarDocumentoTransporte(filled<dov::WebService::Rest::DocumentoTransporte>().get()); },
    [](const ICargas &c) -> Answer { return c.AdicionarCargaCompleta(filled<dov::WebService::Carga::CargaIntegracaoCompleta>().get()); },
    [](const ICargas &c) -> Answer { return c.EnviarCancelamentoCarga(filled<dov::WebService::CargaCancelamento::EnvioCancelamentoCarga>().get()); },
    [](const ICargas &c) -> Answer { return c.EnviarCargaDocumentos(filled<dov::WebService::Carga::CargaDocumentos>().get()); },
    [](const ICargas &c) -> Answer { return c.ConfirmarFrete(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.InformarSeparacaoMercadoria(7, 7, true); },
    [](const ICargas &c) -> Answer { return c.SalvarNavioViagemDirecao(filled<dov::Embarcador::Carga::Viagem>().get()); },
    [](const ICargas &c) -> Answer { return c.AlterarQuantidadeContainerBooking(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasPorTransportador(); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasPorTransportadorV2(true); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCargaTransportador(7); },
    [](const ICargas &c) -> Answer { return c.EncerrarCarga(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscaTiposDeOperacao(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarModelosVeiculares(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarTiposDeCargaEmbarcador(7, 7); },
    [](const ICargas &c) -> Answer { return c.ConsultarCargaAtivaPorNumero(QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.AtualizarPedido(filled<dov::WebService::Carga::CargaIntegracao>().get(), 7, 7); },
    [](const ICargas &c) -> Answer { return c.AdicionarCarga(filled<dov::WebService::Carga::CargaIntegracao>().get()); },
    [](const ICargas &c) -> Answer { return c.AdicionarAgrupamentoDeCargas(filled<dov::WebService::Carga::Agrupamento::Agrupador>().get()); },
    [](const ICargas &c) -> Answer { return c.AgruparCargas(std::vector<qint32>{1, 2}); },
    [](const ICargas &c) -> Answer { return c.AtualizarCarga(filled<dov::WebService::Carga::CargaIntegracao>().get(), filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.AtualizarValorFrete(filled<dov::WebService::Carga::Protocolos>().get(), filled<dov::Embarcador::Frete::FreteValor>().get()); },
    [](const ICargas &c) -> Answer { return c.AtualizarStatusPreCarga(filled<dov::WebService::Carga::Protocolos>().get(), Array<dov::WebService::GestaoPatio::AtualizacaoStatusEtapa>{}); },
    [](const ICargas &c) -> Answer { return c.AtualizarRolagemCarga(filled<dov::WebService::Carga::CargaAtualizacaoRolagem>().get(), filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarCarga(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasAgrupadasAguardandoIntegracao(); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCargasAgrupadas(std::vector<qint32>{1, 2}); },
    [](const ICargas &c) -> Answer { return c.BuscarSituacaoCarga(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarDocumentacao(filled<dov::Embarcador::Documentos::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarDocumentacoesPendentesIntegracao(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasPendentesIntegracao(7, 7, QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasRedespachoPendenteIntegracao(7, 7); },
    [](const ICargas &c) -> Answer { return c.AdicionarPedido(filled<dov::WebService::Carga::Protocolos>().get(), filled<dov::WebService::Carga::CargaIntegracao>().get()); },
    [](const ICargas &c) -> Answer { return c.TransferirPedidoEntreCargas(filled<dov::WebService::Carga::Protocolos>().get(), filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.RemoverPedido(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCarga(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.FecharCarga(7); },
    [](const ICargas &c) -> Answer { return c.AverbarCarga(7, 7, QStringLiteral("x"), 7, QStringLiteral("x"), EnumValue::fromOrdinal(1), XsdDecimal(QStringLiteral("1.5"))); },
    [](const ICargas &c) -> Answer { return c.BloquearCancelamentoCarga(7, 7, QStringLiteral("x"), 7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.InformarSinitroAvariaCarga(7, 7, QStringLiteral("x"), 7, QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasAguardandoConfirmacaoCancelamento(7, 7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarRecebimentoCancelamentoCarga(7); },
    [](const ICargas &c) -> Answer { return c.SolicitarCancelamentoDaCarga(7, QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.SolicitarCancelamentoDosDocumentosDaCarga(7, QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.SolicitarCancelamentoDoPedido(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.ConsultarDetalhesCancelamentoDaCarga(7); },
    [](const ICargas &c) -> Answer { return c.ConsultarDetalhesCancelamentoDocumentosDaCarga(7); },
    [](const ICargas &c) -> Answer { return c.ConsultarRateioFreteProdutos(filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarCargaPorCodigosIntegracao(filled<dov::WebService::Carga::CodigosIntegracao>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarResumoCargaPorCodigosIntegracao(filled<dov::WebService::Carga::CodigosIntegracao>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarCarregamentoEmMontagemPendenteIntegracao(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarCarregamentosPendentesIntegracao(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarPreCarga(7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCarregamento(7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCarregamentoEmMontagem(7); },
    [](const ICargas &c) -> Answer { return c.VincularCargas(Array<dov::WebService::Carga::Protocolos>{}); },
    [](const ICargas &c) -> Answer { return c.BloquearCargaFilaCarregamento(7); },
    [](const ICargas &c) -> Answer { return c.LiberarCargaFilaCarregamento(7); },
    [](const ICargas &c) -> Answer { return c.LiberarEmissaoSemNFe(7); },
    [](const ICargas &c) -> Answer { return c.SolicitarEnvioEmailDocumentosDaCarga(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.ConfirmarImpressaoCarga(7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCargaComCanhotosDigitalizados(7); },
    [](const ICargas &c) -> Answer { return c.AlterarNumeroCarga(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.RemoverOutrosNumerosCarga(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.ConsultarCargaPedido(7); },
    [](const ICargas &c) -> Answer { return c.InformarInicioViagemCarga(7, QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasCanceladasPorTransportador(); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCancelamentoTransportador(7); },
    [](const ICargas &c) -> Answer { return c.BuscarDiarioBordo(7); },
    [](const ICargas &c) -> Answer { return c.AlterarPedido(filled<dov::WebService::Pedido::AlteracaoPedido>().get()); },
    [](const ICargas &c) -> Answer { return c.AtualizarModeloVeicularCarga(filled<dov::Embarcador::Carga::ModeloVeicular>().get(), filled<dov::WebService::Carga::Protocolos>().get()); },
    [](const ICargas &c) -> Answer { return c.BuscarReciboValePedagio(7); },
    [](const ICargas &c) -> Answer { return c.BuscarListaReciboValePedagio(7); },
    [](const ICargas &c) -> Answer { return c.BuscarDocumentoCIOT(7); },
    [](const ICargas &c) -> Answer { return c.ConsultarAlteracoesPedidosFinalizadas(7, 7); },
    [](const ICargas &c) -> Answer { return c.BuscarCargasComCanhotosDigitalizados(7, 7); },
    [](const ICargas &c) -> Answer { return c.CriarFaixaTemperatura(QStringLiteral("x"), QStringLiteral("x"), XsdDecimal(QStringLiteral("1.5")), XsdDecimal(QStringLiteral("1.5"))); },
    [](const ICargas &c) -> Answer { return c.AtualizarFaixaTemperatura(QStringLiteral("x"), QStringLiteral("x"), XsdDecimal(QStringLiteral("1.5")), XsdDecimal(QStringLiteral("1.5"))); },
    [](const ICargas &c) -> Answer { return c.BuscarEDINotfisCargas(QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.BuscarAgrupamentoCarga(7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarConsultaAlteracoesPedidosFinalizadas(std::vector<qint32>{1, 2}); },
    [](const ICargas &c) -> Answer { return c.BuscarCargaPedidoDestinado(); },
    [](const ICargas &c) -> Answer { return c.BuscarDetalhesValePedagio(7); },
    [](const ICargas &c) -> Answer { return c.ConfirmarIntegracaoCargaPedidoDestinado(7); },
    [](const ICargas &c) -> Answer { return c.DisponibilizarCargaPedidosDestinadoParaSeparacao(Array<dov::WebService::Carga::Pedido>{}); },
    [](const ICargas &c) -> Answer { return c.BuscarCargaPorTransportador(7); },
    [](const ICargas &c) -> Answer { return c.SalvarProduto(filled<dov::Embarcador::Pedido::Produto>().get()); },
    [](const ICargas &c) -> Answer { return c.IniciarViagem(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.FinalizarViagem(QStringLiteral("x"), QStringLiteral("x")); },
    [](const ICargas &c) -> Answer { return c.AtualizarPrevisaoEntrega(QStringLiteral("x"), QStringLiteral("x")); },
};

} // namespace

// Pins how much the cargo unit registers in total. The namespace test further down splits the same
// registrations by namespace, so adding a contract, an enumeration or an array changes both tests.
TEST(CargasBinding, TheCargoUnitRegistersItsShare)
{
    const Registered &r = cargas();
    const auto t = r.types.counts();
    const auto i = r.interfaces.counts();
    // Pairs a label and the expected total with the count read from the registries. 101 operations
    // is also the number of lambdas in everyOperation, and the 234 type classes match the 234
    // element classes because a contract is registered as a pair.
    const struct
    {
        const char *what;
        int expected;
        int registered;
    } rows[] = {
        {"interfaces", 1, i.interfaces},
        {"operations", 101, i.operations},
        {"parameter and result registrations", 187, i.elements},
        {"type classes", 234, t.typeClasses},
        {"element classes", 234, t.elementClasses},
        {"enumerations", 91, t.enumerations},
        {"array types", 89, t.arrays},
        {"item names", 117, t.itemNames},
        {"other named types", 0, t.simpleTypes},
    };
    // EXPECT_EQ and not ASSERT_EQ, so one wrong total does not hide the others: a single run shows
    // all the rows that moved.
    for (const auto &row : rows)
        EXPECT_EQ(row.registered, row.expected) << row.what;
}

// Checks the interface's own registration first, then groups the parameters by the way they are
// registered, and last looks at two parameters whose namespace or item name has to be given
// explicitly.
TEST(CargasBinding, EachParameterIsRegisteredAsItsKindAsksWithTheOddOnesAsTheServiceHasThem)
{
    const auto reg = cargas().interfaces.registrationOf(ICargas::interfaceInfo());
    // The lines below dereference reg, so the test has to stop here if the interface is not
    // registered.
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->namespaceUri, Tempuri);
    EXPECT_EQ(reg->encoding, QStringLiteral("utf-8"));
    // The pattern is compared unexpanded, with the operation placeholder still in it. One pattern
    // serves the whole interface.
    EXPECT_EQ(reg->soapActionPattern, QStringLiteral("http://tempuri.org/ICargas/%operationName%"));
    // The options are a bit mask compared as a whole, so an additional option fails the test just
    // as a lost one does.
    EXPECT_EQ(reg->options, unsigned(InvokeOption::HasDefaultSoapAction) | unsigned(InvokeOption::Document));

    // Groups parameters under a label and counts them. The labels with a dotted name stand for
    // single parameters, listed apart from the common kinds as an operation and its parameter.
    const auto byKind = zorva::soap::testing::parametersByKind<ICargas>(cargas().interfaces);
    const auto &operations = ICargas::interfaceInfo().operations;
    // Operations without parameters add nothing to byKind, so they are counted on their own. The
    // four are the ones everyOperation calls with empty parentheses, such as
    // BuscarCargaPedidoDestinado.
    const auto withoutParameters = std::count_if(operations.begin(), operations.end(),
                                                 [](const OperationInfo &op) { return op.params.empty(); });
    // The counts add up to 160 parameters: 89 under the registered labels and 71 not registered.
    // The decimals of AtualizarFaixaTemperatura appear by name while those of
    // CriarFaixaTemperatura are among the unregistered ones. That is the difference behind their
    // behaviour without a value: the former travel as nil, the latter are left out.
    const std::map<QString, int> expected{
        {QStringLiteral("string 0x4"), 33},
        {QStringLiteral("contract 0x4 ns"), 42},
        {QStringLiteral("array 0x4 ns item"), 7},
        {QStringLiteral("enumeration 0x0 ns"), 1},
        {QStringLiteral("value 0x4"), 3},
        {QStringLiteral("BuscarCargasPorTransportadorV2.naoRetornarCargasComplementares"), 1},
        {QStringLiteral("AtualizarFaixaTemperatura.faixaInicial"), 1},
        {QStringLiteral("AtualizarFaixaTemperatura.faixaFinal"), 1},
        {QStringLiteral("value not registered"), 71},  // 67 ints, a Boolean and three decimals
    };
    // Comparing whole maps also catches a label that nobody expected, which looking up the
    // expected labels one by one would miss.
    EXPECT_EQ(byKind, expected);
    EXPECT_EQ(withoutParameters, 4);
    // The at() lookups throw when the operation or the parameter is missing, and GoogleTest
    // reports that as a failure of this test. The enumeration lives outside the service's
    // namespace, so its registration has to name its own.
    const auto &averbar = reg->methods.at(QStringLiteral("AverbarCarga")).elements.at(QStringLiteral("forma"));
    EXPECT_EQ(averbar.namespaceUri, DataContract + QLatin1String("Dominio.Enumeradores"));
    // An int array has no contract to take a namespace or an item name from, so both stand in the
    // option text. The comparison is literal, including quotes, comma and spacing.
    const auto &agrupar = reg->methods.at(QStringLiteral("AgruparCargas")).elements.at(QStringLiteral("ProtocoloCargas"));
    EXPECT_EQ(agrupar.optionText,
              QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"int\"]").arg(ArraysNs));
}

// Counts the registrations by namespace and kind, then compares them with a table in both
// directions: the number of namespaces has to agree, and each table row has to be found with its
// three counts.
TEST(CargasBinding, EachNamespaceHoldsItsContractsEnumerationsAndArrays)
{
    // Serves both for the expected table and for the counts collected below. In the collected rows
    // ns stays empty, because there the namespace is the key of the map.
    struct Row
    {
        QString ns;
        int contracts;
        int enumerations;
        int arrays;
    };
    // The columns add up to the totals of the first test: 234 contracts, 91 enumerations and 89
    // arrays. When a type is added, its row here and the total there have to change together.
    const Row table[] = {
        {ArraysNs, 0, 0, 3},
        {DataContract + QLatin1String("Dominio.Enumeradores"), 0, 20, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor"), 5, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.CTe"), 1, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.CTe"), 30, 0, 17},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Carga"), 33, 0, 16},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"), 1, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"), 2, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Documentos"), 2, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0, 70, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Filial"), 1, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Financeiro"), 3, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Frete"), 4, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Frota"), 8, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.ICMS"), 1, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.ISS"), 1, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Localidade"), 4, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Logistica"), 2, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.NFe"), 5, 0, 3},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Pedido"), 12, 0, 5},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Pessoas"), 6, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Produtos"), 1, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Embarcador.Usuarios"), 1, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.Enumerador"), 0, 1, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService"), 5, 0, 0},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.CTe"), 4, 0, 4},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Carga"), 40, 0, 12},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"), 3, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), 3, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), 5, 0, 3},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), 3, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.GestaoPatio"), 1, 0, 1},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Pedido"), 4, 0, 3},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Rest"), 3, 0, 2},
        {DataContract + QLatin1String("Dominio.ObjetosDeValor.WebService.Rest.Cliente"), 2, 0, 2},
        {DataContract + QLatin1String("ZIV.WebService"), 38, 0, 0},
    };
    std::map<QString, Row> found;
    for (const auto &reg : cargas().types.registrations()) {
        // operator[] creates a missing row with its counts at zero, so the first registration met
        // in a namespace needs no special case.
        Row &row = found[reg.namespaceUri];
        switch (reg.type->category) {
        case TypeCategory::Class:
            // A contract is registered twice, as type class and as element class, and the element
            // class points to its type class through typeClass. Counting only entries without that
            // pointer counts each contract once. The cast is valid because the category has just
            // been found to be Class.
            row.contracts += static_cast<const ClassInfo *>(reg.type)->typeClass ? 0 : 1;
            break;
        case TypeCategory::Enum: ++row.enumerations; break;
        case TypeCategory::Array: ++row.arrays; break;
        // The unit is expected to register no named simple types, in line with the zero in the
        // totals. One that appears is reported here, as the table has no column for it.
        case TypeCategory::Simple: ADD_FAILURE() << "no named simple type in the cargo unit"; break;
        }
    }
    // Twenty-five XML names occur in more than one namespace; Pedido in four.
    std::map<QString, std::set<QString>> namespacesOf;
    // The namespaces go into a set, so the type class and element class of one contract, which
    // share name and namespace, count as one occurrence and do not make the name look shared.
    for (const auto &reg : cargas().types.registrations())
        namespacesOf[reg.xmlName()].insert(reg.namespaceUri);
    int shared = 0;
    // The comparison yields 0 or 1, so a name adds one however many namespaces hold it: Pedido,
    // with four, adds 1 and not 4.
    for (const auto &[name, uris] : namespacesOf)
        shared += uris.size() > 1;
    EXPECT_EQ(shared, 25);
    EXPECT_EQ(namespacesOf.at(QStringLiteral("Pedido")).size(), 4u);
    EXPECT_EQ(namespacesOf.at(QStringLiteral("Motorista")).size(), 3u);
    // Guards the table itself: a row deleted by mistake is reported here as a wrong table size.
    EXPECT_EQ(std::size(table), 36u);
    // With equal sizes and distinct namespaces in the table, finding each table row below means
    // that the two sets of namespaces are the same.
    EXPECT_EQ(found.size(), std::size(table)) << "no namespace beyond the table";
    for (const Row &row : table) {
        SCOPED_TRACE(row.ns.toStdString());
        // Has to be an ASSERT: the at() calls below would throw for a namespace that was not
        // found, and the message would then not say which count was wrong.
        ASSERT_TRUE(found.count(row.ns));
        EXPECT_EQ(found.at(row.ns).contracts, row.contracts);
        EXPECT_EQ(found.at(row.ns).enumerations, row.enumerations);
        EXPECT_EQ(found.at(row.ns).arrays, row.arrays);
    }
}

// Looks types up by namespace and name together, first directly and then through a document in
// which the same element name means three different types.
TEST(CargasBinding, OneXmlNameInSeveralNamespacesResolvesByNamespace)
{
    const TypeRegistry &types = cargas().types;
    // Takes the CLR namespace without the common prefix. The result is the registered type
    // description itself, so the checks below compare addresses: a different type with equal names
    // would not pass.
    const auto find = [&](const char *clr, const char *name) {
        return types.find(DataContract + QLatin1String(clr), QLatin1String(name));
    };
    // The four orders and the three drivers, each its own type class, read before its element class.
    const std::pair<const char *, const TypeInfo *> pedidos[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", &ws::Carga::Pedido::typeInfo()},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", &ws::Carga::Resumo::Pedido::typeInfo()},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", &ws::Carregamento::EncaixeRetira::Pedido::typeInfo()},
        {"Dominio.ObjetosDeValor.WebService.Rest.Cliente", &ws::Rest::Cliente::Pedido::typeInfo()},
    };
    for (const auto &[clr, type] : pedidos)
        EXPECT_EQ(find(clr, "Pedido"), type) << clr;
    EXPECT_EQ(find("Dominio.ObjetosDeValor", "Motorista"), &dov::Motorista::typeInfo());
    EXPECT_EQ(find("Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"), &emb::Carga::Motorista::typeInfo());
    EXPECT_EQ(find("Dominio.ObjetosDeValor.WebService.Rest", "Motorista"), &ws::Rest::Motorista::typeInfo());
    // The name UnidadeMedida is an enumeration in one namespace and a contract in another. For the
    // enumeration only the category is compared, which is enough to tell it from the contract on
    // the next line.
    EXPECT_EQ(find("Dominio.Enumeradores", "UnidadeMedida")->category, TypeCategory::Enum);
    EXPECT_EQ(find("Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"), &emb::CTe::UnidadeMedida::typeInfo());
    EXPECT_EQ(find("Dominio.ObjetosDeValor.WebService.Carga", "BookingPortage"), &ws::Carga::BookingPortage::typeInfo());

    // Motoristas under three parents: each holds the drivers of its own namespace.
    const XmlDocument doc = XmlDocument::parse(fixture("motoristas.xml"));
    // The three parents are children of one root, in the service's namespace, and named after the
    // contract they hold. Each is looked up by that name and read into an object of matching type.
    const XmlElement root = doc.root();
    emb::Frota::Veiculo veiculo;
    // Fills the object passed in, using the shared registry to find the types of nested members.
    // The document has to stay alive while its elements are read.
    DocumentLiteralCodec::readContract(root.firstChild(Tempuri, QStringLiteral("Veiculo")), types, veiculo);
    emb::CTe::ModalRodoviario rodoviario;
    DocumentLiteralCodec::readContract(root.firstChild(Tempuri, QStringLiteral("ModalRodoviario")), types, rodoviario);
    ws::Rest::DocumentoTransporte documento;
    DocumentLiteralCodec::readContract(root.firstChild(Tempuri, QStringLiteral("DocumentoTransporte")), types, documento);

    ASSERT_EQ(veiculo.getMotoristas().size(), 2u);
    // Looks at the second driver, so the items must have been kept in document order. The nested
    // carrier shows that members below the item are read too.
    EXPECT_EQ(veiculo.getMotoristas()[1]->getNome(), QStringLiteral("Ana"));
    EXPECT_EQ(veiculo.getMotoristas()[1]->getTransportador()->getRazaoSocial(), QStringLiteral("Transportes Sul"));
    ASSERT_EQ(rodoviario.getMotoristas().size(), 1u);
    EXPECT_EQ(rodoviario.getMotoristas()[0]->getNome(), QStringLiteral("Bruno"));
    EXPECT_TRUE(rodoviario.getMotoristas()[0]->getExcluir());
    ASSERT_EQ(documento.getMotoristas().size(), 1u);
    // Rest's driver is checked by the address of its class description, which is unique to the
    // type. Neither its element name nor the name of the list could tell it from the other two.
    EXPECT_EQ(&documento.getMotoristas()[0]->classInfo(), &ws::Rest::Motorista::typeInfo());
}

// Members go by character code, so capitals come before small letters. CSTICMS precedes Camada
// because S (0x53) is less than a (0x61), while a sort that ignores case would put Camada first.
// WCF's data contract reader expects this order and may skip a member that comes too late.
TEST(CargasBinding, MembersTravelInWireOrderWhereSortingByHandWouldMisplaceThem)
{
    const struct
    {
        // A pointer to the static typeInfo function, called only in the loop below, so types of
        // unrelated classes fit in one table.
        const ClassInfo &(*type)();
        const char *first;
        const char *then;
    } traps[] = {
        {&emb::Pedido::Produto::typeInfo, "CSTICMS", "Camada"},
        {&emb::Pedido::Produto::typeInfo, "CodigoProduto", "CodigocEAN"},
        {&emb::Carga::Motorista::typeInfo, "Transportador", "tipoMotorista"},
        {&emb::Carga::Navio::typeInfo, "CodigoIRIN", "CodigoIntegracao"},
        {&emb::Carga::TipoContainer::typeInfo, "TEU", "Tara"},
        {&emb::Carga::Container::typeInfo, "DencidadeProduto", "Descricao"},
        {&emb::Carga::TipoCargaEmbarcador::typeInfo, "CNPJsDoTipoCargaNoEmbarcador", "ClasseONU"},
        {&emb::Carga::Averbacao::typeInfo, "CNPJResponsavel", "CNPJSeguradora"},
        {&ws::Carga::Protocolos::typeInfo, "Remetente", "protocoloIntegracaoCarga"},
    };
    for (const auto &trap : traps) {
        // The members are scanned once for both names. An index stays at -1 when its name is not
        // found.
        const ClassInfo &cls = trap.type();
        int first = -1;
        int then = -1;
        for (int i = 0; i < int(cls.members.size()); ++i) {
            // A match stores the position and any other member leaves the index as it was, so the
            // scan needs no early exit.
            first = std::strcmp(cls.members[i].name, trap.first) == 0 ? i : first;
            then = std::strcmp(cls.members[i].name, trap.then) == 0 ? i : then;
        }
        // Needed besides the next check: if the first name were missing, first + 1 would be 0, and
        // the second name standing at position 0 would then pass.
        EXPECT_GE(first, 0) << cls.xmlName << "." << trap.first;
        // Demands neighbours, not just the right order, so a member inserted between the two also
        // fails. For instance, with CSTICMS at index 5, Camada has to be at 6.
        EXPECT_EQ(then, first + 1) << cls.xmlName << ": " << trap.first << " directly before " << trap.then;
    }
    // And so on the wire.
    emb::Pedido::Produto produto;
    // The members are assigned in the opposite order to the one expected on the wire, so a writer
    // that followed the order of assignment would fail the checks below.
    produto.setCamada(XsdDecimal(2));
    produto.setCSTICMS(QStringLiteral("060"));
    produto.setCodigocEAN(QStringLiteral("789"));
    produto.setCodigoProduto(QStringLiteral("P1"));
    const QString text = zorva::soap::testing::contentOf(produto, cargas().types);
    EXPECT_LT(text.indexOf(QLatin1String("CSTICMS")), text.indexOf(QLatin1String("Camada"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QLatin1String("CodigoProduto")), text.indexOf(QLatin1String("CodigocEAN")));
}

// The names below contain misspellings and odd capitals that belong to the service's contract.
// Correcting one would make a different XML name, which the service would not recognise, so the
// test pins them as they are.
TEST(CargasBinding, WireNamesKeepTheServicesSpelling)
{
    const ClassInfo &produto = emb::Pedido::Produto::typeInfo();
    const ClassInfo &cte = ws::CTe::CTe::typeInfo();
    const ClassInfo &grupo = emb::Pessoas::GrupoPessoa::typeInfo();
    const ClassInfo &container = emb::Carga::Container::typeInfo();
    const struct
    {
        const ClassInfo &holder;
        const char *member;
    } members[] = {
        {container, "DencidadeProduto"}, {produto, "MetroCubito"},       {produto, "CodigocEAN"},
        {cte, "InticativoRetencaoIss"},  {cte, "FlagIsendoContribuicoes"}, {cte, "Containeres"},
        {cte, "DocumentosAnterior"},     {grupo, "TiposOperacaoes"},
    };
    // Members are searched by name and not by position, so this test holds when members are added
    // to a contract. Their order is the concern of the test before this one.
    for (const auto &row : members) {
        bool found = false;
        for (const MemberInfo &m : row.holder.members)
            found = found || std::strcmp(m.name, row.member) == 0;
        EXPECT_TRUE(found) << row.holder.xmlName << "." << row.member;
    }
    // Item names that cannot be worked out from the member's name: TiposOperacaoes holds
    // TipoOperacao items, and NFSe holds items named Documento. The registry therefore has to
    // store them per class and member.
    const struct
    {
        const ClassInfo &holder;
        const char *member;
        const char *item;
    } items[] = {
        {grupo, "TiposOperacaoes", "TipoOperacao"},
        {dov::Cliente::typeInfo(), "Cidades", "anyType"},
        {ws::Carga::CargaIntegracao::typeInfo(), "DiasRestricaoEntrega", "DiaSemana"},
        {ws::Carga::Resumo::Pedido::typeInfo(), "NFSe", "Documento"},
        {emb::Carga::Motorista::typeInfo(), "ListaDadosBancarios", "DadosBancarios"},
    };
    // The lookup takes the holder as well as the member, since the same member name in another
    // class may have other items.
    for (const auto &row : items)
        EXPECT_EQ(cargas().types.itemName(row.holder, QLatin1String(row.member)), QLatin1String(row.item))
            << row.holder.xmlName << "." << row.member;

    // Operations and parameters.
    std::map<QString, std::vector<QString>> operations;
    // An operation enters the map only when a parameter is pushed, so one without parameters would
    // seem to be missing here. The names looked up below all have parameters; keep to such
    // operations when adding one.
    for (const OperationInfo &op : ICargas::interfaceInfo().operations)
        for (const ParamInfo &p : op.params)
            operations[QLatin1String(op.name)].push_back(QLatin1String(p.name));
    for (const char *name : {"AtualizarPLPeObejtoPostalCorreios", "InformarSinitroAvariaCarga", "BuscaTiposDeOperacao",
                             "BuscarModelosVeiculares"})
        EXPECT_TRUE(operations.count(QLatin1String(name))) << name;
    // The index counts from zero, so this is the fifth parameter, after protocoloIntegracaoCarga,
    // codigoBooking, numeroBooking and codigoOrdemServico. The misspelt name stands beside a
    // correctly spelt one, and both have to stay.
    EXPECT_EQ(operations.at(QStringLiteral("AverbarCarga"))[4], QStringLiteral("numeroOrgemServico"));
    EXPECT_EQ(operations.at(QStringLiteral("AverbarCarga"))[3], QStringLiteral("codigoOrdemServico"));

    // Enumeration values, letter for letter.
    const struct
    {
        const EnumInfo &(*info)();
        int ordinal;
        // UTF-8 bytes. The literals with a c-cedilla are split after its two bytes because a hex
        // escape takes in as many hex digits as follow: without the split, the letter a after it
        // would be read as part of the escape.
        const char *wire;
    } values[] = {
        {&emb::Enumeradores::meta::TipoContaBanco, 2, "Poupan\xC3\xA7" "a"},
        {&emb::Enumeradores::meta::ParametroRateioFormula, 0, "todos"},
        {&emb::Enumeradores::meta::TipoComponenteFrete, 0, "TODOS"},
        {&emb::Enumeradores::meta::TipoPropostaMultimodal, 6, "TAkePayCabotagem"},
        {&emb::Enumeradores::meta::TipoCobrancaMultimodal, 5, "CTEAquaviario"},
        {&emb::Enumeradores::meta::SituacaoDigitalizacaoCanhoto, 2, "AgAprovocao"},
        {&emb::Enumeradores::meta::SituacaoFilial, 0, "SemSitaucao"},
        {&emb::Enumeradores::meta::SituacaoFilial, 1, "RecibidoDeMRDR"},
        {&enumeradores::meta::TipoSeguro, 4, "Emitente_CTE"},
        {&enumeradores::meta::UnidadeMedida, 6, "M3_ST"},
    };
    for (const auto &v : values) {
        const EnumInfo &info = v.info();
        // Stops before the next line would read past the end of the names.
        ASSERT_LT(v.ordinal, int(info.names.size())) << info.xmlName;
        EXPECT_STREQ(info.names[v.ordinal], v.wire) << info.xmlName;
    }
    const EnumInfo &embarcacao = emb::Enumeradores::meta::TipoEmbarcacao();
    // Searched through the list, so this value is pinned by its spelling alone and may stand at
    // any ordinal.
    EXPECT_NE(std::find_if(embarcacao.names.begin(), embarcacao.names.end(),
                           [](const char *n) { return std::strcmp(n, "Lan\xC3\xA7" "amentoDeLinhas") == 0; }),
              embarcacao.names.end());
}

// Covers three states of a member: never assigned and so left out, assigned empty and so written
// as an empty element, and nil, which must not appear for an assigned one.
TEST(CargasBinding, AnEmptyArrayThatWasSetIsWrittenAsAnEmptyElement)
{
    emb::Carga::TipoOperacao tipo;
    // Nothing has been assigned yet, so the member must not appear at all. This first check shows
    // that the element found later comes from the assignment.
    EXPECT_FALSE(zorva::soap::testing::contentOf(tipo, cargas().types).contains(QLatin1String("CNPJsDaOperacao")));
    // Assigning an empty array still counts as assigning. If the writer judged by the number of
    // items, this call would have no effect on the wire.
    tipo.setCNPJsDaOperacao({});
    // The same rule for text: a null QString that was assigned is written as an empty element, and
    // not left out or sent as nil.
    tipo.setDescricao(QString());
    const QString text = zorva::soap::testing::contentOf(tipo, cargas().types);
    EXPECT_TRUE(text.contains(QLatin1String("CNPJsDaOperacao"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("nil"))) << "set, so empty, not nil: " << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Descricao"))) << text.toStdString();
}

// Compares whole request bodies in normalised form with literals. The literals use the prefixes a
// and xsi without declaring them, so soapBody has to supply those two; other prefixes are declared
// in the literal that needs them.
TEST(CargasBinding, GoldenRequests)
{
    // An operation without parameters sends an empty operation element.
    EXPECT_EQ(requestOf(QStringLiteral("BuscarCargasPorTransportador"),
                        [](const ICargas &c) -> Answer { return c.BuscarCargasPorTransportador(); }),
              soapBody(QStringLiteral("<BuscarCargasPorTransportador xmlns=\"http://tempuri.org/\"/>")));

    // An int, then a string, in the order the operation declares them.
    EXPECT_EQ(requestOf(QStringLiteral("AlterarQuantidadeContainerBooking"),
                        [](const ICargas &c) -> Answer {
                            // The two values differ in type and content, so swapping the
                            // parameters would show in the expected text.
                            return c.AlterarQuantidadeContainerBooking(3, QStringLiteral("BK-77"));
                        }),
              soapBody(QStringLiteral("<AlterarQuantidadeContainerBooking xmlns=\"http://tempuri.org/\">"
                                      "<novaQuantidade>3</novaQuantidade><numeroBooking>BK-77</numeroBooking>"
                                      "</AlterarQuantidadeContainerBooking>")));

    // Protocol numbers: items named int in the arrays namespace.
    EXPECT_EQ(requestOf(QStringLiteral("AgruparCargas"),
                        [](const ICargas &c) -> Answer { return c.AgruparCargas({11, 12}); }),
              soapBody(QStringLiteral("<AgruparCargas xmlns=\"http://tempuri.org/\"><ProtocoloCargas>"
                                      "<a:int>11</a:int><a:int>12</a:int></ProtocoloCargas></AgruparCargas>")));

    // The endorsement: booking and service order in their order, the enumeration by name, a plain decimal.
    EXPECT_EQ(requestOf(QStringLiteral("AverbarCarga"),
                        [](const ICargas &c) -> Answer {
                            // The numbers 5, 6 and 7 are all different, so exchanged ints would be
                            // noticed. The decimal is built from text, which is why 1234.50 keeps
                            // its last zero.
                            return c.AverbarCarga(5, 6, QStringLiteral("BK"), 7, QStringLiteral("OS-9"),
                                                  enumeradores::FormaAverbacaoCTE::Provisoria,
                                                  XsdDecimal(QStringLiteral("1234.50")));
                        }),
              soapBody(QStringLiteral("<AverbarCarga xmlns=\"http://tempuri.org/\">"
                                      "<protocoloIntegracaoCarga>5</protocoloIntegracaoCarga><codigoBooking>6</codigoBooking>"
                                      "<numeroBooking>BK</numeroBooking><codigoOrdemServico>7</codigoOrdemServico>"
                                      "<numeroOrgemServico>OS-9</numeroOrgemServico><forma>Provisoria</forma>"
                                      "<novoValorMercadoria>1234.50</novoValorMercadoria></AverbarCarga>")));

    // The temperature range: nillable decimals without a value travel as nil.
    EXPECT_EQ(requestOf(QStringLiteral("AtualizarFaixaTemperatura"),
                        [](const ICargas &c) -> Answer {
                            // No value is given for the lower bound, and its element is still
                            // expected, marked nil. This works because the parameter is registered
                            // as nillable; CriarFaixaTemperatura leaves such a decimal out
                            // instead.
                            return c.AtualizarFaixaTemperatura(QStringLiteral("F1"), QStringLiteral("Congelado"),
                                                               std::nullopt, XsdDecimal(QStringLiteral("-12.5")));
                        }),
              soapBody(QStringLiteral("<AtualizarFaixaTemperatura xmlns=\"http://tempuri.org/\">"
                                      "<codigoIntegracao>F1</codigoIntegracao><descricao>Congelado</descricao>"
                                      "<faixaInicial xsi:nil=\"true\"/><faixaFinal>-12.5</faixaFinal>"
                                      "</AtualizarFaixaTemperatura>")));

    // A nillable Boolean assigned false is sent.
    EXPECT_EQ(requestOf(QStringLiteral("BuscarCargasPorTransportadorV2"),
                        [](const ICargas &c) -> Answer { return c.BuscarCargasPorTransportadorV2(false); }),
              soapBody(QStringLiteral("<BuscarCargasPorTransportadorV2 xmlns=\"http://tempuri.org/\">"
                                      "<naoRetornarCargasComplementares>false</naoRetornarCargasComplementares>"
                                      "</BuscarCargasPorTransportadorV2>")));

    // Contracts nested across namespaces: each member in its contract's namespace.
    EXPECT_EQ(requestOf(QStringLiteral("AtualizarValorFrete"),
                        [](const ICargas &c) -> Answer {
                            ws::Carga::Protocolos protocolo;
                            auto remetente = std::make_unique<emb::Pessoas::Pessoa>();
                            // The ampersand is given bare and has to be escaped by the writer. The
                            // expected text holds the escaped form, and the accented letter has to
                            // survive the encoding as well.
                            remetente->setRazaoSocial(QStringLiteral("Frigorífico & Cia"));
                            // The contract takes ownership of the nested one, so remetente is
                            // empty afterwards and must not be used.
                            protocolo.setRemetente(std::move(remetente));
                            // Only two members of this contract are assigned, and only those two
                            // appear in the expected request: members left unset are not written.
                            protocolo.setprotocoloIntegracaoCarga(10);
                            emb::Frete::FreteValor frete;
                            auto icms = std::make_unique<emb::ICMS::ICMS>();
                            // The trailing zeros belong to the expected text. Going through a
                            // binary number would turn 12.00 into 12.
                            icms->setAliquota(XsdDecimal(QStringLiteral("12.00")));
                            frete.setICMS(std::move(icms));
                            frete.setValorTotalAReceber(XsdDecimal(QStringLiteral("100.10")));
                            // Both contracts are locals passed by address. The call completes
                            // before the lambda returns, so they outlive it together with the
                            // nested contracts they own.
                            return c.AtualizarValorFrete(&protocolo, &frete);
                        }),
              soapBody(QStringLiteral(
                  "<AtualizarValorFrete xmlns=\"http://tempuri.org/\" "
                  "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
                  "xmlns:p=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas\" "
                  "xmlns:f=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete\" "
                  "xmlns:i=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS\">"
                  "<protocolo><c:Remetente><p:RazaoSocial>Frigorífico &amp; Cia</p:RazaoSocial></c:Remetente>"
                  "<c:protocoloIntegracaoCarga>10</c:protocoloIntegracaoCarga></protocolo>"
                  "<valorFrete><f:ICMS><i:Aliquota>12.00</i:Aliquota></f:ICMS>"
                  "<f:ValorTotalAReceber>100.10</f:ValorTotalAReceber></valorFrete></AtualizarValorFrete>")));

    // An array of contracts: items named after the item type, in its namespace.
    EXPECT_EQ(requestOf(QStringLiteral("VincularCargas"),
                        [](const ICargas &c) -> Answer {
                            Array<ws::Carga::Protocolos> protocolos;
                            // Numbers the two contracts 1 and 2, so the expected text also fixes
                            // the order of the items.
                            for (int n : {1, 2}) {
                                auto p = std::make_unique<ws::Carga::Protocolos>();
                                p->setprotocoloIntegracaoCarga(n);
                                // The array takes over the contract, and p is empty afterwards.
                                // The contracts live as long as the array, which outlasts the call
                                // below.
                                protocolos.append(std::move(p));
                            }
                            return c.VincularCargas(protocolos);
                        }),
              soapBody(QStringLiteral(
                  "<VincularCargas xmlns=\"http://tempuri.org/\" "
                  "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">"
                  "<protocolos><c:Protocolos><c:protocoloIntegracaoCarga>1</c:protocoloIntegracaoCarga></c:Protocolos>"
                  "<c:Protocolos><c:protocoloIntegracaoCarga>2</c:protocoloIntegracaoCarga></c:Protocolos>"
                  "</protocolos></VincularCargas>")));
}

// Feeds stored answers through the typed proxy and checks the object that comes out. Every block
// has its own exchange, and the pointers in it refer to objects owned by that exchange, so e has
// to stay in scope while they are used.
TEST(CargasBinding, AnswersAreReadIntoTheirEnvelopes)
{
    {
        const auto e = exchange(fixture("ConsultarCargaAtivaPorNumero.xml"), [](const ICargas &c) -> Answer {
            // The answer is fixed by the fixture, so the argument only has to be of the right
            // type: it does not choose what comes back.
            return c.ConsultarCargaAtivaPorNumero(QStringLiteral("C-1"));
        });
        // The cast checks that the envelope has exactly the type expected for this operation or
        // one derived from it; otherwise the pointer is null and the next line ends the test.
        const auto *r = dynamic_cast<const ziv::RetornoOfProtocolosVQbIXuKl *>(e.result.get());
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->getStatus());
        ASSERT_TRUE(r->getObjeto());
        EXPECT_EQ(r->getObjeto()->getprotocoloIntegracaoCarga(), 4711);
        // The value of an int member cannot show whether it was sent, since zero is a legal value.
        // The Specified flag tells the difference.
        EXPECT_FALSE(r->getObjeto()->isprotocoloIntegracaoPedidoSpecified());
        const auto *remetente = r->getObjeto()->getRemetente();
        ASSERT_TRUE(remetente);
        EXPECT_EQ(remetente->getRazaoSocial(), QStringLiteral("Laticínios São João"));
        // Checks the outer pointer before following it to the inner one, so a missing address ends
        // the test instead of being dereferenced.
        ASSERT_TRUE(remetente->getEndereco() && remetente->getEndereco()->getCidade());
        EXPECT_EQ(remetente->getEndereco()->getCidade()->getDescricao(), QStringLiteral("Chapecó"));
        EXPECT_TRUE(remetente->getTipoPessoa() == enumeradores::TipoPessoa::Juridica);
    }
    {
        const auto e = exchange(fixture("BuscaTiposDeOperacao.xml"), [](const ICargas &c) -> Answer {
            return c.BuscaTiposDeOperacao(0, 50);
        });
        const auto *r = dynamic_cast<const ziv::RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU *>(e.result.get());
        ASSERT_TRUE(r && r->getObjeto());
        const auto &itens = r->getObjeto()->getItens();
        ASSERT_EQ(itens.size(), 2u);
        // The parentheses around the vector are needed: the preprocessor does not treat braces as
        // grouping, so the comma in the list would otherwise split the macro's arguments.
        EXPECT_EQ(itens[0]->getCNPJsDaOperacao(), (std::vector<QString>{QStringLiteral("11222333000181"),
                                                                       QStringLiteral("44555666000199")}));
        // The answer carries the value's name, and it has to map to the typed constant. The
        // spelling of CTEAquaviario is pinned in the test of wire names.
        EXPECT_TRUE(itens[0]->getTipoCobrancaMultimodal() == emb::Enumeradores::TipoCobrancaMultimodal::CTEAquaviario);
        EXPECT_FALSE(itens[1]->getAtualizar());
        // Together with the line above, this tells a false that was sent from a member that was
        // absent, which would read as false too.
        EXPECT_TRUE(itens[1]->isAtualizarSpecified());
        EXPECT_EQ(r->getObjeto()->getNumeroTotalDeRegistro(), 2);
    }
    {
        const auto e = exchange(fixture("BuscarModelosVeiculares.xml"), [](const ICargas &c) -> Answer {
            return c.BuscarModelosVeiculares(0, 10);
        });
        const auto *r = dynamic_cast<const ziv::RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU *>(e.result.get());
        // The conditions are evaluated from left to right, so the item count is only asked for
        // once both pointers are known to be set, and the index 0 below is within range.
        ASSERT_TRUE(r && r->getObjeto() && r->getObjeto()->getItens().size() == 1);
        const auto *modelo = r->getObjeto()->getItens()[0];
        // Compared as text, so the scale the service sent is checked along with the value.
        EXPECT_EQ(modelo->getQuantidadeExtraExcedenteTolerado()->text(), QStringLiteral("0.125"));
        ASSERT_EQ(modelo->getDivisaoCapacidade().size(), 1u);
        const auto *unidade = modelo->getDivisaoCapacidade()[0]->getUnidadeDeMedida();
        ASSERT_TRUE(unidade);
        // The third level below the envelope's object: model, capacity division, unit. M3_ST is
        // the value with an underscore whose spelling the wire name test pins.
        EXPECT_TRUE(unidade->getUnidadeMedida() == enumeradores::UnidadeMedida::M3_ST);
    }
    {
        const auto e = exchange(fixture("BuscarListaReciboValePedagio.xml"), [](const ICargas &c) -> Answer {
            return c.BuscarListaReciboValePedagio(12);
        });
        const auto *r = dynamic_cast<const ziv::RetornoOfArrayOfstringuHEDJ7Dj *>(e.result.get());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getObjeto(), (std::vector<QString>{QStringLiteral("REC-1"), QStringLiteral("REC-2")}));
        // A refusal by the service arrives as a normal envelope with a false status, a code and a
        // message, and the object beside it is still read. Only a SOAP Fault is thrown as an
        // exception.
        EXPECT_FALSE(r->getStatus());
        EXPECT_EQ(r->getCodigoMensagem(), 300);
        EXPECT_EQ(r->getMensagem(), QStringLiteral("Recibo não emitido para a praça 3"));
    }
    {
        const auto e = exchange(fixture("BuscarCargasComCanhotosDigitalizados.xml"), [](const ICargas &c) -> Answer {
            return c.BuscarCargasComCanhotosDigitalizados(0, 3);
        });
        const auto *r = dynamic_cast<const ziv::RetornoOfPaginacaoOfint51p1vPsU *>(e.result.get());
        ASSERT_TRUE(r && r->getObjeto());
        EXPECT_EQ(r->getObjeto()->getItens(), (std::vector<qint32>{7, 8, 9}));
        // The total is that of the whole result and not of the page, so 42 stands beside just
        // three items.
        EXPECT_EQ(r->getObjeto()->getNumeroTotalDeRegistro(), 42);
    }
}

// Runs the table of lambdas against the interface. The table has to keep the slot order of
// ICargas, so a new operation needs its lambda at the matching place, and the expected number of
// operations in the first test has to grow with it.
TEST(CargasBinding, EveryOperationIsCalledThroughTheTypedProxy)
{
    zorva::soap::testing::callEveryOperation<ICargas>(cargas().interfaces, cargas().types, everyOperation, "ICargas");
}
