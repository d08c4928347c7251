// Cargo-only contracts of the cargo service as WCF declares them: names,
// namespaces, member order, required members and emission rules written from
// the service's tables, and operations that answer with what they read.
// DataContractSerializer drops a member that arrives out of order or in
// another namespace and refuses a request that lacks a required member or
// holds nil for a plain value, so an answer that lists every value shows that
// the request was written as the service reads it.
using System;
using System.Globalization;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.ServiceModel;
using System.Text;

namespace Dominio.ObjetosDeValor.Embarcador.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoUltimoPontoRoteirizacao
    {
        [EnumMember] Todos,
        [EnumMember] Retornando,
        [EnumMember] AteOrigem,
        [EnumMember] PontoMaisDistante,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum AcondicionamentoCarga
    {
        [EnumMember] NaoDefinido,
        [EnumMember] Paletizado,
        [EnumMember] Estivado,
        [EnumMember] Pendurado,
        [EnumMember] Granel,
        [EnumMember] Outros,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum DiaSemana
    {
        [EnumMember] Domingo,
        [EnumMember] Segunda,
        [EnumMember] Terca,
        [EnumMember] Quarta,
        [EnumMember] Quinta,
        [EnumMember] Sexta,
        [EnumMember] Sabado,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum IndicativoColetaEntrega
    {
        [EnumMember] NaoInformado,
        [EnumMember] Coleta,
        [EnumMember] Entrega,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum PagamentoMaritimo
    {
        [EnumMember] NaoDefinido,
        [EnumMember] Collect,
        [EnumMember] Prepaid,
        [EnumMember] PrepaidAbroad,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum SituacaoCarga
    {
        [EnumMember] NaLogistica,
        [EnumMember] Nova,
        [EnumMember] CalculoFrete,
        [EnumMember] AgTransportador,
        [EnumMember] AgNFe,
        [EnumMember] PendeciaDocumentos,
        [EnumMember] AgImpressaoDocumentos,
        [EnumMember] ProntoTransporte,
        [EnumMember] EmTransporte,
        [EnumMember] LiberadoPagamento,
        [EnumMember] Encerrada,
        [EnumMember] Cancelada,
        [EnumMember] AgIntegracao,
        [EnumMember] EmTransbordo,
        [EnumMember] Anulada,
        [EnumMember] Todas,
        [EnumMember] PermiteCTeManual,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum StatusEXP
    {
        [EnumMember] NaoDefinido,
        [EnumMember] AguardandoDistrib,
        [EnumMember] PEGerado,
        [EnumMember] EXPCancelada,
        [EnumMember] PEParcialGerado,
        [EnumMember] EXPEXPParcialDistrib,
        [EnumMember] Distrib,
        [EnumMember] PVGerado,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum StatusPedidoEmbarcador
    {
        [EnumMember] Todos,
        [EnumMember] NaoDefinido,
        [EnumMember] Aberto,
        [EnumMember] BloqueadoPorRegra,
        [EnumMember] BloqueadoPorVerba,
        [EnumMember] AguardandoSalesForce,
        [EnumMember] Liberado,
        [EnumMember] Encerrado,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoCalculoCargaFracionada
    {
        [EnumMember] Nenhum,
        [EnumMember] Tonelada,
        [EnumMember] MetroCubito,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoPedido
    {
        [EnumMember] Entrega,
        [EnumMember] Coleta,
        [EnumMember] Reentrega,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoProbe
    {
        [EnumMember] NaoDefinido,
        [EnumMember] Probe,
        [EnumMember] Termografo,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoArea
    {
        [EnumMember] Raio,
        [EnumMember] Poligono,
        [EnumMember] Ponto,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoTipoSubareaCliente
    {
        [EnumMember] Portaria,
        [EnumMember] Patio,
        [EnumMember] Estacionamento,
        [EnumMember] Balanca,
        [EnumMember] Carregamento,
        [EnumMember] Descarregamento,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum Vazio
    {
        [EnumMember] Todos,
        [EnumMember] Ida,
        [EnumMember] Volta,
    }
}

namespace Dominio.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores")]
    public enum TipoRateioProdutos
    {
        [EnumMember] Nenhum,
        [EnumMember] Peso,
        [EnumMember] Valor,
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    using Dominio.Enumeradores;
    using Dominio.ObjetosDeValor.Embarcador.Enumeradores;

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class AjusteDatasPedido
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public string DataPrevisaoEntrega;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string DataValidade;
        [DataMember(Order = 2, EmitDefaultValue = false)] public int ProtocoloPedido;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaRotaFrete
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public string Polilinha;
        [DataMember(Order = 1, EmitDefaultValue = false)] public int ProtocoloCarga;
        [DataMember(Order = 2, EmitDefaultValue = false)] public int TempoViagemMinutos;
        [DataMember(Order = 3, EmitDefaultValue = false)] public TipoUltimoPontoRoteirizacao? TipoUltimoPontoRoteirizacao;
    }

    // The load integration record with the members of simple, enumeration and
    // simple-array types; the service orders them itself (no Order given: by
    // ordinal comparison of their names). Its contract members are left out:
    // the serializer skips elements it does not know.
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaIntegracao
    {
        [DataMember(EmitDefaultValue = false)] public AcondicionamentoCarga? AcondicionamentoCarga;
        [DataMember(EmitDefaultValue = false)] public string Adicional1;
        [DataMember(EmitDefaultValue = false)] public string Adicional2;
        [DataMember(EmitDefaultValue = false)] public string Adicional3;
        [DataMember(EmitDefaultValue = false)] public string Adicional4;
        [DataMember(EmitDefaultValue = false)] public string Adicional5;
        [DataMember(EmitDefaultValue = false)] public string Adicional6;
        [DataMember(EmitDefaultValue = false)] public string Adicional7;
        [DataMember(EmitDefaultValue = false)] public bool? AntecipacaoICMS;
        [DataMember(EmitDefaultValue = false)] public int? CFOP;
        [DataMember(EmitDefaultValue = false)] public string[] CNPJsDestinatariosNaoAutorizados;
        [DataMember(EmitDefaultValue = false)] public bool? CargaDePreCarga;
        [DataMember(EmitDefaultValue = false)] public bool? CargaPaletizada;
        [DataMember(EmitDefaultValue = false)] public bool? CargaRefrigeradaPrecisaEnergia;
        [DataMember(EmitDefaultValue = false)] public string[] ChavesCTes;
        [DataMember(EmitDefaultValue = false)] public string ClusterRota;
        [DataMember(EmitDefaultValue = false)] public string CodigoAgrupamento;
        [DataMember(EmitDefaultValue = false)] public string CodigoAgrupamentoCarregamento;
        [DataMember(EmitDefaultValue = false)] public int? CodigoBooking;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoRota;
        [DataMember(EmitDefaultValue = false)] public int? CodigoOrdemServico;
        [DataMember(EmitDefaultValue = false)] public string CodigoPedidoCliente;
        [DataMember(EmitDefaultValue = false)] public string Companhia;
        [DataMember(EmitDefaultValue = false)] public string CondicaoExpedicao;
        [DataMember(EmitDefaultValue = false)] public bool? ContainerADefinir;
        [DataMember(EmitDefaultValue = false)] public bool? ContemCargaPerigosa;
        [DataMember(EmitDefaultValue = false)] public bool? ContemCargaRefrigerada;
        [DataMember(EmitDefaultValue = false)] public decimal? CubagemTotal;
        [DataMember(EmitDefaultValue = false)] public string DataAgendamento;
        [DataMember(EmitDefaultValue = false)] public string DataAnulacaoCarga;
        [DataMember(EmitDefaultValue = false)] public string DataCancelamentoCarga;
        [DataMember(EmitDefaultValue = false)] public string DataColeta;
        [DataMember(EmitDefaultValue = false)] public string DataCriacaoCarga;
        [DataMember(EmitDefaultValue = false)] public string DataCriacaoRemessa;
        [DataMember(EmitDefaultValue = false)] public string DataCriacaoVenda;
        [DataMember(EmitDefaultValue = false)] public string DataEstufagem;
        [DataMember(EmitDefaultValue = false)] public string DataFinalAcerto;
        [DataMember(EmitDefaultValue = false)] public string DataFinalCarregamento;
        [DataMember(EmitDefaultValue = false)] public string DataInclusaoBooking;
        [DataMember(EmitDefaultValue = false)] public string DataInclusaoPCP;
        [DataMember(EmitDefaultValue = false)] public string DataInicialAcerto;
        [DataMember(EmitDefaultValue = false)] public string DataInicioCarregamento;
        [DataMember(EmitDefaultValue = false)] public string DataInicioViagem;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoChegadaDestinatario;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoEntrega;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoInicioViagem;
        [DataMember(EmitDefaultValue = false)] public string DataSeparacaoMercadoria;
        [DataMember(EmitDefaultValue = false)] public string DataTerminoCarregamento;
        [DataMember(EmitDefaultValue = false)] public string DataUltimaLiberacao;
        [DataMember(EmitDefaultValue = false)] public string DataValidade;
        [DataMember(EmitDefaultValue = false)] public string DeliveryTerm;
        [DataMember(EmitDefaultValue = false)] public string DescricaoCarrierNavioViagem;
        [DataMember(EmitDefaultValue = false)] public string DescricaoRota;
        [DataMember(EmitDefaultValue = false)] public string DescricaoTipoPropostaFeeder;
        [DataMember(EmitDefaultValue = false)] public int? DiasItinerario;
        [DataMember(EmitDefaultValue = false)] public DiaSemana[] DiasRestricaoEntrega;
        [DataMember(EmitDefaultValue = false)] public int? DiasUteisPrazoTransportador;
        [DataMember(EmitDefaultValue = false)] public decimal? Distancia;
        [DataMember(EmitDefaultValue = false)] public string ETA;
        [DataMember(EmitDefaultValue = false)] public string ETS;
        [DataMember(EmitDefaultValue = false)] public string Embarque;
        [DataMember(EmitDefaultValue = false)] public bool? EntregaAgendada;
        [DataMember(EmitDefaultValue = false)] public bool? ExecaoCab;
        [DataMember(EmitDefaultValue = false)] public bool? FecharCargaAutomaticamente;
        [DataMember(EmitDefaultValue = false)] public int? FreeDeten;
        [DataMember(EmitDefaultValue = false)] public string GrupoFreteMaterial;
        [DataMember(EmitDefaultValue = false)] public string HoraPrevisaoEntrega;
        [DataMember(EmitDefaultValue = false)] public int? IDLoteTrizy;
        [DataMember(EmitDefaultValue = false)] public int? IDPropostaTrizy;
        [DataMember(EmitDefaultValue = false)] public string IMOClasse;
        [DataMember(EmitDefaultValue = false)] public string IMOSequencia;
        [DataMember(EmitDefaultValue = false)] public string IMOUnidade;
        [DataMember(EmitDefaultValue = false)] public string IdAutorizacao;
        [DataMember(EmitDefaultValue = false)] public string IdentificacaoAdicional;
        [DataMember(EmitDefaultValue = false)] public string ImpressoraNumero;
        [DataMember(EmitDefaultValue = false)] public string IndicadorPOF;
        [DataMember(EmitDefaultValue = false)] public IndicativoColetaEntrega? IndicativoColetaEntrega;
        [DataMember(EmitDefaultValue = false)] public decimal? KMAsfaltoAteDestino;
        [DataMember(EmitDefaultValue = false)] public decimal? KMChaoAteDestino;
        [DataMember(EmitDefaultValue = false)] public string[] Lacres;
        [DataMember(EmitDefaultValue = false)] public string MasterBL;
        [DataMember(EmitDefaultValue = false)] public bool? NaoAtualizarDadosDoPedido;
        [DataMember(EmitDefaultValue = false)] public bool? NaoGlobalizarPedido;
        [DataMember(EmitDefaultValue = false)] public string Navio;
        [DataMember(EmitDefaultValue = false)] public bool? NecessarioAjudante;
        [DataMember(EmitDefaultValue = false)] public bool? NecessitaAverbacao;
        [DataMember(EmitDefaultValue = false)] public int? NumeroAcerto;
        [DataMember(EmitDefaultValue = false)] public string NumeroAutorizacaoColetaEntrega;
        [DataMember(EmitDefaultValue = false)] public string NumeroBL;
        [DataMember(EmitDefaultValue = false)] public string NumeroBooking;
        [DataMember(EmitDefaultValue = false)] public string NumeroCE;
        [DataMember(EmitDefaultValue = false)] public string NumeroCIOT;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroCombis;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroCombisPagas;
        [DataMember(EmitDefaultValue = false)] public string NumeroControlePedido;
        [DataMember(EmitDefaultValue = false)] public string NumeroDIEmbarque;
        [DataMember(EmitDefaultValue = false)] public string NumeroEXP;
        [DataMember(EmitDefaultValue = false)] public int? NumeroEntregasFinais;
        [DataMember(EmitDefaultValue = false)] public string NumeroLacre1;
        [DataMember(EmitDefaultValue = false)] public string NumeroLacre2;
        [DataMember(EmitDefaultValue = false)] public string NumeroLacre3;
        [DataMember(EmitDefaultValue = false)] public string NumeroOSMae;
        [DataMember(EmitDefaultValue = false)] public string NumeroOrdem;
        [DataMember(EmitDefaultValue = false)] public string NumeroOrdemServico;
        [DataMember(EmitDefaultValue = false)] public string NumeroPager;
        [DataMember(EmitDefaultValue = false)] public int? NumeroPaletes;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroPaletesFracionado;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroPaletesPagos;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoCliente;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoDevolucao;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoEmbarcador;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoICT;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoProvisorio;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoTrocaNota;
        [DataMember(EmitDefaultValue = false)] public string NumeroPreCarga;
        [DataMember(EmitDefaultValue = false)] public string NumeroRastreioCorreios;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroSemiPaletes;
        [DataMember(EmitDefaultValue = false)] public decimal? NumeroSemiPaletesPagos;
        [DataMember(EmitDefaultValue = false)] public string Observacao;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoCTe;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoInterna;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoLocalEntrega;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoProposta;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoTransportador;
        [DataMember(EmitDefaultValue = false)] public string Onda;
        [DataMember(EmitDefaultValue = false)] public string OperadorCargaCPF;
        [DataMember(EmitDefaultValue = false)] public string OperadorCargaEmail;
        [DataMember(EmitDefaultValue = false)] public string OperadorCargaNome;
        [DataMember(EmitDefaultValue = false)] public string Ordem;
        [DataMember(EmitDefaultValue = false)] public int? OrdemColeta;
        [DataMember(EmitDefaultValue = false)] public int? OrdemColetaProgramada;
        [DataMember(EmitDefaultValue = false)] public int? OrdemEntrega;
        [DataMember(EmitDefaultValue = false)] public PagamentoMaritimo? PagamentoMaritimo;
        [DataMember(EmitDefaultValue = false)] public string ParametroIdentificacaoCliente;
        [DataMember(EmitDefaultValue = false)] public bool? PedidoDeDevolucao;
        [DataMember(EmitDefaultValue = false)] public bool? PedidoDeSVMTerceiro;
        [DataMember(EmitDefaultValue = false)] public bool? PedidoPallet;
        [DataMember(EmitDefaultValue = false)] public bool? PedidoTrocaNota;
        [DataMember(EmitDefaultValue = false)] public decimal? PercentualADValorem;
        [DataMember(EmitDefaultValue = false)] public bool? PermiteQuebraPedidoMultiplosCarregamentos;
        [DataMember(EmitDefaultValue = false)] public decimal? PesoBruto;
        [DataMember(EmitDefaultValue = false)] public decimal? PesoLiquido;
        [DataMember(EmitDefaultValue = false)] public decimal? PesoTotalPaletes;
        [DataMember(EmitDefaultValue = false)] public string PortoChegada;
        [DataMember(EmitDefaultValue = false)] public string PortoSaida;
        [DataMember(EmitDefaultValue = false)] public bool? PossuiGenset;
        [DataMember(EmitDefaultValue = false)] public bool? PossuiPendenciaRoteirizacao;
        [DataMember(EmitDefaultValue = false)] public string PrevisaoEntregaTransportador;
        [DataMember(EmitDefaultValue = false)] public bool? ProdutoVolumoso;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public long? ProtocoloCotacao;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloPedido;
        [DataMember(EmitDefaultValue = false)] public int? QuantidadeConhecimentosTaxaDocumentacao;
        [DataMember(EmitDefaultValue = false)] public int? QuantidadeContainerBooking;
        [DataMember(EmitDefaultValue = false)] public int? QuantidadeTipoContainerReserva;
        [DataMember(EmitDefaultValue = false)] public int? QuantidadeVolumes;
        [DataMember(EmitDefaultValue = false)] public bool? RealizarCobrancaTaxaDocumentacao;
        [DataMember(EmitDefaultValue = false)] public string RefEXPTransferencia;
        [DataMember(EmitDefaultValue = false)] public string Reserva;
        [DataMember(EmitDefaultValue = false)] public string RestricaoEntrega;
        [DataMember(EmitDefaultValue = false)] public string Resumo;
        [DataMember(EmitDefaultValue = false)] public string RotaEmbarcador;
        [DataMember(EmitDefaultValue = false)] public string SenhaAgendamentoEntrega;
        [DataMember(EmitDefaultValue = false)] public SituacaoCarga? SituacaoCarga;
        [DataMember(EmitDefaultValue = false)] public StatusEXP? StatusEXP;
        [DataMember(EmitDefaultValue = false)] public StatusPedidoEmbarcador? StatusPedidoEmbarcador;
        [DataMember(EmitDefaultValue = false)] public int? TaraContainer;
        [DataMember(EmitDefaultValue = false)] public string Temperatura;
        [DataMember(EmitDefaultValue = false)] public string TemperaturaObservacao;
        [DataMember(EmitDefaultValue = false)] public TipoCalculoCargaFracionada? TipoCalculoCargaFracionada;
        [DataMember(EmitDefaultValue = false)] public string TipoEmbarque;
        [DataMember(EmitDefaultValue = false)] public TipoPedido? TipoPedido;
        [DataMember(EmitDefaultValue = false)] public TipoProbe? TipoProbe;
        [DataMember(EmitDefaultValue = false)] public TipoRateioProdutos? TipoRateioProdutos;
        [DataMember(EmitDefaultValue = false)] public string TipoSeguro;
        [DataMember(EmitDefaultValue = false)] public string TipoServico;
        [DataMember(EmitDefaultValue = false)] public bool? UsarOutroEnderecoDestino;
        [DataMember(EmitDefaultValue = false)] public bool? UsarOutroEnderecoOrigem;
        [DataMember(EmitDefaultValue = false)] public string UsuarioCriacaoRemessa;
        [DataMember(EmitDefaultValue = false)] public bool? UtilizarTipoTomadorInformado;
        [DataMember(EmitDefaultValue = false)] public bool? ValidarNumeroContainer;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorCusteioSVM;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorCustoFrete;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorDescarga;
        [DataMember(EmitDefaultValue = false)] public bool? ValorFreteCalculado;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFreteCobradoCliente;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFreteInformativo;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorPedagio;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTaxaDocumento;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTaxaFeeder;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTotalPaletes;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTotalPedido;
        [DataMember(EmitDefaultValue = false)] public string Vendedor;
        [DataMember(EmitDefaultValue = false)] public bool? ViagemJaFoiFinalizada;
    }

    // The booking contracts: every member required, in the service's schema order.
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class Booking
    {
        [DataMember(Order = 0, IsRequired = true)] public string ProtocolReferenceIntegration;
        [DataMember(Order = 1, IsRequired = true)] public string ClientReference;
        [DataMember(Order = 2, IsRequired = true)] public string Reference;
        [DataMember(Order = 3, IsRequired = true)] public int ModeOfTransport;
        [DataMember(Order = 4, IsRequired = true)] public int TypeOfTransport;
        [DataMember(Order = 5, IsRequired = true)] public BookingStatus Status;
        [DataMember(Order = 6, IsRequired = true)] public BookingPortage Portage;
        [DataMember(Order = 7, IsRequired = true)] public BookingContainer Container;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingStatus
    {
        [DataMember(Order = 0, IsRequired = true)] public int ShipmentStatus;
        [DataMember(Order = 1, IsRequired = true)] public BookingStatusMaritme StatusMaritme;
        [DataMember(Order = 2, IsRequired = true)] public BookingStatusAir StatusAir;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingStatusMaritme
    {
        [DataMember(Order = 0, IsRequired = true)] public string StatusCode;
        [DataMember(Order = 1, IsRequired = true)] public DateTime StatusDateTime;
        [DataMember(Order = 2, IsRequired = true)] public string UTCTimeDifference;
        [DataMember(Order = 3, IsRequired = true)] public string StatusLocation;
        [DataMember(Order = 4, IsRequired = true)] public string StatusRemarks;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingStatusAir
    {
        [DataMember(Order = 0, IsRequired = true)] public string StatusCode;
        [DataMember(Order = 1, IsRequired = true)] public DateTime StatusDateTime;
        [DataMember(Order = 2, IsRequired = true)] public string UTCTimeDifference;
        [DataMember(Order = 3, IsRequired = true)] public string StatusLocation;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingPortage
    {
        [DataMember(Order = 0, IsRequired = true)] public BookingPortageFreight Freight;
        [DataMember(Order = 1, IsRequired = true)] public BookingPortageRoutingInformation RoutingInformation;
        [DataMember(Order = 2, IsRequired = true)] public BookingPortageCargoDetails CargoDetails;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingPortageFreight
    {
        [DataMember(Order = 0, IsRequired = true)] public DateTime BookingDate;
        [DataMember(Order = 1, IsRequired = true)] public int BookingNumber;
        [DataMember(Order = 2, IsRequired = true)] public string Despachante;
        [DataMember(Order = 3, IsRequired = true)] public string PortOfLoading;
        [DataMember(Order = 4, IsRequired = true)] public DateTime PortOfLoadingETS;
        [DataMember(Order = 5, IsRequired = true)] public DateTime PortOfDischargeETA;
        [DataMember(Order = 6, IsRequired = true)] public DateTime RevisionOfDeparture;
        [DataMember(Order = 7, IsRequired = true)] public DateTime Departure;
        [DataMember(Order = 8, IsRequired = true)] public DateTime RevisionArrival;
        [DataMember(Order = 9, IsRequired = true)] public DateTime FinalArrival;
        [DataMember(Order = 10, IsRequired = true)] public DateTime GateOutDestination;
        [DataMember(Order = 11, IsRequired = true)] public string ShippingLineSCACCode;
        [DataMember(Order = 12, IsRequired = true)] public string OceanBLNo;
        [DataMember(Order = 13, IsRequired = true)] public string VoyageNo;
        [DataMember(Order = 14, IsRequired = true)] public string VesselName;
        [DataMember(Order = 15, IsRequired = true)] public int ShipmentMovement;
        [DataMember(Order = 16, IsRequired = true)] public DateTime CargoDeadline;
        [DataMember(Order = 17, IsRequired = true)] public DateTime DraftDeadline;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingPortageRoutingInformation
    {
        [DataMember(Order = 0, IsRequired = true)] public int RoutingCode;
        [DataMember(Order = 1, IsRequired = true)] public int VoyageNo;
        [DataMember(Order = 2, IsRequired = true)] public string VesselName;
        [DataMember(Order = 3, IsRequired = true)] public string PortOfoadingLocation;
        [DataMember(Order = 4, IsRequired = true)] public DateTime PortOfLoading;
        [DataMember(Order = 5, IsRequired = true)] public string PortOfDischargLocation;
        [DataMember(Order = 6, IsRequired = true)] public DateTime PortOfDischarge;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingPortageCargoDetails
    {
        [DataMember(Order = 0, IsRequired = true)] public int TotalNumberOfPackages;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingContainer
    {
        [DataMember(Order = 0, IsRequired = true)] public BookingContainerDetails ContainerDetails;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class BookingContainerDetails
    {
        [DataMember(Order = 0, IsRequired = true)] public DateTime EmptyGate;
        [DataMember(Order = 1, IsRequired = true)] public string TerminalName;
        [DataMember(Order = 2, IsRequired = true)] public DateTime ContainerAtCY;
        [DataMember(Order = 3, IsRequired = true)] public string ContainerNumber;
        [DataMember(Order = 4, IsRequired = true)] public string SealNumber;
        [DataMember(Order = 5, IsRequired = true)] public DateTime EmptyGateInDestination;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Logistica
{
    using Dominio.ObjetosDeValor.Embarcador.Enumeradores;

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Logistica")]
    public class SubareaCliente
    {
        [DataMember(EmitDefaultValue = false)] public string Area;
        [DataMember(EmitDefaultValue = false)] public int? Codigo;
        [DataMember(EmitDefaultValue = false)] public double? CodigoCliente;
        [DataMember(EmitDefaultValue = false)] public string Descricao;
        [DataMember(EmitDefaultValue = false)] public TipoTipoSubareaCliente? TipoSubarea;
    }
}

namespace Dominio.ObjetosDeValor
{
    using Dominio.ObjetosDeValor.Embarcador.Enumeradores;
    using Dominio.ObjetosDeValor.Embarcador.Logistica;

    // A customer party, every member; the service orders them itself.
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor")]
    public class Cliente
    {
        [DataMember(EmitDefaultValue = false)] public string Area;
        [DataMember(EmitDefaultValue = false)] public string Bairro;
        [DataMember(EmitDefaultValue = false)] public string CEP;
        [DataMember(EmitDefaultValue = false)] public string CPFCNPJ;
        [DataMember(EmitDefaultValue = false)] public string Cidade;
        [DataMember(EmitDefaultValue = false)] public object[] Cidades;
        [DataMember(EmitDefaultValue = false)] public string ClassificacaoPessoaCor;
        [DataMember(EmitDefaultValue = false)] public double? Codigo;
        [DataMember(EmitDefaultValue = false)] public int? CodigoAtividade;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracao;
        [DataMember(EmitDefaultValue = false)] public int? CodigoPais;
        [DataMember(EmitDefaultValue = false)] public string Complemento;
        [DataMember(EmitDefaultValue = false)] public string DataCadastro;
        [DataMember(EmitDefaultValue = false)] public string DescricaoAtividade;
        [DataMember(EmitDefaultValue = false)] public string DescricaoPais;
        [DataMember(EmitDefaultValue = false)] public string Emails;
        [DataMember(EmitDefaultValue = false)] public string EmailsContador;
        [DataMember(EmitDefaultValue = false)] public string EmailsContato;
        [DataMember(EmitDefaultValue = false)] public string EmailsTransportador;
        [DataMember(EmitDefaultValue = false)] public string Endereco;
        [DataMember(EmitDefaultValue = false)] public bool? Exportacao;
        [DataMember(EmitDefaultValue = false)] public string IM;
        [DataMember(EmitDefaultValue = false)] public string InscricaoSuframa;
        [DataMember(EmitDefaultValue = false)] public double? Latitude;
        [DataMember(EmitDefaultValue = false)] public int? Localidade;
        [DataMember(EmitDefaultValue = false)] public double? Longitude;
        [DataMember(EmitDefaultValue = false)] public string Nome;
        [DataMember(EmitDefaultValue = false)] public string NomeFantasia;
        [DataMember(EmitDefaultValue = false)] public string Numero;
        [DataMember(EmitDefaultValue = false)] public string NumeroDocumentoExportacao;
        [DataMember(EmitDefaultValue = false)] public bool? PontoTransbordo;
        [DataMember(EmitDefaultValue = false)] public string RGIE;
        [DataMember(EmitDefaultValue = false)] public int? Raio;
        [DataMember(EmitDefaultValue = false)] public string RazaoSocial;
        [DataMember(EmitDefaultValue = false)] public bool? SalvarEndereco;
        [DataMember(EmitDefaultValue = false)] public string SiglaPais;
        [DataMember(EmitDefaultValue = false)] public bool? StatusEmails;
        [DataMember(EmitDefaultValue = false)] public bool? StatusEmailsContador;
        [DataMember(EmitDefaultValue = false)] public bool? StatusEmailsContato;
        [DataMember(EmitDefaultValue = false)] public bool? StatusEmailsTransportador;
        [DataMember(EmitDefaultValue = false)] public SubareaCliente[] Subareas;
        [DataMember(EmitDefaultValue = false)] public string Telefone1;
        [DataMember(EmitDefaultValue = false)] public string Telefone2;
        [DataMember(EmitDefaultValue = false)] public string Tipo;
        [DataMember(EmitDefaultValue = false)] public TipoArea? TipoArea;
        [DataMember(EmitDefaultValue = false)] public string UF;
    }
}

// The customer REST namespace, with the segment the tests' deployment sets.
namespace Dominio.ObjetosDeValor.WebService.Rest.Cliente
{
    using Dominio.ObjetosDeValor.Embarcador.Enumeradores;

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Exemplo")]
    public class Pedido
    {
        [DataMember(EmitDefaultValue = false)] public string ProtocoloPedido;
        [DataMember(EmitDefaultValue = false)] public Stage[] Stage;
    }

    // Without the members of types shared with other services (skipped when read).
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Exemplo")]
    public class Stage
    {
        [DataMember(EmitDefaultValue = false)] public string Agrupamento;
        [DataMember(EmitDefaultValue = false)] public decimal? Distancia;
        [DataMember(EmitDefaultValue = false)] public Dominio.ObjetosDeValor.Cliente Expedidor;
        [DataMember(EmitDefaultValue = false)] public bool? NaoPossuiValePedagio;
        [DataMember(EmitDefaultValue = false)] public string NumeroStage;
        [DataMember(EmitDefaultValue = false)] public int? NumeroVeiculo;
        [DataMember(EmitDefaultValue = false)] public int? OrdemEntrega;
        [DataMember(EmitDefaultValue = false)] public Dominio.ObjetosDeValor.Cliente Recebedor;
        [DataMember(EmitDefaultValue = false)] public bool? RelevanciaCusto;
        [DataMember(EmitDefaultValue = false)] public Vazio? TipoPercurso;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Rest
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest")]
    public class Motorista
    {
        [DataMember(EmitDefaultValue = false)] public string CPF;
        [DataMember(EmitDefaultValue = false)] public string Nome;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest")]
    public class Veiculo
    {
        [DataMember(EmitDefaultValue = false)] public string Placa;
        [DataMember(EmitDefaultValue = false)] public Veiculo[] Reboques;
    }

    // Without the members of types shared with other services (skipped when read).
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest")]
    public class DocumentoTransporte
    {
        [DataMember(EmitDefaultValue = false)] public string DataCriacaoCarga;
        [DataMember(EmitDefaultValue = false)] public bool? DocumentoGlobalizado;
        [DataMember(EmitDefaultValue = false)] public string[] Lacres;
        [DataMember(EmitDefaultValue = false)] public Motorista[] Motoristas;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public Dominio.ObjetosDeValor.WebService.Rest.Cliente.Pedido[] Pedido;
        [DataMember(EmitDefaultValue = false)] public Veiculo Veiculo;
    }
}

// Answers written by the service: a load summary and the freight apportioned
// to products.
namespace Dominio.ObjetosDeValor.WebService.Carga.Resumo
{
    [DataContract(Name = "Carga", Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo")]
    public class ResumoCarga
    {
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public ResumoPedido[] Pedidos;
        [DataMember(EmitDefaultValue = false)] public int Protocolo;
        [DataMember(EmitDefaultValue = false)] public string Situacao;
    }

    [DataContract(Name = "Pedido", Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo")]
    public class ResumoPedido
    {
        [DataMember(EmitDefaultValue = false)] public Documento[] CTe;
        [DataMember(EmitDefaultValue = false)] public Documento[] NFSe;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoEmbarcador;
        [DataMember(EmitDefaultValue = false)] public int Protocolo;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo")]
    public class Documento
    {
        [DataMember(EmitDefaultValue = false)] public string ChaveCTe;
        [DataMember(EmitDefaultValue = false)] public string CodigoMensagem;
        [DataMember(EmitDefaultValue = false)] public string Mensagem;
        [DataMember(EmitDefaultValue = false)] public string Status;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Pedido
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class RateioFreteProduto
    {
        [DataMember(EmitDefaultValue = false)] public string ChaveNFe;
        [DataMember(EmitDefaultValue = false)] public string CodigoProduto;
        [DataMember(EmitDefaultValue = false)] public string DescricaoProduto;
        [DataMember(EmitDefaultValue = false)] public RateioFreteProdutoComponentes[] ListaRateioComponentes;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedido;
        [DataMember(EmitDefaultValue = false)] public decimal ValorRateado;
        [DataMember(EmitDefaultValue = false)] public decimal ValorRateadoFreteLiquido;
        [DataMember(EmitDefaultValue = false)] public decimal ValorRateadoICMS;
        [DataMember(EmitDefaultValue = false)] public decimal ValorRateadoValePedagio;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class RateioFreteProdutoComponentes
    {
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoComponente;
        [DataMember(EmitDefaultValue = false)] public string DescricaoComponente;
        [DataMember(EmitDefaultValue = false)] public decimal ValorRateadoComponete;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CodigosIntegracao
    {
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoFilial;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedidoEmbarcador;
    }

    // Shared with the other services; its members are of no concern here.
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class Protocolos
    {
    }
}

namespace ZIV.WebService
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfCargapqvO6z3K
    {
        [DataMember(EmitDefaultValue = false)] public string Mensagem;
        [DataMember(EmitDefaultValue = false)] public Dominio.ObjetosDeValor.WebService.Carga.Resumo.ResumoCarga Objeto;
        [DataMember(EmitDefaultValue = false)] public bool Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfArrayOfRateioFreteProdutoknUzgH84
    {
        [DataMember(EmitDefaultValue = false)] public string DataRetorno;
        [DataMember(EmitDefaultValue = false)] public Dominio.ObjetosDeValor.Embarcador.Pedido.RateioFreteProduto[] Objeto;
        [DataMember(EmitDefaultValue = false)] public bool Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfboolean
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public int CodigoMensagem;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string DataRetorno;
        [DataMember(Order = 2, EmitDefaultValue = false)] public string Mensagem;
        [DataMember(Order = 3, EmitDefaultValue = false)] public bool Objeto;
        [DataMember(Order = 4, EmitDefaultValue = false)] public bool Status;
    }
}

namespace ZIV.WebService
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfint
    {
        [DataMember(EmitDefaultValue = false)] public string Mensagem;
        [DataMember(EmitDefaultValue = false)] public int Objeto;
        [DataMember(EmitDefaultValue = false)] public bool Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfProtocolosVQbIXuKl
    {
        [DataMember(EmitDefaultValue = false)] public string Mensagem;
        [DataMember(EmitDefaultValue = false)] public bool Status;
    }
}

namespace Cargas
{
    using Dominio.ObjetosDeValor.Embarcador.Enumeradores;
    using Dominio.ObjetosDeValor.WebService.Carga;
    using ZIV.WebService;

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface ICargas
    {
        [OperationContract] RetornoOfboolean RecebimentoBooking(Booking booking);
        [OperationContract] RetornoOfboolean InformarRotaCarga(CargaRotaFrete rotaFrete);
        [OperationContract] RetornoOfboolean AjustarDatasPedido(AjusteDatasPedido ajusteDatasPedido);
        [OperationContract] RetornoOfProtocolosVQbIXuKl AdicionarCarga(CargaIntegracao cargaIntegracao);
        [OperationContract] RetornoOfboolean EnviarCancelamentoCarga(global::Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCarga envioCancelamentoCarga);
        [OperationContract] RetornoOfboolean AdicionarAgrupamentoDeCargas(global::Dominio.ObjetosDeValor.WebService.Carga.Agrupamento.Agrupador Agrupador);
        [OperationContract] RetornoOfboolean AlterarPedido(global::Dominio.ObjetosDeValor.WebService.Pedido.AlteracaoPedido alteracaoPedido);
        [OperationContract] RetornoOfboolean GerarEncaixeRetira(global::Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira.Carregamento carregamentoIntegracao);
        [OperationContract] RetornoOfboolean GerarCarregamento(global::Dominio.ObjetosDeValor.Embarcador.Carga.Carregamento carregamento);
        [OperationContract] RetornoOfboolean InformarDadosTransporteCarga(global::Dominio.ObjetosDeValor.WebService.Carga.DadosTransporte dadosTransporte);
        [OperationContract] RetornoOfboolean SolicitarPreCalculoCarga(global::Dominio.ObjetosDeValor.WebService.Carga.CargaPreCalculoFrete cargaIntegracaoPreCalculo);
        [OperationContract] RetornoOfboolean IntegrarValePedagioCarga(global::Dominio.ObjetosDeValor.WebService.Carga.ValePedagio integracaoValePedagio);
        [OperationContract] RetornoOfboolean InformarEmbarqueContainer(global::Dominio.ObjetosDeValor.WebService.Carga.EmbarqueContainer embarqueContainer);
        [OperationContract] RetornoOfboolean CallbackIntegracaoBooking(global::Dominio.ObjetosDeValor.WebService.Carga.RetornoBooking retornoBooking);
        [OperationContract] RetornoOfboolean AdicionarCargaCompleta(global::Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracaoCompleta cargaIntegracaoCompleta);
        [OperationContract] RetornoOfboolean EnviarCargaDocumentos(global::Dominio.ObjetosDeValor.WebService.Carga.CargaDocumentos cargaDocumentos);
        [OperationContract] RetornoOfCargapqvO6z3K BuscarResumoCargaPorCodigosIntegracao(CodigosIntegracao codigosIntegracao);
        [OperationContract] RetornoOfArrayOfRateioFreteProdutoknUzgH84 ConsultarRateioFreteProdutos(Protocolos protocolo);
        [OperationContract] RetornoOfint SalvarDocumentoTransporte(Dominio.ObjetosDeValor.WebService.Rest.DocumentoTransporte documentoTransporte);
    }

    public class Cargas : ICargas
    {
        // Every data member in wire order as Name=value; a contract in braces.
        static string Dump(object value)
        {
            if (value == null)
                return "null";
            if (value is DateTime)
                return ((DateTime)value).ToString("s", CultureInfo.InvariantCulture);
            if (value is Array)
                return "[" + string.Join(",", ((Array)value).Cast<object>().Select(Dump)) + "]";
            Type type = value.GetType();
            if (type.GetCustomAttributes(typeof(DataContractAttribute), false).Length == 0 || type.IsEnum)
                return Convert.ToString(value, CultureInfo.InvariantCulture);
            var members = type.GetFields()
                .Select(f => new { Field = f, Member = (DataMemberAttribute)f.GetCustomAttributes(typeof(DataMemberAttribute), false)[0] })
                .OrderBy(m => m.Member.Order).ThenBy(m => m.Field.Name, StringComparer.Ordinal);
            var text = new StringBuilder("{");
            foreach (var m in members) {
                if (text.Length > 1)
                    text.Append(';');
                text.Append(m.Field.Name).Append('=').Append(Dump(m.Field.GetValue(value)));
            }
            return text.Append('}').ToString();
        }

        static RetornoOfboolean Answer(object received)
        {
            return new RetornoOfboolean { Mensagem = Dump(received), Objeto = received != null, Status = true };
        }

        public RetornoOfboolean RecebimentoBooking(Booking booking) { return Answer(booking); }
        public RetornoOfboolean InformarRotaCarga(CargaRotaFrete rotaFrete) { return Answer(rotaFrete); }
        public RetornoOfboolean AjustarDatasPedido(AjusteDatasPedido ajusteDatasPedido) { return Answer(ajusteDatasPedido); }

        // How many members of the received contract tree arrived, and the paths
        // of those that did not.
        static RetornoOfboolean Counted(object received)
        {
            int total = 0;
            var missing = new System.Collections.Generic.List<string>();
            Count(received, "", ref total, missing);
            return new RetornoOfboolean {
                // No Objeto: the operations answer with envelopes of different payloads.
                Mensagem = "read " + (total - missing.Count) + " of " + total + "; missing: " + string.Join(",", missing),
                Status = true,
            };
        }

        static void Count(object value, string path, ref int total, System.Collections.Generic.List<string> missing)
        {
            if (value == null || value.GetType().IsEnum
                || value.GetType().GetCustomAttributes(typeof(DataContractAttribute), false).Length == 0)
                return;
            foreach (FieldInfo field in value.GetType().GetFields()) {
                ++total;
                object member = field.GetValue(value);
                string name = path + field.Name;
                if (member == null) {
                    missing.Add(name);
                } else if (member is Array) {
                    int i = 0;
                    foreach (object item in (Array)member)
                        Count(item, name + "[" + i++ + "].", ref total, missing);
                } else {
                    Count(member, name + ".", ref total, missing);
                }
            }
        }

        public RetornoOfboolean EnviarCancelamentoCarga(global::Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCarga envioCancelamentoCarga) { return Counted(envioCancelamentoCarga); }
        public RetornoOfboolean AdicionarAgrupamentoDeCargas(global::Dominio.ObjetosDeValor.WebService.Carga.Agrupamento.Agrupador Agrupador) { return Counted(Agrupador); }
        public RetornoOfboolean AlterarPedido(global::Dominio.ObjetosDeValor.WebService.Pedido.AlteracaoPedido alteracaoPedido) { return Counted(alteracaoPedido); }
        public RetornoOfboolean GerarEncaixeRetira(global::Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira.Carregamento carregamentoIntegracao) { return Counted(carregamentoIntegracao); }
        public RetornoOfboolean GerarCarregamento(global::Dominio.ObjetosDeValor.Embarcador.Carga.Carregamento carregamento) { return Counted(carregamento); }
        public RetornoOfboolean InformarDadosTransporteCarga(global::Dominio.ObjetosDeValor.WebService.Carga.DadosTransporte dadosTransporte) { return Counted(dadosTransporte); }
        public RetornoOfboolean SolicitarPreCalculoCarga(global::Dominio.ObjetosDeValor.WebService.Carga.CargaPreCalculoFrete cargaIntegracaoPreCalculo) { return Counted(cargaIntegracaoPreCalculo); }
        public RetornoOfboolean IntegrarValePedagioCarga(global::Dominio.ObjetosDeValor.WebService.Carga.ValePedagio integracaoValePedagio) { return Counted(integracaoValePedagio); }
        public RetornoOfboolean InformarEmbarqueContainer(global::Dominio.ObjetosDeValor.WebService.Carga.EmbarqueContainer embarqueContainer) { return Counted(embarqueContainer); }
        public RetornoOfboolean CallbackIntegracaoBooking(global::Dominio.ObjetosDeValor.WebService.Carga.RetornoBooking retornoBooking) { return Counted(retornoBooking); }
        public RetornoOfboolean AdicionarCargaCompleta(global::Dominio.ObjetosDeValor.WebService.Carga.CargaIntegracaoCompleta cargaIntegracaoCompleta) { return Counted(cargaIntegracaoCompleta); }
        public RetornoOfboolean EnviarCargaDocumentos(global::Dominio.ObjetosDeValor.WebService.Carga.CargaDocumentos cargaDocumentos) { return Counted(cargaDocumentos); }

        public RetornoOfCargapqvO6z3K BuscarResumoCargaPorCodigosIntegracao(CodigosIntegracao codigos)
        {
            var documento = new Dominio.ObjetosDeValor.WebService.Carga.Resumo.Documento {
                ChaveCTe = "35261200000000000000570010000000011000000010", Status = "Autorizado" };
            var pedido = new Dominio.ObjetosDeValor.WebService.Carga.Resumo.ResumoPedido {
                CTe = new[] { documento }, NFSe = new Dominio.ObjetosDeValor.WebService.Carga.Resumo.Documento[0],
                NumeroPedidoEmbarcador = codigos.NumeroPedidoEmbarcador, Protocolo = 5 };
            return new RetornoOfCargapqvO6z3K {
                Mensagem = codigos.CodigoIntegracaoFilial,
                Objeto = new Dominio.ObjetosDeValor.WebService.Carga.Resumo.ResumoCarga {
                    NumeroCarga = codigos.NumeroCarga, Pedidos = new[] { pedido }, Protocolo = 77, Situacao = "Emitida" },
                Status = true,
            };
        }

        public RetornoOfArrayOfRateioFreteProdutoknUzgH84 ConsultarRateioFreteProdutos(Protocolos protocolo)
        {
            var icms = new Dominio.ObjetosDeValor.Embarcador.Pedido.RateioFreteProdutoComponentes {
                CodigoIntegracaoComponente = "ICMS", ValorRateadoComponete = 12.34m };
            return new RetornoOfArrayOfRateioFreteProdutoknUzgH84 {
                DataRetorno = "17/12/2026",
                Objeto = new[] {
                    new Dominio.ObjetosDeValor.Embarcador.Pedido.RateioFreteProduto {
                        CodigoProduto = "P-1", ListaRateioComponentes = new[] { icms }, ValorRateado = 100.5m,
                        ValorRateadoICMS = 12.34m },
                    new Dominio.ObjetosDeValor.Embarcador.Pedido.RateioFreteProduto { CodigoProduto = "P-2" },
                },
                Status = true,
            };
        }

        // A transport document as read; each customer party by the members that
        // did not arrive.
        public RetornoOfint SalvarDocumentoTransporte(Dominio.ObjetosDeValor.WebService.Rest.DocumentoTransporte documento)
        {
            var pedidos = documento.Pedido;
            var stage = pedidos != null && pedidos.Length > 0 && pedidos[0].Stage != null && pedidos[0].Stage.Length > 0
                ? pedidos[0].Stage[0] : null;
            string parties = stage == null ? "none" : Missing(stage.Expedidor) + "|" + Missing(stage.Recebedor);
            if (stage != null) {
                stage.Expedidor = null;
                stage.Recebedor = null;
            }
            return new RetornoOfint { Mensagem = Dump(documento) + " parties " + parties, Objeto = 1, Status = true };
        }

        static string Missing(object value)
        {
            if (value == null)
                return "null";
            var fields = value.GetType().GetFields();
            var missing = fields.Where(f => f.GetValue(value) == null).Select(f => f.Name).ToArray();
            return "read " + (fields.Length - missing.Length) + " of " + fields.Length + ", missing: " + string.Join(",", missing);
        }

        // How many of the declared members arrived, the names of those that did
        // not, and a few values.
        public RetornoOfProtocolosVQbIXuKl AdicionarCarga(CargaIntegracao carga)
        {
            var fields = typeof(CargaIntegracao).GetFields();
            var missing = fields.Where(f => f.GetValue(carga) == null).Select(f => f.Name).ToArray();
            string dias = carga.DiasRestricaoEntrega == null ? "null" : string.Join(",", carga.DiasRestricaoEntrega);
            return new RetornoOfProtocolosVQbIXuKl {
                Mensagem = "read " + (fields.Length - missing.Length) + " of " + fields.Length
                    + "; missing: " + string.Join(",", missing)
                    + "; ProtocoloCotacao=" + carga.ProtocoloCotacao + "; SituacaoCarga=" + carga.SituacaoCarga
                    + "; DiasRestricaoEntrega=" + dias + "; CubagemTotal=" + Convert.ToString(carga.CubagemTotal, CultureInfo.InvariantCulture),
                Status = true,
            };
        }
    }
}
