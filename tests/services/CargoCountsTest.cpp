// How many contracts, members, enumerations, arrays and result envelopes the
// transport-management bindings describe. Each family is a table of its types
// with the size of each, so a row lost or added in a description shows here.
#include "CargoNamespaces.h"

#include <services/Contracts.h>

#include <services/Units.h>

#include <soap/InvokableRegistry.h>
#include <soap/TypeInfo.h>
#include <soap/TypeRegistry.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>
#include <vector>

using namespace zorva::soap;

namespace {

using namespace cargo_ns;

// One expected contract: where to find its description and how many members it must have. The
// count is written by hand rather than derived, so a changed description disagrees with its row.
// The tests walk these rows in plain loops, and their order carries no meaning.
struct ContractRow
{
    // Holds the address of the accessor, not of the description. Function addresses are constants,
    // so the tables depend on no other static object being initialised first, and a description is
    // touched only when a test calls the accessor. The type's typeInfo must be a static member
    // function for its address to fit this pointer.
    const ClassInfo &(*info)();
    // Compared with the size of the description's member list, and not used for the family total,
    // which is summed from the live descriptions. A contract that gains a member therefore needs
    // this number and the total in the families table changed together.
    int members;
};

// Same scheme as ContractRow for enumerations, whose accessors are free functions in the meta
// namespaces instead of static members of the type.
struct EnumRow
{
    // Must refer to one fixed object, because the tests compare descriptions by address and not by
    // content.
    const EnumInfo &(*info)();
    int values;  // values described: see the enumerations that read unknown values as text
};

// An array row carries no number, because an array description has a single item type and no list
// to count. What is checked instead is its category and its item element name, both read from the
// description.
struct ArrayRow
{
    // Arrays with the same short name in different namespaces are separate types with separate
    // accessors. ArrayOfPedido, for example, has four rows in the cargo table, each qualified by
    // its own namespace.
    const ArrayInfo &(*info)();
};

// No size is stored here, because it follows from the kind of type: the first test expects 5
// members for a name starting with RetornoOf and 2 for one starting with PaginacaoOf.
struct EnvelopeRow
{
    // Has the same signature as the accessor in ContractRow, so the compiler would accept an
    // envelope in a contract table or the reverse. The separate row types keep the envelopes out
    // of the contract and member totals.
    const ClassInfo &(*info)();
};

// The contracts, enumerations and arrays only the cargo service uses.
const ContractRow cargoContracts[] = {
    {&ws::Carga::CargaIntegracao::typeInfo, 269},
    {&ws::Carga::AjusteDatasPedido::typeInfo, 3},
    {&ws::Carga::Booking::typeInfo, 8},
    {&ws::Carga::BookingContainer::typeInfo, 1},
    {&ws::Carga::BookingContainerDetails::typeInfo, 6},
    {&ws::Carga::BookingPortage::typeInfo, 3},
    {&ws::Carga::BookingPortageCargoDetails::typeInfo, 1},
    {&ws::Carga::BookingPortageFreight::typeInfo, 18},
    {&ws::Carga::BookingPortageRoutingInformation::typeInfo, 7},
    {&ws::Carga::BookingStatus::typeInfo, 3},
    {&ws::Carga::BookingStatusAir::typeInfo, 4},
    {&ws::Carga::BookingStatusMaritme::typeInfo, 5},
    {&ws::Carga::Carga::typeInfo, 13},
    {&ws::Carga::CargaAgrupadaAguardandoIntegracao::typeInfo, 2},
    {&ws::Carga::CargaAtualizacaoRolagem::typeInfo, 12},
    {&ws::Carga::CargaCancelamento::typeInfo, 6},
    {&ws::Carga::CargaDocumentos::typeInfo, 9},
    {&ws::Carga::CargaFilhaAguardandoIntegracao::typeInfo, 1},
    {&ws::Carga::CargaIntegracaoCompleta::typeInfo, 6},
    {&ws::Carga::CargaPreCalculoFrete::typeInfo, 3},
    {&ws::Carga::CargaPreCalculoFreteDadosPedido::typeInfo, 2},
    {&ws::Carga::CargaRotaFrete::typeInfo, 4},
    {&ws::Carga::CargaSituacao::typeInfo, 4},
    {&ws::Carga::CodigosIntegracao::typeInfo, 3},
    {&ws::Carga::DadosTransporte::typeInfo, 7},
    {&ws::Carga::DadosTransporteMaritimo::typeInfo, 32},
    {&ws::Carga::Despachante::typeInfo, 2},
    {&ws::Carga::EmbarqueContainer::typeInfo, 3},
    {&ws::Carga::Especie::typeInfo, 2},
    {&ws::Carga::InLand::typeInfo, 2},
    {&ws::Carga::NavioViagem::typeInfo, 4},
    {&ws::Carga::PortoViagem::typeInfo, 4},
    {&ws::Carga::PostagemCorreios::typeInfo, 3},
    {&ws::Carga::PracaValePedagio::typeInfo, 6},
    {&ws::Carga::RetornoBooking::typeInfo, 4},
    {&ws::Carga::ValePedagio::typeInfo, 8},
    {&ws::Carga::ViaTransporte::typeInfo, 2},
    {&dov::Cliente::typeInfo, 46},
    {&dov::Filial::typeInfo, 4},
    {&dov::WebService::InformacoesAdicionais::typeInfo, 1},
    {&dov::WebService::TipoDT::typeInfo, 2},
    {&dov::WebService::TipoPercurso::typeInfo, 2},
    {&dov::WebService::UnidadeNegocio::typeInfo, 2},
    {&ws::Carga::Agrupamento::Agrupador::typeInfo, 7},
    {&ws::Carga::Agrupamento::PedidoAgrupamento::typeInfo, 10},
    {&ws::Carga::Agrupamento::Roteirizacao::typeInfo, 7},
    {&ws::Carga::Resumo::Carga::typeInfo, 4},
    {&ws::Carga::Resumo::Documento::typeInfo, 4},
    {&ws::Carga::Resumo::Pedido::typeInfo, 4},
    {&ws::CargaCancelamento::CargaCancelamento::typeInfo, 5},
    {&ws::CargaCancelamento::EnvioCancelamentoAverbacaoCTe::typeInfo, 8},
    {&ws::CargaCancelamento::EnvioCancelamentoCarga::typeInfo, 16},
    {&ws::CargaCancelamento::EnvioCancelamentoCTe::typeInfo, 9},
    {&ws::CargaCancelamento::JustificativaCancelamento::typeInfo, 3},
    {&ws::Carregamento::EncaixeRetira::Carregamento::typeInfo, 9},
    {&ws::Carregamento::EncaixeRetira::Pedido::typeInfo, 4},
    {&ws::Carregamento::EncaixeRetira::Produto::typeInfo, 3},
    {&ws::GestaoPatio::AtualizacaoStatusEtapa::typeInfo, 3},
    {&ws::Pedido::AlteracaoPedido::typeInfo, 17},
    {&ws::Pedido::RetornoAlteracaoPedido::typeInfo, 3},
    {&ws::Rest::DocumentoTransporte::typeInfo, 18},
    {&ws::Rest::Motorista::typeInfo, 2},
    {&ws::Rest::Veiculo::typeInfo, 2},
    {&ws::Rest::Cliente::Pedido::typeInfo, 3},
    {&ws::Rest::Cliente::Stage::typeInfo, 14},
    {&emb::Carga::AgrupamentoCarga::typeInfo, 2},
    {&emb::Carga::BlocoCarregamento::typeInfo, 2},
    {&emb::Carga::Carregamento::typeInfo, 14},
    {&emb::Carga::CarregamentoPreCarga::typeInfo, 4},
    {&emb::Carga::Distribuicao::typeInfo, 3},
    {&emb::Carga::Doca::typeInfo, 1},
    {&emb::Carga::EDINotfis::typeInfo, 3},
    {&emb::Carga::EmpresaResponsavel::typeInfo, 2},
    {&emb::Carga::FaixaTemperatura::typeInfo, 2},
    {&emb::Carga::FreteNegociado::typeInfo, 3},
    {&emb::Carga::FreteNegociadoAprovador::typeInfo, 2},
    {&emb::Carga::Funcionario::typeInfo, 10},
    {&emb::Carga::TipoDetalhe::typeInfo, 2},
    {&emb::Carga::MontagemCarga::BlocoCarregamento::typeInfo, 2},
    {&emb::Documentos::Documentacao::typeInfo, 13},
    {&emb::Documentos::Protocolos::typeInfo, 1},
    {&emb::Financeiro::Justificativa::typeInfo, 3},
    {&emb::Frete::FreteRota::typeInfo, 16},
    {&emb::Logistica::Fronteira::typeInfo, 5},
    {&emb::Logistica::SubareaCliente::typeInfo, 5},
    {&emb::Pedido::BlocosPedidosCarregamento::typeInfo, 2},
    {&emb::Pedido::CanalEntrega::typeInfo, 3},
    {&emb::Pedido::CanalVenda::typeInfo, 3},
    {&emb::Pedido::Deposito::typeInfo, 2},
    {&emb::Pedido::RateioFreteProduto::typeInfo, 10},
    {&emb::Pedido::RateioFreteProdutoComponentes::typeInfo, 3},
    {&emb::Usuarios::PerfilAcesso::typeInfo, 6},
};
// Adding a value to one of these enumerations breaks two checks. If DiaSemana went from 7 to 8
// values, its own row would fail, and the family sum would become 130 against the expected 129.
// Both numbers have to be updated.
const EnumRow cargoEnumerations[] = {
    {&enumeradores::meta::TipoRateioProdutos, 3},
    {&emb::Enumeradores::meta::AcondicionamentoCarga, 6},
    {&emb::Enumeradores::meta::DiaSemana, 7},
    {&emb::Enumeradores::meta::FretePrepaid, 3},
    {&emb::Enumeradores::meta::IndicativoColetaEntrega, 3},
    {&emb::Enumeradores::meta::PagamentoMaritimo, 4},
    {&emb::Enumeradores::meta::SituacaoAlteracaoPedido, 4},
    {&emb::Enumeradores::meta::SituacaoCancelamentoCarga, 14},
    {&emb::Enumeradores::meta::SituacaoCarga, 17},
    {&emb::Enumeradores::meta::SituacaoRetornoFreteRota, 6},
    {&emb::Enumeradores::meta::SituacaoTrackingDocumentacao, 3},
    {&emb::Enumeradores::meta::StatusEXP, 8},
    {&emb::Enumeradores::meta::StatusPedidoEmbarcador, 8},
    {&emb::Enumeradores::meta::TipoArea, 3},
    {&emb::Enumeradores::meta::TipoCalculoCargaFracionada, 3},
    {&emb::Enumeradores::meta::TipoCancelamentoCarga, 2},
    {&emb::Enumeradores::meta::TipoComercial, 8},
    {&emb::Enumeradores::meta::TipoIMO, 3},
    {&emb::Enumeradores::meta::TipoIntegracao, 2},
    {&emb::Enumeradores::meta::TipoPedido, 3},
    {&emb::Enumeradores::meta::TipoProbe, 3},
    {&emb::Enumeradores::meta::TipoTipoSubareaCliente, 6},
    {&emb::Enumeradores::meta::TipoTrackingDocumentacao, 3},
    {&emb::Enumeradores::meta::TipoUltimoPontoRoteirizacao, 4},
    {&emb::Enumeradores::meta::Vazio, 3},
};
// An array belongs here when the array itself is cargo-only, even if its item type is shared:
// ArrayOfTipoCargaEmbarcador is listed here while the contract TipoCargaEmbarcador is in the
// shared table. Items need not be contracts either, as ArrayOfDiaSemana holds an enumeration and
// ArrayOfanyType names no specific type.
const ArrayRow cargoArrays[] = {
    {&ws::Carga::meta::ArrayOfCarga},
    {&ws::Carga::meta::ArrayOfCargaAgrupadaAguardandoIntegracao},
    {&ws::Carga::meta::ArrayOfCargaFilhaAguardandoIntegracao},
    {&ws::Carga::meta::ArrayOfCargaIntegracao},
    {&ws::Carga::meta::ArrayOfCargaPreCalculoFreteDadosPedido},
    {&ws::Carga::meta::ArrayOfCargaSituacao},
    {&ws::Carga::meta::ArrayOfPedido},
    {&ws::Carga::meta::ArrayOfPostagemCorreios},
    {&ws::Carga::meta::ArrayOfPracaValePedagio},
    {&ws::Carga::meta::ArrayOfValePedagio},
    {&arrays::meta::ArrayOfanyType},
    {&ws::Carga::Agrupamento::meta::ArrayOfPedidoAgrupamento},
    {&ws::Carga::Agrupamento::meta::ArrayOfRoteirizacao},
    {&ws::Carga::Resumo::meta::ArrayOfDocumento},
    {&ws::Carga::Resumo::meta::ArrayOfPedido},
    {&ws::CargaCancelamento::meta::ArrayOfCargaCancelamento},
    {&ws::CargaCancelamento::meta::ArrayOfEnvioCancelamentoAverbacaoCTe},
    {&ws::CargaCancelamento::meta::ArrayOfEnvioCancelamentoCTe},
    {&ws::Carregamento::EncaixeRetira::meta::ArrayOfPedido},
    {&ws::Carregamento::EncaixeRetira::meta::ArrayOfProduto},
    {&ws::GestaoPatio::meta::ArrayOfAtualizacaoStatusEtapa},
    {&ws::Pedido::meta::ArrayOfRetornoAlteracaoPedido},
    {&ws::Rest::meta::ArrayOfMotorista},
    {&ws::Rest::meta::ArrayOfVeiculo},
    {&ws::Rest::Cliente::meta::ArrayOfPedido},
    {&ws::Rest::Cliente::meta::ArrayOfStage},
    {&emb::Carga::meta::ArrayOfBlocoCarregamento},
    {&emb::Carga::meta::ArrayOfCarregamento},
    {&emb::Carga::meta::ArrayOfDistribuicao},
    {&emb::Carga::meta::ArrayOfEDINotfis},
    {&emb::Carga::meta::ArrayOfFreteNegociadoAprovador},
    {&emb::Carga::meta::ArrayOfTipoCargaEmbarcador},
    {&emb::Carga::MontagemCarga::meta::ArrayOfBlocoCarregamento},
    {&emb::Documentos::meta::ArrayOfDocumentacao},
    {&emb::Documentos::meta::ArrayOfProtocolos},
    {&emb::Enumeradores::meta::ArrayOfDiaSemana},
    {&emb::Logistica::meta::ArrayOfSubareaCliente},
    {&emb::Pedido::meta::ArrayOfBlocosPedidosCarregamento},
    {&emb::Pedido::meta::ArrayOfRateioFreteProduto},
    {&emb::Pedido::meta::ArrayOfRateioFreteProdutoComponentes},
};

// The result envelopes and pages only the cargo operations return.
const EnvelopeRow cargoEnvelopes[] = {
    {&ziv::RetornoOfAgrupamentoCargaYCIsJlsP::typeInfo},
    {&ziv::RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaCancelamentog6I2ue_Sm::typeInfo},
    {&ziv::RetornoOfArrayOfCargaIntegracaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaSituacaoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfCargaVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfDocumentacaooGuvdyq5::typeInfo},
    {&ziv::RetornoOfArrayOfEDINotfisYCIsJlsP::typeInfo},
    {&ziv::RetornoOfArrayOfProtocolosVQbIXuKl::typeInfo},
    {&ziv::RetornoOfArrayOfRateioFreteProdutoknUzgH84::typeInfo},
    {&ziv::RetornoOfArrayOfstringuHEDJ7Dj::typeInfo},
    {&ziv::RetornoOfCargaCancelamentoVQbIXuKl::typeInfo},
    {&ziv::RetornoOfCargapqvO6z3K::typeInfo},
    {&ziv::RetornoOfCargaVQbIXuKl::typeInfo},
    {&ziv::RetornoOfCarregamentoPreCargaYCIsJlsP::typeInfo},
    {&ziv::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU::typeInfo},
    {&ziv::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU::typeInfo},
    {&ziv::RetornoOfProtocolosVQbIXuKl::typeInfo},
    {&ziv::PaginacaoOfCarregamentoYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfModeloVeicularYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfProtocolosoGuvdyq5::typeInfo},
    {&ziv::PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H::typeInfo},
    {&ziv::PaginacaoOfTipoCargaEmbarcadorYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfTipoOperacaoYCIsJlsP::typeInfo},
    {&ziv::PaginacaoOfValePedagioVQbIXuKl::typeInfo},
};

// The data contracts, enumerations and arrays the cargo service shares with the fiscal-document services.
const ContractRow sharedContracts[] = {
    {&emb::Carga::TipoOperacao::typeInfo, 11},
    {&emb::Carga::TipoCargaEmbarcador::typeInfo, 7},
    {&emb::Carga::CargaPedidoProduto::typeInfo, 8},
    {&emb::Carga::CentroCusto::typeInfo, 2},
    {&emb::Carga::PropostaComercial::typeInfo, 2},
    {&emb::Carga::Averbacao::typeInfo, 5},
    {&emb::Carga::Anexo::typeInfo, 3},
    {&emb::Carga::Motorista::typeInfo, 30},
    {&emb::Carga::MotoristaContato::typeInfo, 6},
    {&emb::Carga::ModeloVeicular::typeInfo, 7},
    {&emb::Carga::DivisaoCapacidadeModeloVeicular::typeInfo, 6},
    {&emb::Carga::UnidadeDeMedida::typeInfo, 3},
    {&emb::Carga::Container::typeInfo, 15},
    {&emb::Carga::TipoContainer::typeInfo, 13},
    {&emb::Carga::Navio::typeInfo, 10},
    {&emb::Carga::Porto::typeInfo, 13},
    {&emb::Carga::TerminalPorto::typeInfo, 12},
    {&emb::Carga::Schedule::typeInfo, 9},
    {&emb::Carga::Viagem::typeInfo, 16},
    {&emb::Carga::Transbordo::typeInfo, 6},
    {&emb::Frota::Veiculo::typeInfo, 54},
    {&emb::Frota::Proprietario::typeInfo, 7},
    {&emb::Frota::Modelo::typeInfo, 7},
    {&emb::Frota::Marca::typeInfo, 4},
    {&emb::Frota::SegmentoVeiculo::typeInfo, 2},
    {&emb::Frota::TecnologiaRastreador::typeInfo, 3},
    {&emb::Frota::TipoComunicacaoRastreador::typeInfo, 2},
    {&emb::Frota::Equipamento::typeInfo, 17},
    {&emb::Pessoas::Pessoa::typeInfo, 43},
    {&emb::Pessoas::Empresa::typeInfo, 19},
    {&emb::Pessoas::DadosBancarios::typeInfo, 6},
    {&emb::Pessoas::Banco::typeInfo, 2},
    {&emb::Pessoas::Certificado::typeInfo, 3},
    {&emb::Pessoas::GrupoPessoa::typeInfo, 4},
    {&emb::CTe::CTe::typeInfo, 67},
    {&emb::CTe::CTeAnulacao::typeInfo, 2},
    {&emb::CTe::CTeComplementar::typeInfo, 1},
    {&emb::CTe::CTeSubstituicao::typeInfo, 11},
    {&emb::CTe::Duplicata::typeInfo, 3},
    {&emb::CTe::Observacao::typeInfo, 2},
    {&dov::CTe::Observacao::typeInfo, 2},
    {&emb::CTe::InformacaoModal::typeInfo, 25},
    {&emb::CTe::ModalRodoviario::typeInfo, 6},
    {&emb::CTe::ModalAereo::typeInfo, 8},
    {&emb::CTe::ModalAereoManuseio::typeInfo, 1},
    {&emb::CTe::ModalAquaviario::typeInfo, 6},
    {&emb::CTe::ModalAquaviarioBalsa::typeInfo, 1},
    {&emb::CTe::ModalAquaviarioContainer::typeInfo, 6},
    {&emb::CTe::ModalAquaviarioContainerDocumento::typeInfo, 5},
    {&emb::CTe::ModalFerroviario::typeInfo, 7},
    {&emb::CTe::ModalFerroviarioFerrovia::typeInfo, 1},
    {&emb::CTe::ModalDutoviario::typeInfo, 3},
    {&emb::CTe::ModalMultimodal::typeInfo, 3},
    {&emb::CTe::ModalMultimodalContainer::typeInfo, 5},
    {&emb::CTe::ModalMultimodalContainerDocumento::typeInfo, 5},
    {&emb::CTe::DocumentoAnterior::typeInfo, 2},
    {&emb::CTe::DocumentoAnteriorPapel::typeInfo, 5},
    {&emb::CTe::NFe::typeInfo, 16},
    {&emb::CTe::NotaFiscal::typeInfo, 17},
    {&emb::CTe::OutroDocumento::typeInfo, 11},
    {&emb::CTe::InformacaoCarga::typeInfo, 9},
    {&emb::CTe::ProdutoPerigoso::typeInfo, 9},
    {&emb::CTe::QuantidadeCarga::typeInfo, 4},
    {&emb::CTe::UnidadeMedida::typeInfo, 2},
    {&emb::CTe::Seguro::typeInfo, 6},
    {&emb::NFe::NotaFiscal::typeInfo, 90},
    {&emb::NFe::Canhoto::typeInfo, 12},
    {&emb::NFe::NotaFiscalContabilizacao::typeInfo, 18},
    {&emb::NFe::Volume::typeInfo, 7},
    {&emb::NFe::Lote::typeInfo, 4},
    {&emb::Pedido::Produto::typeInfo, 63},
    {&emb::Pedido::FinalidadeProduto::typeInfo, 4},
    {&emb::Pedido::LinhaSeparacao::typeInfo, 5},
    {&emb::Pedido::MarcaProduto::typeInfo, 2},
    {&emb::Pedido::TipoEmbalagem::typeInfo, 2},
    {&emb::Pedido::ProdutoDivisaoCapacidade::typeInfo, 7},
    {&ws::Pedido::Filiais::typeInfo, 4},
    {&ws::Pedido::Organizacao::typeInfo, 6},
    {&emb::Frete::FreteValor::typeInfo, 8},
    {&emb::Frete::ComponenteAdicional::typeInfo, 4},
    {&emb::Frete::Componente::typeInfo, 3},
    {&emb::ICMS::ICMS::typeInfo, 12},
    {&emb::ISS::ISS::typeInfo, 6},
    {&emb::Financeiro::CentroResultado::typeInfo, 2},
    {&emb::Financeiro::PlanoDeConta::typeInfo, 4},
    {&emb::ConfiguracaoContabil::CentroResultado::typeInfo, 2},
    {&emb::ConfiguracaoContabil::ContaContabil::typeInfo, 1},
    {&emb::Filial::Filial::typeInfo, 7},
    {&emb::Produtos::EnderecoProduto::typeInfo, 4},
    {&ws::MesoRegiao::typeInfo, 2},
    {&ws::Carga::Pedido::typeInfo, 88},
    {&ws::Carga::NotaFiscal::typeInfo, 15},
    {&ws::Carga::Protocolos::typeInfo, 6},
    {&dov::Empresa::typeInfo, 37},
    {&dov::Localidade::typeInfo, 9},
    {&dov::Motorista::typeInfo, 5},
    {&emb::Localidade::Endereco::typeInfo, 18},
    {&emb::Localidade::EnderecoDadosComplementares::typeInfo, 4},
    {&emb::Localidade::Pais::typeInfo, 3},
    {&emb::Localidade::Regiao::typeInfo, 4},
    {&ws::CTe::CTe::typeInfo, 127},
    {&ws::CTe::CTeAnterior::typeInfo, 11},
    {&ws::CTe::CTeAnteriorNota::typeInfo, 7},
    {&ws::CTe::DocumentosCTe::typeInfo, 11},
};

// These rows count towards the shared family's size only. The registration test at the end reads
// just the cargo tables, so moving an enumeration from there to here also removes it from that
// test.
const EnumRow sharedEnumerations[] = {
    {&enumeradores::meta::FormaAverbacaoCTE, 2},
    {&enumeradores::meta::OpcaoSimNao, 3},
    {&enumeradores::meta::StatusAverbacaoCTe, 8},
    {&enumeradores::meta::StatusMDFe, 13},
    {&enumeradores::meta::TipoAmbiente, 3},
    {&enumeradores::meta::TipoAverbacaoCTe, 2},
    {&enumeradores::meta::TipoCTE, 5},
    {&enumeradores::meta::TipoDocumentoAnulacao, 3},
    {&enumeradores::meta::TipoDocumentoAverbacao, 2},
    {&enumeradores::meta::TipoDocumentoCTe, 3},
    {&enumeradores::meta::TipoImpressao, 2},
    {&enumeradores::meta::TipoPagamento, 3},
    {&enumeradores::meta::TipoPessoa, 2},
    {&enumeradores::meta::TipoPropostaFeeder, 4},
    {&enumeradores::meta::TipoProprietarioVeiculo, 3},
    {&enumeradores::meta::TipoSeguro, 6},
    {&enumeradores::meta::TipoServico, 8},
    {&enumeradores::meta::TipoTomador, 7},
    {&enumeradores::meta::UnidadeMedida, 7},
    {&emb::Enumeradores::meta::ClassificacaoNFe, 9},
    {&emb::Enumeradores::meta::DirecaoViagemMultimodal, 5},
    {&emb::Enumeradores::meta::Escolaridade, 7},
    {&emb::Enumeradores::meta::EstadoCivil, 6},
    {&emb::Enumeradores::meta::FerroviaResponsavel, 2},
    {&emb::Enumeradores::meta::IndicadorIE, 3},
    {&emb::Enumeradores::meta::InformacaoManuseio, 16},
    {&emb::Enumeradores::meta::ModalidadePagamentoFrete, 4},
    {&emb::Enumeradores::meta::ModalPropostaMultimodal, 5},
    {&emb::Enumeradores::meta::ModeloNotaFiscal, 2},
    {&emb::Enumeradores::meta::ModoCompraValePedagioTarget, 4},
    {&emb::Enumeradores::meta::ParametroRateioFormula, 12},
    {&emb::Enumeradores::meta::RegimeTributario, 4},
    {&emb::Enumeradores::meta::RetornoSolicitacaoCancelamento, 4},
    {&emb::Enumeradores::meta::SituacaoCanhoto, 9},
    {&emb::Enumeradores::meta::SituacaoCTeSefaz, 18},
    {&emb::Enumeradores::meta::SituacaoDigitalizacaoCanhoto, 6},
    {&emb::Enumeradores::meta::SituacaoFilial, 9},
    {&emb::Enumeradores::meta::SituacaoNFeSefaz, 3},
    {&emb::Enumeradores::meta::TipoCanhoto, 5},
    {&emb::Enumeradores::meta::TipoCarroceria, 8},
    {&emb::Enumeradores::meta::TipoCobrancaMultimodal, 6},
    {&emb::Enumeradores::meta::TipoComponenteFrete, 13},
    {&emb::Enumeradores::meta::TipoContaBanco, 4},
    {&emb::Enumeradores::meta::TipoEmbarcacao, 56},
    {&emb::Enumeradores::meta::TipoEmissaoCTeDocumentos, 6},
    {&emb::Enumeradores::meta::TipoFavorecidoCIOT, 2},
    {&emb::Enumeradores::meta::TipoFilial, 3},
    {&emb::Enumeradores::meta::TipoInclusaoPedagioBaseCalculoICMS, 3},
    {&emb::Enumeradores::meta::TipoModal, 7},
    {&emb::Enumeradores::meta::TipoModeloVeicularCarga, 5},
    {&emb::Enumeradores::meta::TipoMotorista, 3},
    {&emb::Enumeradores::meta::TipoOperacaoNotaFiscal, 2},
    {&emb::Enumeradores::meta::TipoOutroDocumento, 3},
    {&emb::Enumeradores::meta::TipoPagamentoCIOT, 4},
    {&emb::Enumeradores::meta::TipoParentesco, 18},
    {&emb::Enumeradores::meta::TipoPropostaMultimodal, 9},
    {&emb::Enumeradores::meta::TipoPropriedadeContainer, 3},
    {&emb::Enumeradores::meta::TipoPropriedadeVeiculo, 2},
    {&emb::Enumeradores::meta::TipoRodado, 7},
    {&emb::Enumeradores::meta::TipoServicoCarga, 9},
    {&emb::Enumeradores::meta::TipoServicoMultimodal, 7},
    {&emb::Enumeradores::meta::TipoTrafego, 4},
    {&emb::Enumeradores::meta::TipoVeiculo, 2},
    {&emb::Enumeradores::meta::UnidadeDeMedidaCTeAereo, 5},
    {&emb::Enumeradores::meta::UsoMaterial, 4},
    {&dov::Enumerador::meta::OrgaoEmissorRG, 17},
};

// The two ArrayOfObservacao rows are not a repetition: one comes from emb::CTe and the other from
// dov::CTe, matching the two Observacao contracts in the shared table. Listing the same accessor
// twice would fail the distinct-type check.
const ArrayRow sharedArrays[] = {
    {&emb::Carga::meta::ArrayOfTipoOperacao},
    {&emb::Carga::meta::ArrayOfCargaPedidoProduto},
    {&emb::Carga::meta::ArrayOfAnexo},
    {&emb::Carga::meta::ArrayOfMotorista},
    {&emb::Carga::meta::ArrayOfMotoristaContato},
    {&emb::Carga::meta::ArrayOfModeloVeicular},
    {&emb::Carga::meta::ArrayOfDivisaoCapacidadeModeloVeicular},
    {&emb::Carga::meta::ArrayOfContainer},
    {&emb::Carga::meta::ArrayOfTerminalPorto},
    {&emb::Carga::meta::ArrayOfSchedule},
    {&emb::Carga::meta::ArrayOfTransbordo},
    {&emb::Frota::meta::ArrayOfVeiculo},
    {&emb::Frota::meta::ArrayOfEquipamento},
    {&emb::Pessoas::meta::ArrayOfDadosBancarios},
    {&emb::CTe::meta::ArrayOfCTe},
    {&emb::CTe::meta::ArrayOfObservacao},
    {&dov::CTe::meta::ArrayOfObservacao},
    {&emb::CTe::meta::ArrayOfModalAereoManuseio},
    {&emb::CTe::meta::ArrayOfModalAquaviarioBalsa},
    {&emb::CTe::meta::ArrayOfModalAquaviarioContainer},
    {&emb::CTe::meta::ArrayOfModalAquaviarioContainerDocumento},
    {&emb::CTe::meta::ArrayOfModalFerroviarioFerrovia},
    {&emb::CTe::meta::ArrayOfModalMultimodalContainer},
    {&emb::CTe::meta::ArrayOfModalMultimodalContainerDocumento},
    {&emb::CTe::meta::ArrayOfDocumentoAnterior},
    {&emb::CTe::meta::ArrayOfDocumentoAnteriorPapel},
    {&emb::CTe::meta::ArrayOfNFe},
    {&emb::CTe::meta::ArrayOfNotaFiscal},
    {&emb::CTe::meta::ArrayOfOutroDocumento},
    {&emb::CTe::meta::ArrayOfProdutoPerigoso},
    {&emb::CTe::meta::ArrayOfQuantidadeCarga},
    {&emb::CTe::meta::ArrayOfSeguro},
    {&emb::NFe::meta::ArrayOfNotaFiscal},
    {&emb::NFe::meta::ArrayOfVolume},
    {&emb::NFe::meta::ArrayOfLote},
    {&emb::Pedido::meta::ArrayOfProduto},
    {&emb::Pedido::meta::ArrayOfProdutoDivisaoCapacidade},
    {&ws::Pedido::meta::ArrayOfFiliais},
    {&ws::Pedido::meta::ArrayOfOrganizacao},
    {&emb::Frete::meta::ArrayOfComponenteAdicional},
    {&emb::ConfiguracaoContabil::meta::ArrayOfContaContabil},
    {&ws::Carga::meta::ArrayOfNotaFiscal},
    {&ws::Carga::meta::ArrayOfProtocolos},
    {&dov::meta::ArrayOfMotorista},
    {&ws::CTe::meta::ArrayOfCTe},
    {&ws::CTe::meta::ArrayOfCTeAnterior},
    {&ws::CTe::meta::ArrayOfCTeAnteriorNota},
    {&ws::CTe::meta::ArrayOfDocumentosCTe},
};

// A family of types and the sizes its tables give.
struct Family
{
    // Used in the failure trace, to tell which family a failing total belongs to, since the totals
    // are checked outside the traces that name a single type.
    const char *name;
    // A view of the table, not a copy. It stays valid because the tables have static storage. The
    // span also gives tables of different lengths one type, so that both families fit in one
    // array.
    std::span<const ContractRow> contracts;
    // Guards against a deleted row. The loop over the rows can check only the rows that are there,
    // so a missing one would pass unnoticed without this number.
    int expectedContracts;
    // Sum of the member counts over all contracts of the family. Moving a contract between
    // families changes four numbers: moving emb::Carga::Doca, with its 1 member, to the shared
    // table would turn 92 and 808 into 91 and 807, and 104 and 1232 into 105 and 1233.
    int expectedMembers;
    std::span<const EnumRow> enumerations;
    // Number of enumeration types, kept apart from the number of values so that a failure shows
    // whether a type or a value has changed.
    int expectedEnumerations;
    // Counts described values only. Identifiers that an enumeration passes through as text are not
    // in its name list and add nothing here.
    int expectedValues;
    std::span<const ArrayRow> arrays;
    // Row count of the array table, and the only number kept for arrays.
    int expectedArrays;
    // May be empty, as it is for the shared family: the envelope loop then does nothing and the
    // size compared with the expected 0 is 0.
    std::span<const EnvelopeRow> envelopes;
    // For the cargo family the 30 are 23 result envelopes and 7 pages. Each of the 7 pages also
    // has an envelope that wraps it, so a new paged result normally adds two rows.
    int expectedEnvelopes;
};

// TipoIntegracao describes 2 of its 117 identifiers and TipoComercial 8 of its
// 9: the others are read and written as their text.
const Family families[] = {
    {"cargo-only", cargoContracts, 92, 808, cargoEnumerations, 25, 129, cargoArrays, 40, cargoEnvelopes, 30},
    {"shared", sharedContracts, 104, 1232, sharedEnumerations, 66, 431, sharedArrays, 48, {}, 0},
};

// Recognises a booking contract by the start of its XML name, since the tables have no column for
// it. A new contract whose name begins this way is treated as a booking without further change,
// and then alters both totals at the end of the second test.
bool isBooking(const ClassInfo &cls)
{
    // The 7 is the length of the prefix and must change with it. The match is case-sensitive and
    // anchored at the start, so BookingStatusAir matches but RetornoBooking does not. A name
    // shorter than the prefix is simply unequal, because the comparison stops at its terminator.
    return std::strncmp(cls.xmlName, "Booking", 7) == 0;
}

} // namespace

// Checks each row against its live description, then the totals against the families table. The
// checks are EXPECT and not ASSERT, so one run reports all the mismatches after a regenerated or
// edited description instead of stopping at the first.
TEST(CargoCounts, EachFamilyHasTheSizeOfItsTables)
{
    // The sums and the set below are declared inside this loop, so each family starts from zero.
    for (const Family &family : families) {
        SCOPED_TRACE(family.name);
        // Collects the address of each description visited, whatever its kind, through the common
        // TypeInfo base. A row pasted twice adds nothing the second time, so the set ends up
        // smaller than the sum of the table sizes. The set covers one family, so it does not
        // compare the cargo tables with the shared ones.
        std::set<const TypeInfo *> distinct;
        int members = 0;
        for (const ContractRow &row : family.contracts) {
            const ClassInfo &cls = row.info();
            SCOPED_TRACE(cls.cppName);
            EXPECT_EQ(cls.category, TypeCategory::Class);
            // A class description may stand for a type or for an element that refers to a type.
            // The tables must list the former, recognised by a null typeClass; otherwise the count
            // would be taken from the wrong description.
            EXPECT_EQ(cls.typeClass, nullptr) << "a type class, not an element class";
            // The cast brings the unsigned size to the type of the row's number, which avoids a
            // comparison between signed and unsigned values.
            EXPECT_EQ(int(cls.members.size()), row.members);
            // Adds the live size and not the number in the row, so the total is an independent
            // check: a row and its description changed together still leave the family total to be
            // confirmed.
            members += int(cls.members.size());
            distinct.insert(&cls);
        }
        // Placed after the loop, outside the trace of any contract, because it is about the table
        // as a whole.
        EXPECT_EQ(int(std::size(family.contracts)), family.expectedContracts);
        EXPECT_EQ(members, family.expectedMembers);

        // Starts a second sum, so that enumeration values never mix with contract members.
        int values = 0;
        for (const EnumRow &row : family.enumerations) {
            const EnumInfo &info = row.info();
            SCOPED_TRACE(info.cppName);
            EXPECT_EQ(info.category, TypeCategory::Enum);
            // The size of the name list is the number of values described. It is not necessarily
            // the number of identifiers the service can send.
            EXPECT_EQ(int(info.names.size()), row.values);
            values += int(info.names.size());
            distinct.insert(&info);
        }
        EXPECT_EQ(int(std::size(family.enumerations)), family.expectedEnumerations);
        EXPECT_EQ(values, family.expectedValues);

        for (const ArrayRow &row : family.arrays) {
            const ArrayInfo &info = row.info();
            SCOPED_TRACE(info.cppName);
            // The accessor's static type already says ArrayInfo; this checks that the category
            // stored in the description agrees. Code that holds only a TypeInfo has that field to
            // go by before it casts.
            EXPECT_EQ(info.category, TypeCategory::Array);
            // Items travel as elements named after the item type.
            const char *itemType = info.item.info ? info.item.info().xmlName : "anyType";
            // Compares text, not pointers, because the two names are separate strings. An item
            // type whose XML name is Carga must give the item name Carga. When the item has no
            // accessor there is no name to read, and anyType is expected instead.
            EXPECT_STREQ(info.itemName, itemType);
            distinct.insert(&info);
        }
        EXPECT_EQ(int(std::size(family.arrays)), family.expectedArrays);

        for (const EnvelopeRow &row : family.envelopes) {
            const ClassInfo &cls = row.info();
            SCOPED_TRACE(cls.xmlName);
            // The prefix decides the kind, and the start of the name wins: a name beginning
            // RetornoOfPaginacaoOf is an envelope around a page and needs 5 members, while one
            // beginning PaginacaoOf is the page itself and needs 2. The lengths 9 and 11 belong to
            // the two prefixes.
            const bool envelope = std::strncmp(cls.xmlName, "RetornoOf", 9) == 0;
            // Without this check, a type with neither prefix would be taken for a page and could
            // pass if it happened to have 2 members.
            EXPECT_TRUE(envelope || std::strncmp(cls.xmlName, "PaginacaoOf", 11) == 0);
            EXPECT_EQ(cls.members.size(), envelope ? 5u : 2u);
            distinct.insert(&cls);
        }
        EXPECT_EQ(int(std::size(family.envelopes)), family.expectedEnvelopes);
        // For the cargo family this is 92 + 25 + 40 + 30 = 187 different descriptions, and for the
        // shared family 104 + 66 + 48 + 0 = 218. The actual table sizes are used, not the expected
        // ones, so a wrong row count does not also fail here.
        EXPECT_EQ(distinct.size(), std::size(family.contracts) + std::size(family.enumerations)
                                       + std::size(family.arrays) + std::size(family.envelopes))
            << "no type is counted twice";
    }
}

// Walks the contracts of both families and applies one of two rules to each: a booking contract
// has all its members required, while any other has all its members optional and sorted by name.
TEST(CargoCounts, OnlyTheBookingContractsHaveRequiredMembersAndKeepTheirSchemaOrder)
{
    int bookings = 0;
    int required = 0;
    // Joins the two tables so that one loop covers all 196 contracts. Copying is cheap, as a row
    // is a function pointer and an int. The expected member counts come along but are not used
    // here.
    std::vector<ContractRow> rows(std::begin(cargoContracts), std::end(cargoContracts));
    rows.insert(rows.end(), std::begin(sharedContracts), std::end(sharedContracts));
    for (const ContractRow &row : rows) {
        const ClassInfo &cls = row.info();
        SCOPED_TRACE(cls.cppName);
        const bool booking = isBooking(cls);
        // Adds 1 or 0, as a bool converts to int.
        bookings += booking;
        for (const MemberInfo &m : cls.members) {
            // Works in both directions: an optional member in a booking contract fails, and so
            // does a required one anywhere else. The conversion to bool matters because the masked
            // flag is some nonzero number, not necessarily 1.
            EXPECT_EQ(bool(m.flags & flags::Optional), !booking) << m.name;
            required += !(m.flags & flags::Optional);
        }
        // Bookings leave the loop here because the name-order rule below does not apply to them.
        // For the others each member is compared with the one before it, so a contract with a
        // single member has nothing to compare. The comparison must be strictly less, which also
        // rejects a repeated name. It goes by character code, not by locale, so capitals sort
        // before small letters.
        if (booking)
            continue;
        // Every other contract travels in code-point order of its member names.
        for (std::size_t i = 1; i < cls.members.size(); ++i)
            EXPECT_LT(std::strcmp(cls.members[i - 1].name, cls.members[i].name), 0)
                << cls.members[i - 1].name << " / " << cls.members[i].name;
    }
    // Fails if the prefix stops matching, for instance after a rename. Without it, a run that
    // recognised no bookings might be hard to tell from a correct one.
    EXPECT_EQ(bookings, 10);
    // As no other contract may have a required member, this equals the sum of the ten booking rows
    // in the cargo table: 8 + 1 + 6 + 3 + 1 + 18 + 7 + 3 + 4 + 5 = 56. A member added to a booking
    // contract changes it too.
    EXPECT_EQ(required, 56);
}

// Moves from the descriptions to the registry: runs the cargo unit's registration once and then
// looks up the types of the four cargo tables. The shared tables are left out.
TEST(CargoCounts, TheCargoUnitRegistersEachCargoOnlyTypeUnderItsNameWithItsItemNames)
{
    // Local to this test, so what is found below does not depend on registrations made by other
    // tests or on the order in which they run.
    TypeRegistry types;
    InvokableRegistry interfaces;
    // Must come before the lookups, which read what this call puts into the registry. It also
    // needs an interface registry, but this test checks nothing in that one.
    zorva::services::registerWSCargas(types, interfaces);
    // Goes from type to name and accepts the type only if both name and namespace are those of its
    // own description. The namespace is needed because short names repeat, as with the several
    // Pedido contracts. A type with no registration gives false, and the test before the arrow
    // keeps it from being dereferenced.
    const auto registeredAsItself = [&](const TypeInfo &info) {
        const auto reg = types.registrationOf(info);
        return reg && reg->xmlName() == QLatin1String(info.xmlName)
            && reg->namespaceUri == QLatin1String(info.namespaceUri);
    };
    // Counts the array members visited, so that the item-name check cannot pass merely by finding
    // nothing to check.
    int itemNames = 0;
    for (const ContractRow &row : cargoContracts) {
        const ClassInfo &cls = row.info();
        SCOPED_TRACE(cls.cppName);
        EXPECT_TRUE(registeredAsItself(cls));
        // The opposite direction, from name to type. Both are needed: a type can be registered
        // under the right name while the lookup of that name yields another description. Comparing
        // addresses demands this very object, not one that looks alike.
        EXPECT_EQ(types.find(QLatin1String(cls.namespaceUri), QLatin1String(cls.xmlName)), &cls)
            << "the type class is read, not its element class";
        for (const MemberInfo &m : cls.members) {
            // Besides skipping members without item names, this makes the cast below valid. A
            // static_cast to ArrayInfo is not checked at run time, so the kind has to be known
            // first.
            if (m.type.kind != Kind::Array)
                continue;
            const auto &array = static_cast<const ArrayInfo &>(m.type.info());
            // The registry keeps item names per class and member, so it is asked with both, and
            // its answer must agree with the array's own description. Two members of the same
            // array type are looked up separately.
            EXPECT_EQ(types.itemName(cls, QLatin1String(m.name)), QLatin1String(array.itemName)) << m.name;
            ++itemNames;
        }
    }
    // Enumerations, arrays and envelopes get the type-to-name check alone. With no trace set up in
    // these loops, the C++ name is added to the message to identify the row that failed.
    for (const EnumRow &row : cargoEnumerations)
        EXPECT_TRUE(registeredAsItself(row.info())) << row.info().cppName;
    // Here the namespace comparison matters most, since the four ArrayOfPedido rows differ in
    // nothing else that the check looks at.
    for (const ArrayRow &row : cargoArrays)
        EXPECT_TRUE(registeredAsItself(row.info())) << row.info().cppName;
    // Array members inside the envelopes are not visited, so they are not part of the item-name
    // count below.
    for (const EnvelopeRow &row : cargoEnvelopes)
        EXPECT_TRUE(registeredAsItself(row.info())) << row.info().cppName;
    // Counts members, not array types: an array type used by two contracts counts twice, and one
    // used by no cargo-only contract does not count. The number therefore need not match the 40
    // rows of the array table.
    EXPECT_EQ(itemNames, 44) << "array members of the cargo-only contracts, each with its item name";
}
