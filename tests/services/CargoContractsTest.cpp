// The cargo service's own contracts: wire order, wire spelling, and answers
// read through the codec.
#include "CargoNamespaces.h"
#include "QtPrinters.h"

#include <services/Contracts.h>
#include <services/Units.h>

#include <soap/DeploymentSettings.h>
#include <soap/DocumentLiteralCodec.h>
#include <soap/InvokableRegistry.h>
#include <soap/Remotable.h>
#include <soap/SoapError.h>
#include <soap/TypeRegistry.h>
#include <soap/XmlReader.h>
#include <soap/XmlWriter.h>
#include <soap/XsdDateTime.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace zorva::soap;

namespace {

using namespace cargo_ns;

using ClassGetter = const ClassInfo &(*)();

// Looks a member up by its exact wire name and returns its position in the class's member list, or
// -1 when the class has none. Position 0 is a valid hit, so callers compare with 0 instead of
// testing for truth.
int indexOf(const ClassInfo &cls, const char *name)
{
    for (std::size_t i = 0; i < cls.members.size(); ++i)
        if (std::strcmp(cls.members[i].name, name) == 0)
            return int(i);
    return -1;
}

// Matches by exact bytes, so a name that differs only in case or in one letter counts as absent.
bool hasValue(const EnumInfo &info, const char *name)
{
    for (const char *value : info.names)
        if (std::strcmp(value, name) == 0)
            return true;
    return false;
}

// Reads an answer's result element into a new envelope of type T.
template<class T>
std::unique_ptr<T> readAnswer(const QByteArray &xml)
{
    // The registries are local to each call, so no registration carries over from one test to the
    // next. Decoding uses only the type registry; the interface registry is here because
    // registration fills both.
    TypeRegistry types;
    InvokableRegistry interfaces;
    zorva::services::registerWSCargas(types, interfaces);
    const XmlDocument doc = XmlDocument::parse(xml);
    auto result = std::make_unique<T>();
    // The target type comes from T, not from the root element's name, so a test has to pair its
    // answer with the right envelope itself. The document and registries are gone once this
    // function returns, and the envelope has to stand without them.
    DocumentLiteralCodec::readContract(doc.root(), types, *result);
    return result;
}

// Encodes a booking with freshly registered types and returns the finished XML. An EncodeError
// raised while writing passes through to the caller, which the test of unassigned dates relies on.
QByteArray writtenBooking(const ws::Carga::Booking &booking)
{
    TypeRegistry types;
    InvokableRegistry interfaces;
    zorva::services::registerWSCargas(types, interfaces);
    XmlWriter w;
    // The contract writer adds the booking's members to the element that is open, so the wrapper
    // is opened and closed here. After parsing, the root is this wrapper and its children are the
    // members.
    w.startElement(QStringLiteral("http://tempuri.org/"), QStringLiteral("booking"));
    DocumentLiteralCodec::writeContract(w, types, booking);
    w.endElement();
    return w.finish();
}

// The local names of an element's children, in document order.
QStringList childNames(const XmlElement &e)
{
    // Namespaces are left out, so a comparison with this list checks names, order and count only.
    QStringList names;
    for (const XmlElement &child : e.children())
        names << child.localName();
    return names;
}

} // namespace

// Upper-case letters sort before lower-case ones, so these neighbours travel
// in an order a case-blind sort would swap.
TEST(CargoContracts, MembersTravelInCodePointOrder)
{
    // One pair of members that must stand side by side in the class's member list, first directly
    // before then.
    struct Trap
    {
        ClassGetter cls;
        const char *first;
        const char *then;
    };
    // For example, CTes precedes CanalEntrega because 'T' is 0x54 and 'a' is 0x61, while ignoring
    // case would put the 'a' first. In the same way ValorPedagio precedes rotaSemFrete, since 'V'
    // is 0x56 and 'r' is 0x72.
    const Trap traps[] = {
        {&ws::Carga::CargaIntegracao::typeInfo, "CNPJsDestinatariosNaoAutorizados", "CTes"},
        {&ws::Carga::CargaIntegracao::typeInfo, "CTes", "CanalEntrega"},
        {&ws::Carga::CargaIntegracao::typeInfo, "ETS", "Embarcador"},
        {&ws::Carga::CargaIntegracao::typeInfo, "IMOUnidade", "IdAutorizacao"},
        {&ws::Carga::CargaIntegracao::typeInfo, "NumeroOSMae", "NumeroOrdem"},
        {&ws::Carga::CargaIntegracao::typeInfo, "ProdutoVolumoso", "Produtos"},
        {&ws::Carga::CargaIntegracao::typeInfo, "ViaTransporte", "Viagem"},
        {&dov::Cliente::typeInfo, "CPFCNPJ", "Cidade"},
        {&dov::Cliente::typeInfo, "RGIE", "Raio"},
        {&ws::CargaCancelamento::EnvioCancelamentoCarga::typeInfo, "CTes", "CancelarDocumentosEmitidosNoEmbarcador"},
        {&emb::Documentos::Documentacao::typeInfo, "CPFOperadorCarga", "CargaIMO"},
        {&emb::Carga::Funcionario::typeInfo, "CPF", "CodigoIntegracao"},
        {&emb::Frete::FreteRota::typeInfo, "ValorPedagio", "rotaSemFrete"},
        {&emb::Frete::FreteRota::typeInfo, "rotaSemFrete", "situacao"},
        // The booking contracts keep the service's schema order instead.
        {&ws::Carga::Booking::typeInfo, "ProtocolReferenceIntegration", "ClientReference"},
        {&ws::Carga::Booking::typeInfo, "TypeOfTransport", "Status"},
        {&ws::Carga::BookingPortageFreight::typeInfo, "RevisionOfDeparture", "Departure"},
        {&ws::Carga::BookingPortageRoutingInformation::typeInfo, "VesselName", "PortOfoadingLocation"},
    };
    for (const Trap &trap : traps) {
        const ClassInfo &cls = trap.cls();
        // All pairs share the assertions below, so the trace is what tells which class and pair a
        // failure belongs to.
        SCOPED_TRACE(std::string(cls.xmlName) + ": " + trap.first + " before " + trap.then);
        const int first = indexOf(cls, trap.first);
        const int then = indexOf(cls, trap.then);
        // Both lookups must succeed before the positions are compared. A missing first gives -1,
        // and -1 + 1 equals 0, so the check for neighbours would pass if then happened to be the
        // first member.
        ASSERT_GE(first, 0);
        ASSERT_GE(then, 0);
        // This asks for more than the right order: positions 4 and 6 would fail as well, so a
        // member added between the two makes the pair here need an update.
        EXPECT_EQ(first + 1, then) << "neighbours on the wire";
    }
}

// Wire names the service spells its own way; a "corrected" name would be
// dropped or refused by the service.
TEST(CargoContracts, WireNamesKeepTheServicesSpelling)
{
    // name must be present in the class and notThis absent, so neither renaming the member nor
    // adding the tidier spelling beside it goes unnoticed.
    struct Member
    {
        ClassGetter cls;
        const char *name;
        const char *notThis;
    };
    const Member members[] = {
        {&ws::Carga::BookingStatus::typeInfo, "StatusMaritme", "StatusMaritime"},
        {&ws::Carga::BookingPortageRoutingInformation::typeInfo, "PortOfoadingLocation", "PortOfLoadingLocation"},
        {&ws::Carga::BookingPortageRoutingInformation::typeInfo, "PortOfDischargLocation", "PortOfDischargeLocation"},
        {&ws::CargaCancelamento::JustificativaCancelamento::typeInfo, "CodigoIntegradao", "CodigoIntegracao"},
        {&emb::Financeiro::Justificativa::typeInfo, "CodigoIntegradao", "CodigoIntegracao"},
        {&emb::Pedido::RateioFreteProdutoComponentes::typeInfo, "ValorRateadoComponete", "ValorRateadoComponente"},
        {&emb::Documentos::Documentacao::typeInfo, "EmailOperadorTrakingDocumentacao", "EmailOperadorTrackingDocumentacao"},
    };
    for (const Member &m : members) {
        const ClassInfo &cls = m.cls();
        SCOPED_TRACE(std::string(cls.xmlName) + "." + m.name);
        EXPECT_GE(indexOf(cls, m.name), 0);
        EXPECT_LT(indexOf(cls, m.notThis), 0);
    }
    // The table above covers member names; here the type's own XML name carries the same spelling.
    EXPECT_STREQ(ws::Carga::BookingStatusMaritme::typeInfo().xmlName, "BookingStatusMaritme");

    // An enumeration value whose spelling has to be kept. The info is reached through a function,
    // as with the class getters.
    struct Value
    {
        const EnumInfo &(*info)();
        const char *name;
    };
    const Value values[] = {
        {&emb::Enumeradores::meta::TipoCalculoCargaFracionada, "MetroCubito"},
        {&emb::Enumeradores::meta::SituacaoCarga, "PendeciaDocumentos"},
        {&emb::Enumeradores::meta::StatusEXP, "EXPEXPParcialDistrib"},
        {&emb::Enumeradores::meta::TipoTipoSubareaCliente, "Balanca"},
    };
    // Only presence is checked for these values. The expectation is not fatal, so one run reports
    // each value that is missing.
    for (const Value &v : values)
        EXPECT_TRUE(hasValue(v.info(), v.name)) << v.info().xmlName << " " << v.name;
}

// Nothing is set on the booking, yet all eight elements are expected, including those for the
// nested Portage and Container. The list comparison fails on a missing, extra or displaced name
// alike.
TEST(CargoContracts, AnUnassignedBookingIsWrittenWithEveryMemberInSchemaOrder)
{
    ws::Carga::Booking booking;
    const XmlDocument doc = XmlDocument::parse(writtenBooking(booking));
    EXPECT_EQ(childNames(doc.root()),
              QStringList({"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                           "TypeOfTransport", "Status", "Portage", "Container"}));
}

// The booking's date-times are required and not nillable: one never assigned
// has no valid wire form, so the request is refused naming it instead of
// sending an invented date.
TEST(CargoContracts, ABookingDateNeverAssignedIsRefusedByName)
{
    ws::Carga::Booking booking;
    auto portage = std::make_unique<ws::Carga::BookingPortage>();
    auto freight = std::make_unique<ws::Carga::BookingPortageFreight>();
    // The reference is taken before the pointer is moved. Moving a unique_ptr hands over ownership
    // without relocating the object, so f stays valid for as long as the booking keeps this
    // portage and freight.
    ws::Carga::BookingPortageFreight &f = *freight;
    portage->setFreight(std::move(freight));
    booking.setPortage(std::move(portage));
    try {
        writtenBooking(booking);
        // Reached only if the write succeeds. An exception of another type is not caught below and
        // fails the test too.
        FAIL() << "an unassigned BookingDate was written";
    } catch (const EncodeError &e) {
        // All ten dates are unassigned at this point. BookingDate is the one named because it is
        // the first member of the freight contract, so a change of member order would change this
        // message.
        EXPECT_TRUE(e.message().contains(QLatin1String("BookingPortageFreight.BookingDate"))) << e.what();
    }

    const XsdDateTime when = XsdDateTime::parse(QStringLiteral("2026-12-17T10:00:00"));
    // The setters are listed as member pointers of one common type, which the braced list needs in
    // order to be deduced. Each receives the same moment, since only presence and order are
    // checked afterwards.
    for (auto setter : {&ws::Carga::BookingPortageFreight::setBookingDate,
                        &ws::Carga::BookingPortageFreight::setPortOfLoadingETS,
                        &ws::Carga::BookingPortageFreight::setPortOfDischargeETA,
                        &ws::Carga::BookingPortageFreight::setRevisionOfDeparture,
                        &ws::Carga::BookingPortageFreight::setDeparture,
                        &ws::Carga::BookingPortageFreight::setRevisionArrival,
                        &ws::Carga::BookingPortageFreight::setFinalArrival,
                        &ws::Carga::BookingPortageFreight::setGateOutDestination,
                        &ws::Carga::BookingPortageFreight::setCargoDeadline,
                        &ws::Carga::BookingPortageFreight::setDraftDeadline})
        (f.*setter)(when);
    // The same booking is written again after the refusal, now through f's changes. A failed write
    // must therefore leave the object usable, and the second call starts with its own writer.
    const XmlDocument doc = XmlDocument::parse(writtenBooking(booking));
    const QString ns = QString::fromUtf8(ws::Carga::Booking::typeInfo().namespaceUri);
    // Portage and Freight are both looked up in the namespace of the Booking type, so this also
    // checks that the nested elements share it.
    const XmlElement written = doc.root().firstChild(ns, QStringLiteral("Portage")).firstChild(ns, QStringLiteral("Freight"));
    ASSERT_FALSE(written.isNull());
    // Only the ten dates were assigned. The other eight members, such as BookingNumber and
    // VesselName, still have to appear in their places between them.
    EXPECT_EQ(childNames(written),
              QStringList({"BookingDate", "BookingNumber", "Despachante", "PortOfLoading", "PortOfLoadingETS",
                           "PortOfDischargeETA", "RevisionOfDeparture", "Departure", "RevisionArrival",
                           "FinalArrival", "GateOutDestination", "ShippingLineSCACCode", "OceanBLNo", "VoyageNo",
                           "VesselName", "ShipmentMovement", "CargoDeadline", "DraftDeadline"}));
}

// BuscarCarga: loads as the service lists them, with members of four
// namespaces, enumeration values, a 64-bit protocol and an element this
// binding does not know.
TEST(CargoContracts, ALoadListAnswerIsReadAndFreedWhole)
{
    // The unknown element stands in the middle of the first load, so the members after it, from
    // NumeroCarga on, are read only if the reader skips it and carries on. The weekday items are
    // in a different namespace from the list element that holds them.
    const QByteArray answer = R"(<BuscarCargaResult xmlns="http://tempuri.org/"
    xmlns:a="http://schemas.datacontract.org/2004/07/ZIV.WebService"
    xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <a:CodigoMensagem>0</a:CodigoMensagem>
  <a:DataRetorno>17/12/2026 10:00:00</a:DataRetorno>
  <a:Mensagem i:nil="true"/>
  <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
    <b:CargaIntegracao>
      <b:AcondicionamentoCarga>Paletizado</b:AcondicionamentoCarga>
      <b:CubagemTotal>12.500</b:CubagemTotal>
      <b:DadosTransporteMaritimo>
        <b:FretePrepaid>PrepaidAbroad</b:FretePrepaid>
      </b:DadosTransporteMaritimo>
      <b:DiasRestricaoEntrega xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores">
        <c:DiaSemana>Sabado</c:DiaSemana>
        <c:DiaSemana>Domingo</c:DiaSemana>
      </b:DiasRestricaoEntrega>
      <b:MembroNovoDoServico>ignorado</b:MembroNovoDoServico>
      <b:NumeroCarga>C-1001</b:NumeroCarga>
      <b:ProtocoloCarga>77</b:ProtocoloCarga>
      <b:ProtocoloCotacao>8589934592</b:ProtocoloCotacao>
      <b:SituacaoCarga>PendeciaDocumentos</b:SituacaoCarga>
      <b:TipoCalculoCargaFracionada>MetroCubito</b:TipoCalculoCargaFracionada>
      <b:ZonaTransporte xmlns:d="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga">
        <d:CodigoIntegracao>Z9</d:CodigoIntegracao>
        <d:Descricao i:nil="true"/>
      </b:ZonaTransporte>
    </b:CargaIntegracao>
    <b:CargaIntegracao>
      <b:NumeroCarga>C-1002</b:NumeroCarga>
      <b:ProtocoloCarga>78</b:ProtocoloCarga>
    </b:CargaIntegracao>
  </a:Objeto>
  <a:Status>true</a:Status>
</BuscarCargaResult>)";
    namespace enums = emb::Enumeradores;
    // The count covers live objects beyond this test's own, so it is taken before decoding and
    // later checks use the difference from it.
    const long before = Remotable::liveCount();
    auto result = readAnswer<ziv::RetornoOfArrayOfCargaIntegracaoVQbIXuKl>(answer);
    EXPECT_TRUE(result->getStatus());
    // Mensagem arrived as nil, which still counts as specified. This is how an explicit null is
    // told apart from an element that was not sent.
    EXPECT_TRUE(result->isMensagemSpecified());
    ASSERT_EQ(result->getObjeto().size(), 2u);

    const ws::Carga::CargaIntegracao &full = *result->getObjeto().at(0);
    EXPECT_EQ(full.getAcondicionamentoCarga(), enums::AcondicionamentoCarga::Paletizado);
    ASSERT_TRUE(full.getCubagemTotal());
    // The decimal keeps the text it arrived with, so the trailing zeros in 12.500 survive and it
    // does not become 12.5.
    EXPECT_EQ(full.getCubagemTotal()->text(), QStringLiteral("12.500"));
    ASSERT_NE(full.getDadosTransporteMaritimo(), nullptr);
    EXPECT_EQ(full.getDadosTransporteMaritimo()->getFretePrepaid(), enums::FretePrepaid::PrepaidAbroad);
    ASSERT_EQ(full.getDiasRestricaoEntrega().size(), 2u);
    EXPECT_EQ(full.getDiasRestricaoEntrega()[0], enums::DiaSemana::Sabado);
    EXPECT_EQ(full.getDiasRestricaoEntrega()[1], enums::DiaSemana::Domingo);
    EXPECT_EQ(full.getNumeroCarga(), QStringLiteral("C-1001"));
    // The value is 2 to the power 33, so its low 32 bits are all zero. Reading it through a 32-bit
    // integer would give 0 instead of a nearly right number.
    EXPECT_EQ(full.getProtocoloCotacao(), Q_INT64_C(8589934592));
    EXPECT_EQ(full.getSituacaoCarga(), enums::SituacaoCarga::PendeciaDocumentos);
    EXPECT_EQ(full.getTipoCalculoCargaFracionada(), enums::TipoCalculoCargaFracionada::MetroCubito);
    ASSERT_NE(full.getZonaTransporte(), nullptr);
    EXPECT_EQ(full.getZonaTransporte()->getCodigoIntegracao(), QStringLiteral("Z9"));
    EXPECT_TRUE(full.getZonaTransporte()->isDescricaoSpecified());
    EXPECT_FALSE(full.isDetalheEntregaSpecified()) << "a member of the same type stays empty";

    // Only what came is flagged.
    ws::Carga::CargaIntegracao &brief = *result->getObjeto().at(1);
    // Walking the class metadata covers every member without naming it. Each flag adds 0 or 1, and
    // the 2 expected below stands for NumeroCarga and ProtocoloCarga.
    int specified = 0;
    for (const MemberInfo &m : brief.classInfo().members) {
        const FieldRef field = m.field(brief);
        // The flag pointer is dereferenced on the next line, so a member without one has to stop
        // the test here.
        ASSERT_NE(field.specified, nullptr) << m.name;
        specified += *field.specified;
    }
    EXPECT_EQ(specified, 2);
    EXPECT_EQ(brief.getProtocoloCarga(), 78);

    // 1 envelope + 2 loads + 1 maritime data + 1 zone = 5. Strings, decimals, enumeration values
    // and the weekday list add nothing to the count.
    EXPECT_EQ(Remotable::liveCount(), before + 5) << "envelope, two loads, maritime data, zone";
    // Released by hand so that the count can be checked while the test is still running. The
    // references full and brief into the envelope must not be used after this.
    result.reset();
    EXPECT_EQ(Remotable::liveCount(), before);
}

// BuscarDetalhesValePedagio: a page of toll vouchers; an integration partner
// this binding has no identifier for is kept as its text.
TEST(CargoContracts, ATollVoucherPageKeepsUnknownIntegrationPartnersAsText)
{
    // The second voucher carries only its integration type, so known and unknown partner names are
    // read side by side from one list.
    const QByteArray answer = R"(<BuscarDetalhesValePedagioResult xmlns="http://tempuri.org/"
    xmlns:a="http://schemas.datacontract.org/2004/07/ZIV.WebService"
    xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
  <a:Objeto>
    <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
      <b:ValePedagio>
        <b:NumeroValePedagio>VP-1</b:NumeroValePedagio>
        <b:PracasValePedagio>
          <b:PracaValePedagio><b:CodigoPraca>10</b:CodigoPraca><b:Valor>7.40</b:Valor></b:PracaValePedagio>
          <b:PracaValePedagio><b:CodigoPraca>11</b:CodigoPraca><b:Valor>9.10</b:Valor></b:PracaValePedagio>
        </b:PracasValePedagio>
        <b:TipoIntegradora>ParceiroDePedagio</b:TipoIntegradora>
      </b:ValePedagio>
      <b:ValePedagio>
        <b:TipoIntegradora>NaoPossuiIntegracao</b:TipoIntegradora>
      </b:ValePedagio>
    </a:Itens>
    <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>
  </a:Objeto>
  <a:Status>true</a:Status>
</BuscarDetalhesValePedagioResult>)";
    const long before = Remotable::liveCount();
    auto result = readAnswer<ziv::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>(answer);
    ASSERT_NE(result->getObjeto(), nullptr);
    // A reference into the page owned by the envelope, valid only until the reset at the end.
    const auto &itens = result->getObjeto()->getItens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(result->getObjeto()->getNumeroTotalDeRegistro(), 2);

    const ws::Carga::ValePedagio &first = *itens.at(0);
    EXPECT_EQ(first.getNumeroValePedagio(), QStringLiteral("VP-1"));
    ASSERT_EQ(first.getPracasValePedagio().size(), 2u);
    EXPECT_EQ(first.getPracasValePedagio().at(1)->getCodigoPraca(), 11);
    ASSERT_TRUE(first.getPracasValePedagio().at(1)->getValor());
    EXPECT_EQ(first.getPracasValePedagio().at(1)->getValor()->text(), QStringLiteral("9.10"));
    // An unrecognised name does not make the whole answer fail. The value reports itself as not
    // known and hands back the original text, whereas the second voucher's name compares directly
    // with its enumerator.
    EXPECT_FALSE(first.getTipoIntegradora().isKnown());
    EXPECT_EQ(first.getTipoIntegradora().unknownName(), QStringLiteral("ParceiroDePedagio"));
    EXPECT_EQ(itens.at(1)->getTipoIntegradora(), emb::Enumeradores::TipoIntegracao::NaoPossuiIntegracao);

    // 1 envelope + 1 page + 2 vouchers + 2 plazas = 6. The second voucher has no plazas and adds
    // only itself.
    EXPECT_EQ(Remotable::liveCount(), before + 6) << "envelope, page, two vouchers, two plazas";
    result.reset();
    EXPECT_EQ(Remotable::liveCount(), before);
}

// BuscarResumoCargaPorCodigosIntegracao: a load summary whose orders and
// documents are read in the summary namespace, not as the load operations'
// Pedido of the same local name.
TEST(CargoContracts, ALoadSummaryReadsOrdersOfItsOwnNamespace)
{
    // The item from the other namespace comes first and even holds an order number in the summary
    // namespace. Matching by local name alone would give two orders and put the wrong text at
    // position 0.
    const QByteArray answer = R"(<BuscarResumoCargaPorCodigosIntegracaoResult xmlns="http://tempuri.org/"
    xmlns:a="http://schemas.datacontract.org/2004/07/ZIV.WebService">
  <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo"
      xmlns:w="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
    <b:NumeroCarga>C-1001</b:NumeroCarga>
    <b:Pedidos>
      <w:Pedido><b:NumeroPedidoEmbarcador>lido no outro namespace</b:NumeroPedidoEmbarcador></w:Pedido>
      <b:Pedido>
        <b:CTe>
          <b:Documento><b:ChaveCTe>35261200000000000000570010000000011000000010</b:ChaveCTe></b:Documento>
        </b:CTe>
        <b:NumeroPedidoEmbarcador>P-9</b:NumeroPedidoEmbarcador>
      </b:Pedido>
    </b:Pedidos>
  </a:Objeto>
  <a:Status>true</a:Status>
</BuscarResumoCargaPorCodigosIntegracaoResult>)";
    auto result = readAnswer<ziv::RetornoOfCargapqvO6z3K>(answer);
    const ws::Carga::Resumo::Carga *carga = result->getObjeto();
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->getNumeroCarga(), QStringLiteral("C-1001"));
    ASSERT_EQ(carga->getPedidos().size(), 1u) << "an item of another namespace is not one of these orders";
    const ws::Carga::Resumo::Pedido &pedido = *carga->getPedidos().at(0);
    EXPECT_EQ(pedido.getNumeroPedidoEmbarcador(), QStringLiteral("P-9"));
    ASSERT_EQ(pedido.getCTe().size(), 1u);
    // The key has far more digits than a 64-bit integer can hold, so it has to be kept as text.
    EXPECT_EQ(pedido.getCTe().at(0)->getChaveCTe(), QStringLiteral("35261200000000000000570010000000011000000010"));
    // The answer has no NFSe element, and a list that was not sent reads as empty.
    EXPECT_TRUE(pedido.getNFSe().empty());
}

// The customer REST namespace belongs to the deployment: setting it moves the
// four types of that namespace, by the same names, and nothing else.
TEST(CargoContracts, TheCustomerNamespaceIsTheDeploymentsAndMovesOnlyItsOwnTypes)
{
    const QString key = QStringLiteral("WSCargas.CustomerNamespace");
    const QString customer =
        QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Exemplo");
    TypeRegistry types;
    InvokableRegistry interfaces;
    // The setting has to be in place before registration, which is when the namespace is taken
    // from it. It is cleared straight afterwards because the settings instance is shared; the
    // checks below show that the registrations keep the customer's namespace without it.
    DeploymentSettings::instance().set(key, customer);
    zorva::services::registerWSCargas(types, interfaces);
    DeploymentSettings::instance().clear(key);

    namespace cliente = ws::Rest::Cliente;
    // Comparing addresses shows that the customer's namespace and name lead to this very class
    // description, not to another type called Pedido.
    EXPECT_EQ(types.find(customer, QStringLiteral("Pedido")), &cliente::Pedido::typeInfo());
    EXPECT_EQ(types.find(customer, QStringLiteral("Stage")), &cliente::Stage::typeInfo());
    // This goes the other way, from the type to its registration. The list types have to move
    // together with their items.
    EXPECT_EQ(types.registrationOf(cliente::meta::ArrayOfPedido())->namespaceUri, customer);
    EXPECT_EQ(types.registrationOf(cliente::meta::ArrayOfStage())->xmlName(), QStringLiteral("ArrayOfStage"));
    // Taken from the type's own description and compared with its registration, to show that the
    // surrounding document type stays where it was.
    const QString rest = QString::fromUtf8(ws::Rest::DocumentoTransporte::typeInfo().namespaceUri);
    EXPECT_EQ(types.registrationOf(ws::Rest::DocumentoTransporte::typeInfo())->namespaceUri, rest);

    // A transport document's orders and their stages travel in the customer's namespace.
    ws::Rest::DocumentoTransporte documento;
    auto pedido = std::make_unique<cliente::Pedido>();
    pedido->setProtocoloPedido(QStringLiteral("P1"));
    // An empty stage is enough, because only its element is looked for. The order is filled before
    // it is moved into the document, as the local pointer is empty after that.
    pedido->mutableStage().append(std::make_unique<cliente::Stage>());
    documento.mutablePedido().append(std::move(pedido));
    XmlWriter w;
    w.startElement(QStringLiteral("http://tempuri.org/"), QStringLiteral("documentoTransporte"));
    // The registry filled while the setting was active must be the one passed here, since it holds
    // the customer's namespace for these types.
    DocumentLiteralCodec::writeContract(w, types, documento);
    w.endElement();
    const XmlDocument doc = XmlDocument::parse(w.finish());
    // The outer Pedido is the document's list member and stays in the document's namespace. Its
    // first child is the order itself, which must be in the customer's.
    const XmlElement item = doc.root().firstChild(rest, QStringLiteral("Pedido")).firstChild();
    EXPECT_TRUE(item.is(customer, QStringLiteral("Pedido")));
    EXPECT_FALSE(item.firstChild(customer, QStringLiteral("ProtocoloPedido")).isNull());
    // Stage is looked up twice because the list member and the item inside it have the same local
    // name, both in the customer's namespace.
    EXPECT_FALSE(item.firstChild(customer, QStringLiteral("Stage")).firstChild(customer, QStringLiteral("Stage")).isNull());
}
