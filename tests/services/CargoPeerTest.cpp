// Cargo-only contracts against a WCF service of the remote service's family
// (Mono) that declares them from the service's tables: what the binding writes
// must read there member for member.
#include "CargoNamespaces.h"
#include "ContractFiller.h"
#include "WcfPeer.h"

#include <services/Contracts.h>
#include <services/ICargas.h>
#include <services/Units.h>

#include <soap/CurlTransport.h>
#include <soap/DeploymentSettings.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace cargo_ns;

namespace {

// Fixture for the cargo interface. A test builds a contract on the stack, hands a lambda to one of
// the call overloads and compares the text that comes back with the expected one. That text is the
// answer's message, in which the peer renders what it read, so a member that is lost, renamed or
// put out of place on the wire shows up as a plain difference between two strings. The registries
// decide the names and namespaces used, which is why one overload takes them as arguments.
class CargasPeerTest : public WcfPeerTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base has to be called by hand, and
        // first: the registration below needs the fixture's registries ready.
        WcfPeerTest::SetUp();
        // Fills both registries with the cargo contracts and the ICargas interface. It must run
        // before a test uses the short call overload or builds an Invoker, as both work from these
        // two registries.
        zorva::services::registerWSCargas(types, interfaces);
    }

    // Calls an operation of the cargo interface and returns what the peer read.
    template<class F>
    QString call(F &&operation)
    {
        // The argument count picks the three-argument overload, so this does not call itself.
        return call(operation, types, interfaces);
    }
    // The registries are parameters so that one operation can be sent under two sets of
    // namespaces; the transport document test does so with registries of its own.
    template<class F>
    QString call(F &&operation, const TypeRegistry &withTypes, const InvokableRegistry &withInterfaces)
    {
        // The operation gets the ICargas proxy and returns the answer object; the string names the
        // service to reach at the peer.
        const auto answer = through<zorva::services::Service::ICargas>(QStringLiteral("ICargas"), operation, withTypes,
                                                                        withInterfaces);
        // A missing answer becomes a text of its own instead of a null dereference, so the
        // caller's string comparison fails and shows why.
        return answer ? answer->getMensagem() : QStringLiteral("no answer");
    }
};

// The timestamps given here are plain ASCII and carry no zone. The expected texts repeat them
// without an offset, so a conversion to UTC or local time on the way would fail the test.
XsdDateTime at(const char *text)
{
    return XsdDateTime::parse(QString::fromLatin1(text));
}

} // namespace

// Values differ from member to member wherever possible, so that two swapped members cannot cancel
// out: the seventeen dates run from 1 to 17 December, and the numbers, some inside texts such as
// BL5 and S11, run from 1 to 11. When adding a member, carry on with the next free value.
TEST_F(CargasPeerTest, AFullBookingIsReadInSchemaOrderWithItsMisspeltNames)
{
    ws::Carga::Booking booking;
    booking.setProtocolReferenceIntegration(QStringLiteral("PRI-1"));
    booking.setClientReference(QStringLiteral("CLI-2"));
    booking.setReference(QStringLiteral("REF-3"));
    booking.setModeOfTransport(1);
    booking.setTypeOfTransport(2);

    // Parts are built from the inside out. Each one is filled through its local unique_ptr and
    // then moved into its parent, after which the local pointer is empty, so all its setters must
    // come before the move.
    auto status = std::make_unique<ws::Carga::BookingStatus>();
    status->setShipmentStatus(3);
    auto maritme = std::make_unique<ws::Carga::BookingStatusMaritme>();
    maritme->setStatusCode(QStringLiteral("SAI"));
    maritme->setStatusDateTime(at("2026-12-01T08:00:00"));
    maritme->setUTCTimeDifference(QStringLiteral("-03:00"));
    maritme->setStatusLocation(QStringLiteral("Santos"));
    maritme->setStatusRemarks(QStringLiteral("ok"));
    status->setStatusMaritme(std::move(maritme));
    auto air = std::make_unique<ws::Carga::BookingStatusAir>();
    air->setStatusCode(QStringLiteral("AR"));
    air->setStatusDateTime(at("2026-12-02T09:00:00"));
    air->setUTCTimeDifference(QStringLiteral("+01:00"));
    air->setStatusLocation(QStringLiteral("Lisboa"));
    status->setStatusAir(std::move(air));
    booking.setStatus(std::move(status));

    auto portage = std::make_unique<ws::Carga::BookingPortage>();
    auto freight = std::make_unique<ws::Carga::BookingPortageFreight>();
    freight->setBookingDate(at("2026-12-03T10:00:00"));
    freight->setBookingNumber(4);
    freight->setDespachante(QStringLiteral("Desp"));
    freight->setPortOfLoading(QStringLiteral("BRSSZ"));
    freight->setPortOfLoadingETS(at("2026-12-04T10:00:00"));
    freight->setPortOfDischargeETA(at("2026-12-05T10:00:00"));
    freight->setRevisionOfDeparture(at("2026-12-06T10:00:00"));
    freight->setDeparture(at("2026-12-07T10:00:00"));
    freight->setRevisionArrival(at("2026-12-08T10:00:00"));
    freight->setFinalArrival(at("2026-12-09T10:00:00"));
    freight->setGateOutDestination(at("2026-12-10T10:00:00"));
    freight->setShippingLineSCACCode(QStringLiteral("SCAC"));
    freight->setOceanBLNo(QStringLiteral("BL5"));
    // The freight's VoyageNo is text, while the routing part below has a member of the same name
    // that takes a number.
    freight->setVoyageNo(QStringLiteral("V6"));
    freight->setVesselName(QStringLiteral("Navio"));
    freight->setShipmentMovement(7);
    freight->setCargoDeadline(at("2026-12-11T10:00:00"));
    freight->setDraftDeadline(at("2026-12-12T10:00:00"));
    portage->setFreight(std::move(freight));
    auto routing = std::make_unique<ws::Carga::BookingPortageRoutingInformation>();
    routing->setRoutingCode(8);
    routing->setVoyageNo(9);
    routing->setVesselName(QStringLiteral("Navio"));
    // The misspelt names here and in PortOfDischargLocation are the element names the peer
    // expects. Correcting them in the binding would send elements it does not know.
    routing->setPortOfoadingLocation(QStringLiteral("Santos"));
    // In this part PortOfLoading holds a date and the place stands in the member before it; in the
    // freight part the same name holds a port code.
    routing->setPortOfLoading(at("2026-12-13T10:00:00"));
    routing->setPortOfDischargLocation(QStringLiteral("Roterdam"));
    routing->setPortOfDischarge(at("2026-12-14T10:00:00"));
    portage->setRoutingInformation(std::move(routing));
    auto cargo = std::make_unique<ws::Carga::BookingPortageCargoDetails>();
    cargo->setTotalNumberOfPackages(10);
    portage->setCargoDetails(std::move(cargo));
    booking.setPortage(std::move(portage));

    auto container = std::make_unique<ws::Carga::BookingContainer>();
    auto details = std::make_unique<ws::Carga::BookingContainerDetails>();
    details->setEmptyGate(at("2026-12-15T10:00:00"));
    details->setTerminalName(QStringLiteral("T1"));
    details->setContainerAtCY(at("2026-12-16T10:00:00"));
    details->setContainerNumber(QStringLiteral("MSCU1234567"));
    details->setSealNumber(QStringLiteral("S11"));
    details->setEmptyGateInDestination(at("2026-12-17T10:00:00"));
    container->setContainerDetails(std::move(details));
    booking.setContainer(std::move(container));

    // The booking stays owned by the test and is passed by address; capturing it by reference is
    // fine because the call finishes within this statement. In the expected text braces enclose a
    // contract and semicolons part its members, which stand in schema order.
    EXPECT_EQ(call([&](const auto &cargas) { return cargas.RecebimentoBooking(&booking); }).toStdString(),
              "{ProtocolReferenceIntegration=PRI-1;ClientReference=CLI-2;Reference=REF-3;ModeOfTransport=1;TypeOfTransport=2;"
              "Status={ShipmentStatus=3;"
              "StatusMaritme={StatusCode=SAI;StatusDateTime=2026-12-01T08:00:00;UTCTimeDifference=-03:00;"
              "StatusLocation=Santos;StatusRemarks=ok};"
              "StatusAir={StatusCode=AR;StatusDateTime=2026-12-02T09:00:00;UTCTimeDifference=+01:00;StatusLocation=Lisboa}};"
              "Portage={Freight={BookingDate=2026-12-03T10:00:00;BookingNumber=4;Despachante=Desp;PortOfLoading=BRSSZ;"
              "PortOfLoadingETS=2026-12-04T10:00:00;PortOfDischargeETA=2026-12-05T10:00:00;"
              "RevisionOfDeparture=2026-12-06T10:00:00;Departure=2026-12-07T10:00:00;RevisionArrival=2026-12-08T10:00:00;"
              "FinalArrival=2026-12-09T10:00:00;GateOutDestination=2026-12-10T10:00:00;ShippingLineSCACCode=SCAC;"
              "OceanBLNo=BL5;VoyageNo=V6;VesselName=Navio;ShipmentMovement=7;CargoDeadline=2026-12-11T10:00:00;"
              "DraftDeadline=2026-12-12T10:00:00};"
              "RoutingInformation={RoutingCode=8;VoyageNo=9;VesselName=Navio;PortOfoadingLocation=Santos;"
              "PortOfLoading=2026-12-13T10:00:00;PortOfDischargLocation=Roterdam;PortOfDischarge=2026-12-14T10:00:00};"
              "CargoDetails={TotalNumberOfPackages=10}};"
              "Container={ContainerDetails={EmptyGate=2026-12-15T10:00:00;TerminalName=T1;ContainerAtCY=2026-12-16T10:00:00;"
              "ContainerNumber=MSCU1234567;SealNumber=S11;EmptyGateInDestination=2026-12-17T10:00:00}}}");
}

// An unset string arrives as empty text, an unset number as 0 and an unset part as null. Empty
// text is what shows that a required string was sent: an optional one that is left out reads as
// null, as Polilinha does in the next test.
TEST_F(CargasPeerTest, AnEmptyBookingSendsEveryRequiredMemberAndNilForItsParts)
{
    ws::Carga::Booking booking;
    EXPECT_EQ(call([&](const auto &cargas) { return cargas.RecebimentoBooking(&booking); }).toStdString(),
              "{ProtocolReferenceIntegration=;ClientReference=;Reference=;ModeOfTransport=0;TypeOfTransport=0;"
              "Status=null;Portage=null;Container=null}");
}

TEST_F(CargasPeerTest, OptionalMembersTravelOnlyWhenAssigned)
{
    // Only one member is assigned before the first call. The peer shows the absent text and
    // enumeration as null, but the absent TempoViagemMinutos as 0, the default of its number type.
    ws::Carga::CargaRotaFrete rota;
    rota.setProtocoloCarga(5);
    EXPECT_EQ(call([&](const auto &cargas) { return cargas.InformarRotaCarga(&rota); }).toStdString(),
              "{Polilinha=null;ProtocoloCarga=5;TempoViagemMinutos=0;TipoUltimoPontoRoteirizacao=null}");
    // The same object is filled further and sent again, so ProtocoloCarga keeps its 5. The text is
    // full of punctuation, such as the tilde and the bar, and has to arrive unchanged.
    rota.setPolilinha(QStringLiteral("_p~iF~ps|U_ulLnnqC"));
    rota.setTempoViagemMinutos(95);
    rota.setTipoUltimoPontoRoteirizacao(emb::Enumeradores::TipoUltimoPontoRoteirizacao::AteOrigem);
    EXPECT_EQ(call([&](const auto &cargas) { return cargas.InformarRotaCarga(&rota); }).toStdString(),
              "{Polilinha=_p~iF~ps|U_ulLnnqC;ProtocoloCarga=5;TempoViagemMinutos=95;TipoUltimoPontoRoteirizacao=AteOrigem}");

    ws::Carga::AjusteDatasPedido ajuste;
    ajuste.setDataPrevisaoEntrega(QStringLiteral("20/12/2026"));
    // Assignment decides whether a member travels, not its content: even a null QString, once set,
    // arrives as empty text and not as null.
    ajuste.setDataValidade(QString());
    ajuste.setProtocoloPedido(42);
    EXPECT_EQ(call([&](const auto &cargas) { return cargas.AjustarDatasPedido(&ajuste); }).toStdString(), "{DataPrevisaoEntrega=20/12/2026;DataValidade=;ProtocoloPedido=42}");
}

// The service orders the members of the load integration record itself, by
// ordinal comparison of their names: every one of its 195 members of simple,
// enumeration and simple-array types must arrive where it expects it.
TEST_F(CargasPeerTest, EveryValueMemberOfTheLoadIntegrationRecordArrives)
{
    ws::Carga::CargaIntegracao carga;
    // The filler must run before the setters below, because it writes the same members and would
    // replace the known values that the expected text names.
    fillContract(carga, 3);  // every member; contract members stay empty
    // This is 2 to the power of 33, which does not fit in 32 bits. Cut down to its low 32 bits it
    // would arrive as 0, so the check proves that the full width travels.
    carga.setProtocoloCotacao(Q_INT64_C(8589934592));
    // Enumeration values travel by name, and the misspelling belongs to the name: the peer must
    // give back exactly this text.
    carga.setSituacaoCarga(emb::Enumeradores::SituacaoCarga::PendeciaDocumentos);
    // Two different items show both that the list arrives whole and that its order is kept.
    carga.setDiasRestricaoEntrega({emb::Enumeradores::DiaSemana::Sabado, emb::Enumeradores::DiaSemana::Domingo});
    carga.setCubagemTotal(XsdDecimal(QStringLiteral("12.5")));
    CurlTransport transport(settings);
    Invoker invoker(transport, address(QStringLiteral("ICargas")), interfaces, types);
    const auto answer = zorva::services::Service::ICargas(invoker).AdicionarCarga(&carga);
    // The invoker is used directly here, without the fixture's call, so the answer has to be
    // checked before it is dereferenced.
    ASSERT_TRUE(answer);
    // The peer compares the members it received with those it declares and lists the names it
    // lacks. Nothing between "missing:" and the next semicolon means that none is absent.
    EXPECT_EQ(answer->getMensagem().toStdString(),
              "read 195 of 195; missing: ; ProtocoloCotacao=8589934592; SituacaoCarga=PendeciaDocumentos; "
              "DiasRestricaoEntrega=Sabado,Domingo; CubagemTotal=12.5");
}

// The customer REST namespace as the deployment sets it, a customer party of
// 46 members ordered by the service itself, and a vehicle holding its trailer.
TEST_F(CargasPeerTest, ATransportDocumentTravelsInTheDeploymentsCustomerNamespace)
{
    const QString key = QStringLiteral("WSCargas.CustomerNamespace");
    // The base namespace is read from the type's own descriptor and only extended by a suffix, so
    // the test follows if the descriptor changes.
    const QString rest = QString::fromUtf8(ws::Rest::DocumentoTransporte::typeInfo().namespaceUri);
    // Registries separate from the fixture's, which keep the default namespace; the last call of
    // this test needs both mappings side by side.
    TypeRegistry customerTypes;
    InvokableRegistry customerInterfaces;
    // The setting takes effect while the types are registered, so it must be in place before
    // registerWSCargas runs. It can be cleared before the first call, since the filled registries
    // keep the namespace.
    DeploymentSettings::instance().set(key, rest + QStringLiteral(".Exemplo"));
    zorva::services::registerWSCargas(customerTypes, customerInterfaces);
    // The settings are one shared instance for the process. Left in place, the value would also
    // reach the registrations made by later tests.
    DeploymentSettings::instance().clear(key);

    namespace cliente = ws::Rest::Cliente;
    ws::Rest::DocumentoTransporte documento;
    documento.setNumeroCarga(QStringLiteral("C-7"));
    documento.setLacres({QStringLiteral("L1"), QStringLiteral("L2")});
    auto motorista = std::make_unique<ws::Rest::Motorista>();
    motorista->setCPF(QStringLiteral("123"));
    motorista->setNome(QStringLiteral("Ana"));
    // Appending moves the driver into the document's list, which owns it from then on. Pedido,
    // Stage and Reboques are filled in the same way, the innermost first.
    documento.mutableMotoristas().append(std::move(motorista));
    auto veiculo = std::make_unique<ws::Rest::Veiculo>();
    veiculo->setPlaca(QStringLiteral("ABC1D23"));
    // A trailer is of the same type as the vehicle that holds it. It gets no trailers of its own,
    // so its Reboques reads as null and the nesting ends there.
    auto reboque = std::make_unique<ws::Rest::Veiculo>();
    reboque->setPlaca(QStringLiteral("XYZ9K87"));
    veiculo->mutableReboques().append(std::move(reboque));
    documento.setVeiculo(std::move(veiculo));
    auto stage = std::make_unique<cliente::Stage>();
    stage->setDistancia(XsdDecimal(QStringLiteral("10.5")));
    auto expedidor = std::make_unique<dov::Cliente>();
    fillContract(*expedidor, 5, 1);  // every member, two sub-areas
    stage->setExpedidor(std::move(expedidor));
    stage->setNumeroStage(QStringLiteral("S1"));
    stage->setOrdemEntrega(2);
    stage->setTipoPercurso(emb::Enumeradores::Vazio::Volta);
    auto pedido = std::make_unique<cliente::Pedido>();
    pedido->setProtocoloPedido(QStringLiteral("P1"));
    pedido->mutableStage().append(std::move(stage));
    documento.mutablePedido().append(std::move(pedido));

    // One lambda serves both calls: the document is the same and only the registries differ, so a
    // difference between the answers comes from the namespace alone.
    const auto read = [&](const auto &cargas) { return cargas.SalvarDocumentoTransporte(&documento); };
    // The answer has two parts. The stage shows Expedidor as null although it was set; that the
    // party arrived is shown by the count after the document, 46 of 46 members.
    EXPECT_EQ(call(read, customerTypes, customerInterfaces).toStdString(),
              "{DataCriacaoCarga=null;DocumentoGlobalizado=null;Lacres=[L1,L2];Motoristas=[{CPF=123;Nome=Ana}];"
              "NumeroCarga=C-7;Pedido=[{ProtocoloPedido=P1;Stage=[{Agrupamento=null;Distancia=10.5;Expedidor=null;"
              "NaoPossuiValePedagio=null;NumeroStage=S1;NumeroVeiculo=null;OrdemEntrega=2;Recebedor=null;"
              "RelevanciaCusto=null;TipoPercurso=Volta}]}];Veiculo={Placa=ABC1D23;Reboques=[{Placa=XYZ9K87;Reboques=null}]}}"
              " parties read 46 of 46, missing: |null");
    // Without the setting the orders travel in another namespace: the service does not see them.
    const std::string elsewhere = call(read).toStdString();
    // Only the two telling fragments are checked here, and a failure prints the whole answer.
    EXPECT_NE(elsewhere.find("Pedido=[]"), std::string::npos) << elsewhere;
    EXPECT_NE(elsewhere.find("parties none"), std::string::npos) << elsewhere;
}

// Each operation's contract filled member by member, three levels down: the
// service must read every member it declares, nested contracts and arrays of
// contracts included.
TEST_F(CargasPeerTest, EveryMemberOfTheOperationsContractsArrives)
{
    using Cargas = zorva::services::Service::ICargas;
    // Takes the contract as a unique_ptr by value and the operation as a pointer to member. The
    // contract lives until send returns and so outlasts the call that reads it through the raw
    // pointer. The parentheses around cargas.*operation are required, since a function call binds
    // more tightly than the member pointer operator.
    const auto send = [this](auto contract, auto operation) {
        fillContract(*contract, 7, 3);
        return call([&](const Cargas &cargas) { return (cargas.*operation)(contract.get()); });
    };
    // A row holds the sending as a std::function for two reasons: each lambda has a type of its
    // own and could not share an array otherwise, and nothing is sent until the loop runs the row
    // under its trace.
    struct Row
    {
        const char *operation;
        std::function<QString()> call;
    };
    // To cover another operation, add a row with its contract and member pointer; the peer must
    // answer it in the counted form matched below. The lambdas hold send by reference, so they may
    // only run inside this test.
    const Row rows[] = {
        {"EnviarCancelamentoCarga", [&] { return send(std::make_unique<ws::CargaCancelamento::EnvioCancelamentoCarga>(), &Cargas::EnviarCancelamentoCarga); }},
        {"AdicionarAgrupamentoDeCargas", [&] { return send(std::make_unique<ws::Carga::Agrupamento::Agrupador>(), &Cargas::AdicionarAgrupamentoDeCargas); }},
        {"AlterarPedido", [&] { return send(std::make_unique<ws::Pedido::AlteracaoPedido>(), &Cargas::AlterarPedido); }},
        {"GerarEncaixeRetira", [&] { return send(std::make_unique<ws::Carregamento::EncaixeRetira::Carregamento>(), &Cargas::GerarEncaixeRetira); }},
        {"GerarCarregamento", [&] { return send(std::make_unique<emb::Carga::Carregamento>(), &Cargas::GerarCarregamento); }},
        {"InformarDadosTransporteCarga", [&] { return send(std::make_unique<ws::Carga::DadosTransporte>(), &Cargas::InformarDadosTransporteCarga); }},
        {"SolicitarPreCalculoCarga", [&] { return send(std::make_unique<ws::Carga::CargaPreCalculoFrete>(), &Cargas::SolicitarPreCalculoCarga); }},
        {"IntegrarValePedagioCarga", [&] { return send(std::make_unique<ws::Carga::ValePedagio>(), &Cargas::IntegrarValePedagioCarga); }},
        {"InformarEmbarqueContainer", [&] { return send(std::make_unique<ws::Carga::EmbarqueContainer>(), &Cargas::InformarEmbarqueContainer); }},
        {"CallbackIntegracaoBooking", [&] { return send(std::make_unique<ws::Carga::RetornoBooking>(), &Cargas::CallbackIntegracaoBooking); }},
        {"AdicionarCargaCompleta", [&] { return send(std::make_unique<ws::Carga::CargaIntegracaoCompleta>(), &Cargas::AdicionarCargaCompleta); }},
        {"EnviarCargaDocumentos", [&] { return send(std::make_unique<ws::Carga::CargaDocumentos>(), &Cargas::EnviarCargaDocumentos); }},
    };
    // Captures the members read, the members declared and the missing names. The third group runs
    // to the end of the text, so an answer with more behind it, like the one of AdicionarCarga
    // above, would put that rest into the group and fail the last check.
    const QRegularExpression counted(QStringLiteral("^read (\\d+) of (\\d+); missing: (.*)$"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.operation);
        const QString answer = row.call();
        const QRegularExpressionMatch m = counted.match(answer);
        // An answer in another form, such as "no answer", ends the test here, because the captures
        // below would be empty. The later checks let the remaining rows run.
        ASSERT_TRUE(m.hasMatch()) << answer.toStdString();
        // Without this, "read 0 of 0" would pass the comparison that follows.
        EXPECT_GT(m.captured(2).toInt(), 0);
        EXPECT_EQ(m.captured(1).toInt(), m.captured(2).toInt()) << "members read of those declared";
        EXPECT_EQ(m.captured(3).toStdString(), "");
    }
}

// Answers the service writes: a load summary whose orders and documents stand
// in the summary namespace, and the freight apportioned to products with its
// components and decimals.
TEST_F(CargasPeerTest, AnswersWrittenByTheServiceAreReadWhole)
{
    // The fixture's call returns only the message. This test needs the answer's object, so it
    // builds the proxy itself.
    CurlTransport transport(settings);
    Invoker invoker(transport, address(QStringLiteral("ICargas")), interfaces, types);
    const zorva::services::Service::ICargas cargas(invoker);

    ws::Carga::CodigosIntegracao codigos;
    // These three values come back in the answer: the branch code as the message, the load number
    // in the load and the order number in its order. The protocols 77 and 5 and the status texts
    // are the peer's own.
    codigos.setCodigoIntegracaoFilial(QStringLiteral("F1"));
    codigos.setNumeroCarga(QStringLiteral("C-9"));
    codigos.setNumeroPedidoEmbarcador(QStringLiteral("PE-3"));
    const auto resumo = cargas.BuscarResumoCargaPorCodigosIntegracao(&codigos);
    ASSERT_TRUE(resumo);
    EXPECT_EQ(resumo->getMensagem(), QStringLiteral("F1"));
    const ws::Carga::Resumo::Carga *carga = resumo->getObjeto();
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->getNumeroCarga(), QStringLiteral("C-9"));
    EXPECT_EQ(carga->getProtocolo(), 77);
    EXPECT_EQ(carga->getSituacao(), QStringLiteral("Emitida"));
    // The size is asserted before an item is taken, so a short list ends the test instead of being
    // read past its end.
    ASSERT_EQ(carga->getPedidos().size(), 1u);
    const ws::Carga::Resumo::Pedido &pedido = *carga->getPedidos().at(0);
    EXPECT_EQ(pedido.getNumeroPedidoEmbarcador(), QStringLiteral("PE-3"));
    EXPECT_EQ(pedido.getProtocolo(), 5);
    ASSERT_EQ(pedido.getCTe().size(), 1u);
    EXPECT_EQ(pedido.getCTe().at(0)->getStatus(), QStringLiteral("Autorizado"));
    // An empty list that was sent differs from one that was left out: NFSe counts as specified
    // though it has no items, while ListaRateioComponentes of the second product below is not
    // specified at all.
    EXPECT_TRUE(pedido.isNFSeSpecified());
    EXPECT_TRUE(pedido.getNFSe().empty());

    ws::Carga::Protocolos protocolo;
    const auto rateio = cargas.ConsultarRateioFreteProdutos(&protocolo);
    ASSERT_TRUE(rateio);
    ASSERT_EQ(rateio->getObjeto().size(), 2u);
    const emb::Pedido::RateioFreteProduto &primeiro = *rateio->getObjeto().at(0);
    EXPECT_EQ(primeiro.getCodigoProduto(), QStringLiteral("P-1"));
    ASSERT_TRUE(primeiro.getValorRateado());
    // Decimals are compared by their text, so the digits must arrive as written, without rounding
    // through a floating-point number.
    EXPECT_EQ(primeiro.getValorRateado()->text(), QStringLiteral("100.5"));
    EXPECT_FALSE(primeiro.isValorRateadoFreteLiquidoSpecified()) << "a zero the service left out";
    ASSERT_EQ(primeiro.getListaRateioComponentes().size(), 1u);
    // The component's value is optional too, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(primeiro.getListaRateioComponentes().at(0)->getValorRateadoComponete());
    EXPECT_EQ(primeiro.getListaRateioComponentes().at(0)->getValorRateadoComponete()->text(), QStringLiteral("12.34"));
    EXPECT_EQ(rateio->getObjeto().at(1)->getCodigoProduto(), QStringLiteral("P-2"));
    EXPECT_FALSE(rateio->getObjeto().at(1)->isListaRateioComponentesSpecified());
}
