// More cargo-only contracts of the cargo service as WCF declares them, written
// from the service's tables: every member of simple, enumeration and
// cargo-only contract or array type, with no Order given (the service orders
// them by ordinal comparison of their names). Members of types shared with the
// other services are left out: the serializer skips elements it does not know.
// TipoIntegracao lists only its two identifiers with a fixed place.
using System;
using System.Runtime.Serialization;

namespace Dominio.ObjetosDeValor.Embarcador.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class Carregamento
    {
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.BlocosPedidosCarregamento[] BlocosPedidosCarregamento;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoFilial;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoTipoCarga;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoTipoOperacao;
        [DataMember(EmitDefaultValue = false)] public string CodigoModeloVeicular;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarregamento;
        [DataMember(EmitDefaultValue = false)] public string Observacao;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarregamento;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloIntegracaoCarga;
        [DataMember(EmitDefaultValue = false)] public string ProtocoloPreCarga;
        [DataMember(EmitDefaultValue = false)] public int[] ProtocolosPedidos;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga")]
    public class BlocoCarregamento
    {
        [DataMember(EmitDefaultValue = false)] public string Bloco;
        [DataMember(EmitDefaultValue = false)] public int? Codigo;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum SituacaoCancelamentoCarga
    {
        [EnumMember] AgConfirmacao,
        [EnumMember] EmCancelamento,
        [EnumMember] Cancelada,
        [EnumMember] RejeicaoCancelamento,
        [EnumMember] Anulada,
        [EnumMember] Reprovada,
        [EnumMember] AgCancelamentoMDFe,
        [EnumMember] AgCancelamentoAverbacaoMDFe,
        [EnumMember] AgCancelamentoCTe,
        [EnumMember] AgCancelamentoAverbacaoCTe,
        [EnumMember] AgIntegracao,
        [EnumMember] FinalizandoCancelamento,
        [EnumMember] AgAprovacaoSolicitacao,
        [EnumMember] SolicitacaoReprovada,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoCancelamentoCarga
    {
        [EnumMember] Cancelamento,
        [EnumMember] Anulacao,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoIntegracao
    {
        [EnumMember] NaoInformada,
        [EnumMember] NaoPossuiIntegracao,
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Financeiro
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro")]
    public class Justificativa
    {
        [DataMember(EmitDefaultValue = false)] public int? Codigo;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegradao;
        [DataMember(EmitDefaultValue = false)] public string Descricao;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Pedido
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class BlocosPedidosCarregamento
    {
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga.BlocoCarregamento[] BlocosCarregamento;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloPedido;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class DadosTransporte
    {
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaPreCalculoFrete
    {
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carga.CargaPreCalculoFreteDadosPedido[] DadosPedidos;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public string ProtocoloTipoOperacao;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class ValePedagio
    {
        [DataMember(EmitDefaultValue = false)] public bool? CompraComEixosSuspensos;
        [DataMember(EmitDefaultValue = false)] public string NumeroValePedagio;
        [DataMember(EmitDefaultValue = false)] public string Observacao;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carga.PracaValePedagio[] PracasValePedagio;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public int? QuantidadeEixos;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoIntegracao? TipoIntegradora;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTotalValePedagio;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class EmbarqueContainer
    {
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracaoContainer;
        [DataMember(EmitDefaultValue = false)] public string DataEmbarque;
        [DataMember(EmitDefaultValue = false)] public string Descricao;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class RetornoBooking
    {
        [DataMember(EmitDefaultValue = false)] public int? CodigoMensagem;
        [DataMember(EmitDefaultValue = false)] public string Mensagem;
        [DataMember(EmitDefaultValue = false)] public string ProtocoloReferencia;
        [DataMember(EmitDefaultValue = false)] public bool? Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaIntegracaoCompleta
    {
        [DataMember(EmitDefaultValue = false)] public string DataCriacaoCarga;
        [DataMember(EmitDefaultValue = false)] public bool? FecharCargaAutomaticamente;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public string NumeroPreCarga;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaDocumentos
    {
        [DataMember(EmitDefaultValue = false)] public decimal? PesoBruto;
        [DataMember(EmitDefaultValue = false)] public decimal? PesoLiquido;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFrete;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFreteAPagar;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFreteEmbarcador;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorFreteLiquido;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorICMS;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class CargaPreCalculoFreteDadosPedido
    {
        [DataMember(EmitDefaultValue = false)] public decimal? PesoCargaPedido;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloPedido;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class PracaValePedagio
    {
        [DataMember(EmitDefaultValue = false)] public int? CodigoPraca;
        [DataMember(EmitDefaultValue = false)] public int? ConcessionariaCodigo;
        [DataMember(EmitDefaultValue = false)] public string ConcessionariaNome;
        [DataMember(EmitDefaultValue = false)] public string NomePraca;
        [DataMember(EmitDefaultValue = false)] public string NomeRodovia;
        [DataMember(EmitDefaultValue = false)] public decimal? Valor;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga.Agrupamento
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento")]
    public class Agrupador
    {
        [DataMember(EmitDefaultValue = false)] public string CodigoAgrupador;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoInicioViagem;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carga.Agrupamento.PedidoAgrupamento[] Pedidos;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carga.Agrupamento.Roteirizacao[] Roteirizacao;
        [DataMember(EmitDefaultValue = false)] public string TipoViagem;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento")]
    public class PedidoAgrupamento
    {
        [DataMember(EmitDefaultValue = false)] public string DataCarregamento;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoEntrega;
        [DataMember(EmitDefaultValue = false)] public int? IDIntegracao;
        [DataMember(EmitDefaultValue = false)] public string NumeroCarga;
        [DataMember(EmitDefaultValue = false)] public string NumeroPedido;
        [DataMember(EmitDefaultValue = false)] public bool? PedidoDeEncaixe;
        [DataMember(EmitDefaultValue = false)] public bool? Reentrega;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento")]
    public class Roteirizacao
    {
        [DataMember(EmitDefaultValue = false)] public string DataInicioDescarregamento;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoChegada;
        [DataMember(EmitDefaultValue = false)] public string IdEntrega;
        [DataMember(EmitDefaultValue = false)] public string JanelaDeRecebimento;
        [DataMember(EmitDefaultValue = false)] public int? Sequencia;
        [DataMember(EmitDefaultValue = false)] public int? TempoDescarregamentoMinutos;
    }
}

namespace Dominio.ObjetosDeValor.WebService.CargaCancelamento
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento")]
    public class EnvioCancelamentoCarga
    {
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoAverbacaoCTe[] AverbacaoCTes;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.CargaCancelamento.EnvioCancelamentoCTe[] CTes;
        [DataMember(EmitDefaultValue = false)] public bool? CancelarDocumentosEmitidosNoEmbarcador;
        [DataMember(EmitDefaultValue = false)] public DateTime? DataCancelamento;
        [DataMember(EmitDefaultValue = false)] public bool? DuplicarCarga;
        [DataMember(EmitDefaultValue = false)] public bool? EnviouAverbacoesCTesParaCancelamento;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Financeiro.Justificativa Justificativa;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.CargaCancelamento.JustificativaCancelamento JustificativaCancelamento;
        [DataMember(EmitDefaultValue = false)] public bool? LiberarPedidosParaMontagemCarga;
        [DataMember(EmitDefaultValue = false)] public string MotivoCancelamento;
        [DataMember(EmitDefaultValue = false)] public string OperadorResponsavel;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.SituacaoCancelamentoCarga? Situacao;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.SituacaoCarga? SituacaoCargaNoCancelamento;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoCancelamentoCarga? Tipo;
        [DataMember(EmitDefaultValue = false)] public string Usuario;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento")]
    public class EnvioCancelamentoAverbacaoCTe
    {
        [DataMember(EmitDefaultValue = false)] public string ChaveCTe;
        [DataMember(EmitDefaultValue = false)] public int? CodigoIntegracao;
        [DataMember(EmitDefaultValue = false)] public string CodigoRetorno;
        [DataMember(EmitDefaultValue = false)] public DateTime? DataRetorno;
        [DataMember(EmitDefaultValue = false)] public string MensagemRetorno;
        [DataMember(EmitDefaultValue = false)] public string Protocolo;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento")]
    public class EnvioCancelamentoCTe
    {
        [DataMember(EmitDefaultValue = false)] public string Cancelado;
        [DataMember(EmitDefaultValue = false)] public string ChaveCTe;
        [DataMember(EmitDefaultValue = false)] public DateTime? DataAnulacao;
        [DataMember(EmitDefaultValue = false)] public DateTime? DataCancelamento;
        [DataMember(EmitDefaultValue = false)] public DateTime? DataRetornoSefaz;
        [DataMember(EmitDefaultValue = false)] public string MensagemRetornoSefaz;
        [DataMember(EmitDefaultValue = false)] public string ObservacaoCancelamento;
        [DataMember(EmitDefaultValue = false)] public string ProtocoloCancelamentoInutilizacao;
        [DataMember(EmitDefaultValue = false)] public string Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento")]
    public class JustificativaCancelamento
    {
        [DataMember(EmitDefaultValue = false)] public int? Codigo;
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegradao;
        [DataMember(EmitDefaultValue = false)] public string Descricao;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")]
    public class Carregamento
    {
        [DataMember(EmitDefaultValue = false)] public string DataHoraEncaixe;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira.Pedido[] Pedidos;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")]
    public class Pedido
    {
        [DataMember(EmitDefaultValue = false)] public int? CodigoIntegracao;
        [DataMember(EmitDefaultValue = false)] public int? IdLote;
        [DataMember(EmitDefaultValue = false)] public int? IdProposta;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira.Produto[] Produtos;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")]
    public class Produto
    {
        [DataMember(EmitDefaultValue = false)] public string CodigoIntegracao;
        [DataMember(EmitDefaultValue = false)] public decimal? Peso;
        [DataMember(EmitDefaultValue = false)] public decimal? Quantidade;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Pedido
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido")]
    public class AlteracaoPedido
    {
        [DataMember(EmitDefaultValue = false)] public string Companhia;
        [DataMember(EmitDefaultValue = false)] public string DataPrevisaoEntrega;
        [DataMember(EmitDefaultValue = false)] public string ETA;
        [DataMember(EmitDefaultValue = false)] public string Navio;
        [DataMember(EmitDefaultValue = false)] public string Ordem;
        [DataMember(EmitDefaultValue = false)] public decimal? PesoBrutoTotal;
        [DataMember(EmitDefaultValue = false)] public string PortoChegada;
        [DataMember(EmitDefaultValue = false)] public string PortoSaida;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloIntegracaoPedido;
        [DataMember(EmitDefaultValue = false)] public string Reserva;
        [DataMember(EmitDefaultValue = false)] public string Resumo;
        [DataMember(EmitDefaultValue = false)] public string Temperatura;
        [DataMember(EmitDefaultValue = false)] public string TipoEmbarque;
        [DataMember(EmitDefaultValue = false)] public string Vendedor;
    }
}

