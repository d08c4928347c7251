// Shared contracts of the cargo service as WCF declares them, and the operations of the cargo
// interface that take them. Members carry no order: the serializer puts them in ordinal order of
// their names, as the service does, so a member the client writes elsewhere is dropped and shows
// in the echo. Each operation answers with what it read, serialised again.
using System;
using System.IO;
using System.Linq;
using System.Runtime.Serialization;
using System.ServiceModel;
using System.Text;
using System.Xml;

namespace Dominio.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores")]
    public enum FormaAverbacaoCTE
    {
        [EnumMember] @Definitiva,
        [EnumMember] @Provisoria,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores")]
    public enum TipoPessoa
    {
        [EnumMember] @Fisica,
        [EnumMember] @Juridica,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores")]
    public enum UnidadeMedida
    {
        [EnumMember] @M3,
        [EnumMember] @KG,
        [EnumMember] @TON,
        [EnumMember] @UN,
        [EnumMember] @LT,
        [EnumMember] @MMBTU,
        [EnumMember] @M3_ST,
    }
}

namespace Dominio.ObjetosDeValor
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor")]
    public class Localidade
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "IBGE", EmitDefaultValue = false)] public int? m_IBGE;
        [DataMember(Name = "Pais", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Pais m_Pais;
        [DataMember(Name = "Regiao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Regiao m_Regiao;
        [DataMember(Name = "SiglaUF", EmitDefaultValue = false)] public string m_SiglaUF;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class DivisaoCapacidadeModeloVeicular
    {
        [DataMember(Name = "Capacidade", EmitDefaultValue = false)] public decimal? m_Capacidade;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "Coluna", EmitDefaultValue = false)] public int? m_Coluna;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Piso", EmitDefaultValue = false)] public int? m_Piso;
        [DataMember(Name = "UnidadeDeMedida", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.UnidadeDeMedida m_UnidadeDeMedida;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class ModeloVeicular
    {
        [DataMember(Name = "CodigoAgrupamentoCarga", EmitDefaultValue = false)] public string m_CodigoAgrupamentoCarga;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "CodigoInterno", EmitDefaultValue = false)] public int? m_CodigoInterno;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "DivisaoCapacidade", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.DivisaoCapacidadeModeloVeicular[] m_DivisaoCapacidade;
        [DataMember(Name = "QuantidadeExtraExcedenteTolerado", EmitDefaultValue = false)] public decimal? m_QuantidadeExtraExcedenteTolerado;
        [DataMember(Name = "TipoModeloVeicular", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoModeloVeicularCarga? m_TipoModeloVeicular;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class Navio
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoEmbarcacao", EmitDefaultValue = false)] public string m_CodigoEmbarcacao;
        [DataMember(Name = "CodigoIMO", EmitDefaultValue = false)] public string m_CodigoIMO;
        [DataMember(Name = "CodigoIRIN", EmitDefaultValue = false)] public string m_CodigoIRIN;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public int? m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "TipoEmbarcacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoEmbarcacao? m_TipoEmbarcacao;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class Porto
    {
        [DataMember(Name = "AtivarDespachanteComoConsignatario", EmitDefaultValue = false)] public bool? m_AtivarDespachanteComoConsignatario;
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoIATA", EmitDefaultValue = false)] public string m_CodigoIATA;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public int? m_CodigoIntegracao;
        [DataMember(Name = "CodigoMercante", EmitDefaultValue = false)] public string m_CodigoMercante;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "DiasAntesDoPodParaEnvioDaDocumentacao", EmitDefaultValue = false)] public int? m_DiasAntesDoPodParaEnvioDaDocumentacao;
        [DataMember(Name = "Empresa", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Empresa m_Empresa;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "Localidade", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Endereco m_Localidade;
        [DataMember(Name = "QuantidadeHorasFaturamentoAutomatico", EmitDefaultValue = false)] public int? m_QuantidadeHorasFaturamentoAutomatico;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class Schedule
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "DataDeadLine", EmitDefaultValue = false)] public string m_DataDeadLine;
        [DataMember(Name = "DataPrevisaoChegadaNavio", EmitDefaultValue = false)] public string m_DataPrevisaoChegadaNavio;
        [DataMember(Name = "DataPrevisaoSaidaNavio", EmitDefaultValue = false)] public string m_DataPrevisaoSaidaNavio;
        [DataMember(Name = "ETAConfirmado", EmitDefaultValue = false)] public bool? m_ETAConfirmado;
        [DataMember(Name = "ETSConfirmado", EmitDefaultValue = false)] public bool? m_ETSConfirmado;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "PortoAtracacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.Porto m_PortoAtracacao;
        [DataMember(Name = "TerminalAtracacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.TerminalPorto m_TerminalAtracacao;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class TerminalPorto
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public int? m_CodigoIntegracao;
        [DataMember(Name = "CodigoMercante", EmitDefaultValue = false)] public string m_CodigoMercante;
        [DataMember(Name = "CodigoObservacaoContribuinte", EmitDefaultValue = false)] public string m_CodigoObservacaoContribuinte;
        [DataMember(Name = "CodigoTerminal", EmitDefaultValue = false)] public string m_CodigoTerminal;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "Porto", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.Porto m_Porto;
        [DataMember(Name = "QuantidadeDiasEnvioDocumentacao", EmitDefaultValue = false)] public int? m_QuantidadeDiasEnvioDocumentacao;
        [DataMember(Name = "Terminal", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa m_Terminal;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class TipoOperacao
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "BloquearEmissaoDeEntidadeSemCadastro", EmitDefaultValue = false)] public bool? m_BloquearEmissaoDeEntidadeSemCadastro;
        [DataMember(Name = "BloquearEmissaoDosDestinatario", EmitDefaultValue = false)] public bool? m_BloquearEmissaoDosDestinatario;
        [DataMember(Name = "CNPJsDaOperacao", EmitDefaultValue = false)] public string[] m_CNPJsDaOperacao;
        [DataMember(Name = "CNPJsDestinatariosNaoAutorizados", EmitDefaultValue = false)] public string[] m_CNPJsDestinatariosNaoAutorizados;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "ModalPropostaMultimodal", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.ModalPropostaMultimodal? m_ModalPropostaMultimodal;
        [DataMember(Name = "TipoCobrancaMultimodal", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoCobrancaMultimodal? m_TipoCobrancaMultimodal;
        [DataMember(Name = "TipoPropostaMultimodal", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoPropostaMultimodal? m_TipoPropostaMultimodal;
        [DataMember(Name = "TipoServicoMultimodal", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoServicoMultimodal? m_TipoServicoMultimodal;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class UnidadeDeMedida
    {
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "UnidadeMedida", EmitDefaultValue = false)] public global::Dominio.Enumeradores.UnidadeMedida? m_UnidadeMedida;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")]
    public class Viagem
    {
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public int? m_CodigoIntegracao;
        [DataMember(Name = "DataDeadLine", EmitDefaultValue = false)] public string m_DataDeadLine;
        [DataMember(Name = "DataPrevisaoChegadaNavio", EmitDefaultValue = false)] public string m_DataPrevisaoChegadaNavio;
        [DataMember(Name = "DataPrevisaoSaidaNavio", EmitDefaultValue = false)] public string m_DataPrevisaoSaidaNavio;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Direcao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.DirecaoViagemMultimodal? m_Direcao;
        [DataMember(Name = "ETAConfirmado", EmitDefaultValue = false)] public bool? m_ETAConfirmado;
        [DataMember(Name = "ETSConfirmado", EmitDefaultValue = false)] public bool? m_ETSConfirmado;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "Navio", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.Navio m_Navio;
        [DataMember(Name = "NumeroViagem", EmitDefaultValue = false)] public int? m_NumeroViagem;
        [DataMember(Name = "PortoAtracacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.Porto m_PortoAtracacao;
        [DataMember(Name = "Schedules", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.Schedule[] m_Schedules;
        [DataMember(Name = "TerminalAtracacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.TerminalPorto m_TerminalAtracacao;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum DirecaoViagemMultimodal
    {
        [EnumMember] @Todos,
        [EnumMember] @Norte,
        [EnumMember] @Sul,
        [EnumMember] @Leste,
        [EnumMember] @Oeste,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum IndicadorIE
    {
        [EnumMember] @ContribuinteICMS,
        [EnumMember] @ContribuinteIsento,
        [EnumMember] @NaoContribuinte,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum ModalPropostaMultimodal
    {
        [EnumMember] @Nenhum,
        [EnumMember] @PortoPorta,
        [EnumMember] @PortaPorto,
        [EnumMember] @PortaPorta,
        [EnumMember] @PortoPorto,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum ParametroRateioFormula
    {
        [EnumMember] @todos,
        [EnumMember] @peso,
        [EnumMember] @distancia,
        [EnumMember] @porNotaFiscal,
        [EnumMember] @ValorMercadoria,
        [EnumMember] @porCTe,
        [EnumMember] @porValorCTe,
        [EnumMember] @MetroCubico,
        [EnumMember] @porFracionadaTonelada,
        [EnumMember] @porFracionadaMetroCubico,
        [EnumMember] @PesoLiquido,
        [EnumMember] @Volume,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum RegimeTributario
    {
        [EnumMember] @NaoInformado,
        [EnumMember] @SimplesNacional,
        [EnumMember] @LucroReal,
        [EnumMember] @LucroPresumido,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum SituacaoFilial
    {
        [EnumMember] @SemSitaucao,
        [EnumMember] @RecibidoDeMRDR,
        [EnumMember] @RequisitoDeCompra,
        [EnumMember] @PrecoPadraoEstimado,
        [EnumMember] @ProntoTodosUsuarios,
        [EnumMember] @IntencaoDescontinuar,
        [EnumMember] @EmDescontinuacao,
        [EnumMember] @Descontinuado,
        [EnumMember] @DesativadoCriadoComErro,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoCobrancaMultimodal
    {
        [EnumMember] @Nenhum,
        [EnumMember] @BLLongoCurso,
        [EnumMember] @NotaFiscalServico,
        [EnumMember] @CTeRodoviario,
        [EnumMember] @CTeMultimodal,
        [EnumMember] @CTEAquaviario,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoComponenteFrete
    {
        [EnumMember] @TODOS,
        [EnumMember] @ICMS,
        [EnumMember] @PEDAGIO,
        [EnumMember] @DESCARGA,
        [EnumMember] @FRETE,
        [EnumMember] @ADVALOREM,
        [EnumMember] @ISS,
        [EnumMember] @OUTROS,
        [EnumMember] @ValorKM,
        [EnumMember] @ValorKMExcedente,
        [EnumMember] @CLIENTE,
        [EnumMember] @PISCONFIS,
        [EnumMember] @INCONSISTENTE,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoContaBanco
    {
        [EnumMember] @Nenhum,
        [EnumMember] @Corrente,
        [EnumMember] @Poupança,
        [EnumMember] @Salario,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoEmbarcacao
    {
        [EnumMember] @Nenhum,
        [EnumMember] @Alvarenga,
        [EnumMember] @Barcaca,
        [EnumMember] @BarcacaPropulsada,
        [EnumMember] @Cargueiro,
        [EnumMember] @CatamaraMisto,
        [EnumMember] @CatamaraPassageiros,
        [EnumMember] @ChataCargueira,
        [EnumMember] @ChataGraneleira,
        [EnumMember] @ChataMista,
        [EnumMember] @ChataTanque,
        [EnumMember] @Empurrador,
        [EnumMember] @Estimulacao,
        [EnumMember] @FerryBoat,
        [EnumMember] @Flotel,
        [EnumMember] @Flutuante,
        [EnumMember] @CabreaGuindaste,
        [EnumMember] @LanchaMista,
        [EnumMember] @LanchaPassageiros,
        [EnumMember] @LanchaPratico,
        [EnumMember] @ManuseioDeEspias,
        [EnumMember] @Pesquisa,
        [EnumMember] @Rebocador,
        [EnumMember] @Suprimento,
        [EnumMember] @Transbordador,
        [EnumMember] @CargaPesada,
        [EnumMember] @Frigorifico,
        [EnumMember] @Glp,
        [EnumMember] @Graneleiro,
        [EnumMember] @MineroPetroleiro,
        [EnumMember] @MultiProposito,
        [EnumMember] @NavioCisterna,
        [EnumMember] @Passageiros,
        [EnumMember] @Petroleiro,
        [EnumMember] @PortaConteiner,
        [EnumMember] @TanqueQuimico,
        [EnumMember] @RoRo,
        [EnumMember] @Draga,
        [EnumMember] @Outros,
        [EnumMember] @Balsa,
        [EnumMember] @Dsv,
        [EnumMember] @Swath,
        [EnumMember] @Rov,
        [EnumMember] @Ahts,
        [EnumMember] @Ut4000,
        [EnumMember] @Ut750,
        [EnumMember] @Rsv,
        [EnumMember] @TanqueGlp,
        [EnumMember] @PatrolVessel,
        [EnumMember] @TanqueGnl,
        [EnumMember] @LançamentoDeLinhas,
        [EnumMember] @BarcoAMotor,
        [EnumMember] @BalsaMotorizada,
        [EnumMember] @Mpsv,
        [EnumMember] @Pesqueiro,
        [EnumMember] @Psv,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoEmissaoCTeDocumentos
    {
        [EnumMember] @NaoInformado,
        [EnumMember] @EmitePorPedidoAgrupado,
        [EnumMember] @EmitePorNotaFiscalAgrupada,
        [EnumMember] @EmitePorNotaFiscalIndividual,
        [EnumMember] @EmitePorPedidoIndividual,
        [EnumMember] @EmitePorNotaFiscalAgrupadaEntrePedidos,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoFavorecidoCIOT
    {
        [EnumMember] @Transportador,
        [EnumMember] @Motorista,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoFilial
    {
        [EnumMember] @Filial,
        [EnumMember] @Matriz,
        [EnumMember] @Agencia,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoModeloVeicularCarga
    {
        [EnumMember] @SemModeloVeicular,
        [EnumMember] @Todos,
        [EnumMember] @Geral,
        [EnumMember] @Reboque,
        [EnumMember] @Tracao,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoPagamentoCIOT
    {
        [EnumMember] @SemPgto,
        [EnumMember] @Cartao,
        [EnumMember] @Deposito,
        [EnumMember] @Transferencia,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoPropostaMultimodal
    {
        [EnumMember] @Nenhum,
        [EnumMember] @CargaFechada,
        [EnumMember] @CargaFracionada,
        [EnumMember] @Feeder,
        [EnumMember] @VAS,
        [EnumMember] @TakePayFeeder,
        [EnumMember] @TAkePayCabotagem,
        [EnumMember] @NoShowCabotagem,
        [EnumMember] @FaturamentoContabilidade,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoServicoMultimodal
    {
        [EnumMember] @Nenhum,
        [EnumMember] @Normal,
        [EnumMember] @Subcontratacao,
        [EnumMember] @RedespachoIntermediario,
        [EnumMember] @VinculadoMultimodalTerceiro,
        [EnumMember] @VinculadoMultimodalProprio,
        [EnumMember] @Redespacho,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum UsoMaterial
    {
        [EnumMember] @Revenda,
        [EnumMember] @ContinuacaoProcessamento,
        [EnumMember] @Consumo,
        [EnumMember] @Imobilizado,
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Filial
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Filial")]
    public class Filial
    {
        [DataMember(Name = "Ativo", EmitDefaultValue = false)] public bool? m_Ativo;
        [DataMember(Name = "CNPJ", EmitDefaultValue = false)] public string m_CNPJ;
        [DataMember(Name = "CodigoAtividade", EmitDefaultValue = false)] public int? m_CodigoAtividade;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Endereco", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Endereco m_Endereco;
        [DataMember(Name = "TipoFilial", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoFilial? m_TipoFilial;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Financeiro
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro")]
    public class PlanoDeConta
    {
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Plano", EmitDefaultValue = false)] public string m_Plano;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Frete
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete")]
    public class Componente
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "TipoComponenteFrete", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoComponenteFrete? m_TipoComponenteFrete;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete")]
    public class ComponenteAdicional
    {
        [DataMember(Name = "Componente", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Frete.Componente m_Componente;
        [DataMember(Name = "DescontarValorTotalAReceber", EmitDefaultValue = false)] public bool? m_DescontarValorTotalAReceber;
        [DataMember(Name = "IncluirBaseCalculoICMS", EmitDefaultValue = false)] public bool? m_IncluirBaseCalculoICMS;
        [DataMember(Name = "ValorComponente", EmitDefaultValue = false)] public decimal? m_ValorComponente;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete")]
    public class FreteValor
    {
        [DataMember(Name = "ComponentesAdicionais", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Frete.ComponenteAdicional[] m_ComponentesAdicionais;
        [DataMember(Name = "FreteFilialEmissora", EmitDefaultValue = false)] public decimal? m_FreteFilialEmissora;
        [DataMember(Name = "FreteProprio", EmitDefaultValue = false)] public decimal? m_FreteProprio;
        [DataMember(Name = "ICMS", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.ICMS.ICMS m_ICMS;
        [DataMember(Name = "ISS", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.ISS.ISS m_ISS;
        [DataMember(Name = "ValorAReceberSemImpostoIncluso", EmitDefaultValue = false)] public decimal? m_ValorAReceberSemImpostoIncluso;
        [DataMember(Name = "ValorPrestacaoServico", EmitDefaultValue = false)] public decimal? m_ValorPrestacaoServico;
        [DataMember(Name = "ValorTotalAReceber", EmitDefaultValue = false)] public decimal? m_ValorTotalAReceber;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.ICMS
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS")]
    public class ICMS
    {
        [DataMember(Name = "Aliquota", EmitDefaultValue = false)] public decimal? m_Aliquota;
        [DataMember(Name = "CST", EmitDefaultValue = false)] public string m_CST;
        [DataMember(Name = "ExibirNaDacte", EmitDefaultValue = false)] public bool? m_ExibirNaDacte;
        [DataMember(Name = "IncluirICMSBC", EmitDefaultValue = false)] public bool? m_IncluirICMSBC;
        [DataMember(Name = "ObservacaoCTe", EmitDefaultValue = false)] public string m_ObservacaoCTe;
        [DataMember(Name = "PercentualInclusaoBC", EmitDefaultValue = false)] public decimal? m_PercentualInclusaoBC;
        [DataMember(Name = "PercentualReducaoBC", EmitDefaultValue = false)] public decimal? m_PercentualReducaoBC;
        [DataMember(Name = "SimplesNacional", EmitDefaultValue = false)] public bool? m_SimplesNacional;
        [DataMember(Name = "ValorBaseCalculoICMS", EmitDefaultValue = false)] public decimal? m_ValorBaseCalculoICMS;
        [DataMember(Name = "ValorCreditoPresumido", EmitDefaultValue = false)] public decimal? m_ValorCreditoPresumido;
        [DataMember(Name = "ValorICMS", EmitDefaultValue = false)] public decimal? m_ValorICMS;
        [DataMember(Name = "ValorTotalTributos", EmitDefaultValue = false)] public decimal? m_ValorTotalTributos;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.ISS
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ISS")]
    public class ISS
    {
        [DataMember(Name = "Aliquota", EmitDefaultValue = false)] public decimal? m_Aliquota;
        [DataMember(Name = "IncluirISSBaseCalculo", EmitDefaultValue = false)] public bool? m_IncluirISSBaseCalculo;
        [DataMember(Name = "PercentualRetencao", EmitDefaultValue = false)] public decimal? m_PercentualRetencao;
        [DataMember(Name = "ValorBaseCalculoISS", EmitDefaultValue = false)] public decimal? m_ValorBaseCalculoISS;
        [DataMember(Name = "ValorISS", EmitDefaultValue = false)] public decimal? m_ValorISS;
        [DataMember(Name = "ValorRetencaoISS", EmitDefaultValue = false)] public decimal? m_ValorRetencaoISS;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Localidade
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade")]
    public class Endereco
    {
        [DataMember(Name = "Bairro", EmitDefaultValue = false)] public string m_Bairro;
        [DataMember(Name = "CEP", EmitDefaultValue = false)] public string m_CEP;
        [DataMember(Name = "CEPSemFormato", EmitDefaultValue = false)] public string m_CEPSemFormato;
        [DataMember(Name = "Cidade", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Localidade m_Cidade;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "CodigoTelefonicoPais", EmitDefaultValue = false)] public string m_CodigoTelefonicoPais;
        [DataMember(Name = "Complemento", EmitDefaultValue = false)] public string m_Complemento;
        [DataMember(Name = "DDDTelefone", EmitDefaultValue = false)] public string m_DDDTelefone;
        [DataMember(Name = "DadosComplementares", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.EnderecoDadosComplementares m_DadosComplementares;
        [DataMember(Name = "EnderecoConcatenado", EmitDefaultValue = false)] public string m_EnderecoConcatenado;
        [DataMember(Name = "InscricaoEstadual", EmitDefaultValue = false)] public string m_InscricaoEstadual;
        [DataMember(Name = "Latitude", EmitDefaultValue = false)] public string m_Latitude;
        [DataMember(Name = "Logradouro", EmitDefaultValue = false)] public string m_Logradouro;
        [DataMember(Name = "Longitude", EmitDefaultValue = false)] public string m_Longitude;
        [DataMember(Name = "Numero", EmitDefaultValue = false)] public string m_Numero;
        [DataMember(Name = "Telefone", EmitDefaultValue = false)] public string m_Telefone;
        [DataMember(Name = "Telefone2", EmitDefaultValue = false)] public string m_Telefone2;
        [DataMember(Name = "UF", EmitDefaultValue = false)] public string m_UF;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade")]
    public class EnderecoDadosComplementares
    {
        [DataMember(Name = "Bairro", EmitDefaultValue = false)] public string m_Bairro;
        [DataMember(Name = "Complemento", EmitDefaultValue = false)] public string m_Complemento;
        [DataMember(Name = "Endereco", EmitDefaultValue = false)] public string m_Endereco;
        [DataMember(Name = "NumeroLote", EmitDefaultValue = false)] public string m_NumeroLote;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade")]
    public class Pais
    {
        [DataMember(Name = "CodigoPais", EmitDefaultValue = false)] public int? m_CodigoPais;
        [DataMember(Name = "NomePais", EmitDefaultValue = false)] public string m_NomePais;
        [DataMember(Name = "SiglaPais", EmitDefaultValue = false)] public string m_SiglaPais;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade")]
    public class Regiao
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "CodigoIntegracaoLocalidadePolo", EmitDefaultValue = false)] public string m_CodigoIntegracaoLocalidadePolo;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "IBGELocalidadePolo", EmitDefaultValue = false)] public int? m_IBGELocalidadePolo;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.NFe
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe")]
    public class Lote
    {
        [DataMember(Name = "DataFabricacao", EmitDefaultValue = false)] public DateTime? m_DataFabricacao;
        [DataMember(Name = "DataValidade", EmitDefaultValue = false)] public DateTime? m_DataValidade;
        [DataMember(Name = "NumeroLote", EmitDefaultValue = false)] public string m_NumeroLote;
        [DataMember(Name = "QuantidadeLote", EmitDefaultValue = false)] public decimal? m_QuantidadeLote;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Pedido
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class FinalidadeProduto
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "PlanoContaCredito", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Financeiro.PlanoDeConta m_PlanoContaCredito;
        [DataMember(Name = "PlanoContaDebito", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Financeiro.PlanoDeConta m_PlanoContaDebito;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class LinhaSeparacao
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Filial", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Filial.Filial m_Filial;
        [DataMember(Name = "NivelPrioridade", EmitDefaultValue = false)] public int? m_NivelPrioridade;
        [DataMember(Name = "Roteiriza", EmitDefaultValue = false)] public bool? m_Roteiriza;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class MarcaProduto
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class Produto
    {
        [DataMember(Name = "Altura", EmitDefaultValue = false)] public decimal? m_Altura;
        [DataMember(Name = "AlturaCM", EmitDefaultValue = false)] public decimal? m_AlturaCM;
        [DataMember(Name = "Atualizar", EmitDefaultValue = false)] public bool? m_Atualizar;
        [DataMember(Name = "CSTICMS", EmitDefaultValue = false)] public string m_CSTICMS;
        [DataMember(Name = "Camada", EmitDefaultValue = false)] public decimal? m_Camada;
        [DataMember(Name = "Canal", EmitDefaultValue = false)] public string m_Canal;
        [DataMember(Name = "CanalDistribuicao", EmitDefaultValue = false)] public string m_CanalDistribuicao;
        [DataMember(Name = "ClasseLogistica", EmitDefaultValue = false)] public string m_ClasseLogistica;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public int? m_Codigo;
        [DataMember(Name = "CodigoDocumentacao", EmitDefaultValue = false)] public string m_CodigoDocumentacao;
        [DataMember(Name = "CodigoEAN", EmitDefaultValue = false)] public string m_CodigoEAN;
        [DataMember(Name = "CodigoGrupoProduto", EmitDefaultValue = false)] public string m_CodigoGrupoProduto;
        [DataMember(Name = "CodigoNCM", EmitDefaultValue = false)] public string m_CodigoNCM;
        [DataMember(Name = "CodigoNFCI", EmitDefaultValue = false)] public string m_CodigoNFCI;
        [DataMember(Name = "CodigoOrganizacao", EmitDefaultValue = false)] public string m_CodigoOrganizacao;
        [DataMember(Name = "CodigoProduto", EmitDefaultValue = false)] public string m_CodigoProduto;
        [DataMember(Name = "CodigocEAN", EmitDefaultValue = false)] public string m_CodigocEAN;
        [DataMember(Name = "Comprimento", EmitDefaultValue = false)] public decimal? m_Comprimento;
        [DataMember(Name = "ComprimentoCM", EmitDefaultValue = false)] public decimal? m_ComprimentoCM;
        [DataMember(Name = "DescricaoGrupoProduto", EmitDefaultValue = false)] public string m_DescricaoGrupoProduto;
        [DataMember(Name = "DescricaoProduto", EmitDefaultValue = false)] public string m_DescricaoProduto;
        [DataMember(Name = "EnderecoProduto", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Produtos.EnderecoProduto m_EnderecoProduto;
        [DataMember(Name = "Filiais", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Pedido.Filiais[] m_Filiais;
        [DataMember(Name = "FinalidadeProduto", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.FinalidadeProduto m_FinalidadeProduto;
        [DataMember(Name = "IdDemanda", EmitDefaultValue = false)] public string m_IdDemanda;
        [DataMember(Name = "Imuno", EmitDefaultValue = false)] public int? m_Imuno;
        [DataMember(Name = "InativarCadastro", EmitDefaultValue = false)] public bool? m_InativarCadastro;
        [DataMember(Name = "Largura", EmitDefaultValue = false)] public decimal? m_Largura;
        [DataMember(Name = "LarguraCM", EmitDefaultValue = false)] public decimal? m_LarguraCM;
        [DataMember(Name = "Lastro", EmitDefaultValue = false)] public decimal? m_Lastro;
        [DataMember(Name = "LinhaSeparacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.LinhaSeparacao m_LinhaSeparacao;
        [DataMember(Name = "MarcaProduto", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.MarcaProduto m_MarcaProduto;
        [DataMember(Name = "MetroCubito", EmitDefaultValue = false)] public decimal? m_MetroCubito;
        [DataMember(Name = "Observacao", EmitDefaultValue = false)] public string m_Observacao;
        [DataMember(Name = "ObservacaoCarga", EmitDefaultValue = false)] public string m_ObservacaoCarga;
        [DataMember(Name = "Organizacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.Pedido.Organizacao[] m_Organizacao;
        [DataMember(Name = "OrigemMercadoria", EmitDefaultValue = false)] public string m_OrigemMercadoria;
        [DataMember(Name = "PalletFechado", EmitDefaultValue = false)] public bool? m_PalletFechado;
        [DataMember(Name = "PesoLiquidoUnitario", EmitDefaultValue = false)] public decimal? m_PesoLiquidoUnitario;
        [DataMember(Name = "PesoTotalEmbalagem", EmitDefaultValue = false)] public decimal? m_PesoTotalEmbalagem;
        [DataMember(Name = "PesoUnitario", EmitDefaultValue = false)] public decimal? m_PesoUnitario;
        [DataMember(Name = "ProdutoDivisoesCapacidade", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.ProdutoDivisaoCapacidade[] m_ProdutoDivisoesCapacidade;
        [DataMember(Name = "ProdutoLotes", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.NFe.Lote[] m_ProdutoLotes;
        [DataMember(Name = "QtdPalet", EmitDefaultValue = false)] public decimal? m_QtdPalet;
        [DataMember(Name = "Quantidade", EmitDefaultValue = false)] public decimal? m_Quantidade;
        [DataMember(Name = "QuantidadeCaixa", EmitDefaultValue = false)] public int? m_QuantidadeCaixa;
        [DataMember(Name = "QuantidadeCaixaPorPallet", EmitDefaultValue = false)] public int? m_QuantidadeCaixaPorPallet;
        [DataMember(Name = "QuantidadeCaixasVazias", EmitDefaultValue = false)] public int? m_QuantidadeCaixasVazias;
        [DataMember(Name = "QuantidadeCaixasVaziasPlanejadas", EmitDefaultValue = false)] public int? m_QuantidadeCaixasVaziasPlanejadas;
        [DataMember(Name = "QuantidadeEmbalagem", EmitDefaultValue = false)] public decimal? m_QuantidadeEmbalagem;
        [DataMember(Name = "QuantidadePallet", EmitDefaultValue = false)] public decimal? m_QuantidadePallet;
        [DataMember(Name = "QuantidadePlanejada", EmitDefaultValue = false)] public decimal? m_QuantidadePlanejada;
        [DataMember(Name = "QuantidadePorCaixa", EmitDefaultValue = false)] public int? m_QuantidadePorCaixa;
        [DataMember(Name = "Setor", EmitDefaultValue = false)] public string m_Setor;
        [DataMember(Name = "SetorLogistica", EmitDefaultValue = false)] public string m_SetorLogistica;
        [DataMember(Name = "SiglaModalidade", EmitDefaultValue = false)] public string m_SiglaModalidade;
        [DataMember(Name = "SiglaUnidade", EmitDefaultValue = false)] public string m_SiglaUnidade;
        [DataMember(Name = "TemperaturaTransporte", EmitDefaultValue = false)] public string m_TemperaturaTransporte;
        [DataMember(Name = "TipoEmbalagem", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pedido.TipoEmbalagem m_TipoEmbalagem;
        [DataMember(Name = "UnidadeMedida", EmitDefaultValue = false)] public string m_UnidadeMedida;
        [DataMember(Name = "ValorDesconto", EmitDefaultValue = false)] public decimal? m_ValorDesconto;
        [DataMember(Name = "ValorTotal", EmitDefaultValue = false)] public decimal? m_ValorTotal;
        [DataMember(Name = "ValorUnitario", EmitDefaultValue = false)] public decimal? m_ValorUnitario;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class ProdutoDivisaoCapacidade
    {
        [DataMember(Name = "Capacidade", EmitDefaultValue = false)] public decimal? m_Capacidade;
        [DataMember(Name = "Coluna", EmitDefaultValue = false)] public int? m_Coluna;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Piso", EmitDefaultValue = false)] public int? m_Piso;
        [DataMember(Name = "Quantidade", EmitDefaultValue = false)] public decimal? m_Quantidade;
        [DataMember(Name = "QuantidadePlanejada", EmitDefaultValue = false)] public decimal? m_QuantidadePlanejada;
        [DataMember(Name = "UnidadeDeMedida", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.UnidadeDeMedida m_UnidadeDeMedida;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")]
    public class TipoEmbalagem
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Pessoas
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Banco
    {
        [DataMember(Name = "CodigoBanco", EmitDefaultValue = false)] public string m_CodigoBanco;
        [DataMember(Name = "NomeBanco", EmitDefaultValue = false)] public string m_NomeBanco;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Certificado
    {
        [DataMember(Name = "CertificadoAtivo", EmitDefaultValue = false)] public bool? m_CertificadoAtivo;
        [DataMember(Name = "DataFim", EmitDefaultValue = false)] public DateTime? m_DataFim;
        [DataMember(Name = "DataInicio", EmitDefaultValue = false)] public DateTime? m_DataInicio;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class DadosBancarios
    {
        [DataMember(Name = "Agencia", EmitDefaultValue = false)] public string m_Agencia;
        [DataMember(Name = "Banco", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Banco m_Banco;
        [DataMember(Name = "DigitoAgencia", EmitDefaultValue = false)] public string m_DigitoAgencia;
        [DataMember(Name = "NumeroConta", EmitDefaultValue = false)] public string m_NumeroConta;
        [DataMember(Name = "PortadorConta", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa m_PortadorConta;
        [DataMember(Name = "TipoContaBanco", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoContaBanco? m_TipoContaBanco;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Empresa
    {
        [DataMember(Name = "Atividade", EmitDefaultValue = false)] public int? m_Atividade;
        [DataMember(Name = "Ativo", EmitDefaultValue = false)] public bool? m_Ativo;
        [DataMember(Name = "CNPJ", EmitDefaultValue = false)] public string m_CNPJ;
        [DataMember(Name = "Certificado", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Certificado m_Certificado;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "DadosBancarios", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.DadosBancarios m_DadosBancarios;
        [DataMember(Name = "Emails", EmitDefaultValue = false)] public string m_Emails;
        [DataMember(Name = "EmissaoDocumentosForaDoSistema", EmitDefaultValue = false)] public bool? m_EmissaoDocumentosForaDoSistema;
        [DataMember(Name = "Endereco", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Endereco m_Endereco;
        [DataMember(Name = "IE", EmitDefaultValue = false)] public string m_IE;
        [DataMember(Name = "InscricaoMunicipal", EmitDefaultValue = false)] public string m_InscricaoMunicipal;
        [DataMember(Name = "InscricaoST", EmitDefaultValue = false)] public string m_InscricaoST;
        [DataMember(Name = "LiberacaoParaPagamentoAutomatico", EmitDefaultValue = false)] public bool? m_LiberacaoParaPagamentoAutomatico;
        [DataMember(Name = "NomeFantasia", EmitDefaultValue = false)] public string m_NomeFantasia;
        [DataMember(Name = "RNTRC", EmitDefaultValue = false)] public string m_RNTRC;
        [DataMember(Name = "RazaoSocial", EmitDefaultValue = false)] public string m_RazaoSocial;
        [DataMember(Name = "RegimeTributario", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.RegimeTributario? m_RegimeTributario;
        [DataMember(Name = "SimplesNacional", EmitDefaultValue = false)] public bool? m_SimplesNacional;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class GrupoPessoa
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "ModelosVeiculares", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.ModeloVeicular[] m_ModelosVeiculares;
        [DataMember(Name = "TiposOperacaoes", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Carga.TipoOperacao[] m_TiposOperacaoes;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Pessoa
    {
        [DataMember(Name = "AdicionarComoOutroEndereco", EmitDefaultValue = false)] public bool? m_AdicionarComoOutroEndereco;
        [DataMember(Name = "AtualizarEnderecoPessoa", EmitDefaultValue = false)] public bool? m_AtualizarEnderecoPessoa;
        [DataMember(Name = "CNAE", EmitDefaultValue = false)] public string m_CNAE;
        [DataMember(Name = "CPFCNPJ", EmitDefaultValue = false)] public string m_CPFCNPJ;
        [DataMember(Name = "Cliente", EmitDefaultValue = false)] public bool? m_Cliente;
        [DataMember(Name = "ClienteExterior", EmitDefaultValue = false)] public bool? m_ClienteExterior;
        [DataMember(Name = "Codigo", EmitDefaultValue = false)] public string m_Codigo;
        [DataMember(Name = "CodigoAtividade", EmitDefaultValue = false)] public int? m_CodigoAtividade;
        [DataMember(Name = "CodigoCategoria", EmitDefaultValue = false)] public string m_CodigoCategoria;
        [DataMember(Name = "CodigoDocumento", EmitDefaultValue = false)] public string m_CodigoDocumento;
        [DataMember(Name = "CodigoDocumentoFornecedor", EmitDefaultValue = false)] public string m_CodigoDocumentoFornecedor;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "DadosBancarios", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.DadosBancarios m_DadosBancarios;
        [DataMember(Name = "Email", EmitDefaultValue = false)] public string m_Email;
        [DataMember(Name = "EmailFatura", EmitDefaultValue = false)] public string m_EmailFatura;
        [DataMember(Name = "Endereco", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Localidade.Endereco m_Endereco;
        [DataMember(Name = "ExigeAgendamento", EmitDefaultValue = false)] public bool? m_ExigeAgendamento;
        [DataMember(Name = "ExigirNumeroControleCliente", EmitDefaultValue = false)] public bool? m_ExigirNumeroControleCliente;
        [DataMember(Name = "ExigirNumeroNumeroReferenciaCliente", EmitDefaultValue = false)] public bool? m_ExigirNumeroNumeroReferenciaCliente;
        [DataMember(Name = "Fornecedor", EmitDefaultValue = false)] public bool? m_Fornecedor;
        [DataMember(Name = "GerarCIOT", EmitDefaultValue = false)] public bool? m_GerarCIOT;
        [DataMember(Name = "GrupoPessoa", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.GrupoPessoa m_GrupoPessoa;
        [DataMember(Name = "IM", EmitDefaultValue = false)] public string m_IM;
        [DataMember(Name = "InativarCliente", EmitDefaultValue = false)] public bool? m_InativarCliente;
        [DataMember(Name = "IndicadorIE", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.IndicadorIE? m_IndicadorIE;
        [DataMember(Name = "MesoRegiao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.WebService.MesoRegiao m_MesoRegiao;
        [DataMember(Name = "NaoEObrigatorioInformarNfeNaColeta", EmitDefaultValue = false)] public bool? m_NaoEObrigatorioInformarNfeNaColeta;
        [DataMember(Name = "NaoEnviarParaDocsys", EmitDefaultValue = false)] public bool? m_NaoEnviarParaDocsys;
        [DataMember(Name = "NaoExigePreenchimentoDeChecklistEntrega", EmitDefaultValue = false)] public bool? m_NaoExigePreenchimentoDeChecklistEntrega;
        [DataMember(Name = "NomeFantasia", EmitDefaultValue = false)] public string m_NomeFantasia;
        [DataMember(Name = "NumeroCUITRUIT", EmitDefaultValue = false)] public string m_NumeroCUITRUIT;
        [DataMember(Name = "NumeroCartaoCIOT", EmitDefaultValue = false)] public string m_NumeroCartaoCIOT;
        [DataMember(Name = "Observacao", EmitDefaultValue = false)] public string m_Observacao;
        [DataMember(Name = "ParametroRateioFormulaExclusivo", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.ParametroRateioFormula? m_ParametroRateioFormulaExclusivo;
        [DataMember(Name = "RGIE", EmitDefaultValue = false)] public string m_RGIE;
        [DataMember(Name = "RNTRC", EmitDefaultValue = false)] public string m_RNTRC;
        [DataMember(Name = "RaioEmMetros", EmitDefaultValue = false)] public int? m_RaioEmMetros;
        [DataMember(Name = "RazaoSocial", EmitDefaultValue = false)] public string m_RazaoSocial;
        [DataMember(Name = "RegimeTributario", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.RegimeTributario? m_RegimeTributario;
        [DataMember(Name = "TipoEmissaoCTeDocumentosExclusivo", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoEmissaoCTeDocumentos? m_TipoEmissaoCTeDocumentosExclusivo;
        [DataMember(Name = "TipoFavorecidoCIOT", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoFavorecidoCIOT? m_TipoFavorecidoCIOT;
        [DataMember(Name = "TipoPagamentoCIOT", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoPagamentoCIOT? m_TipoPagamentoCIOT;
        [DataMember(Name = "TipoPessoa", EmitDefaultValue = false)] public global::Dominio.Enumeradores.TipoPessoa? m_TipoPessoa;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Produtos
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Produtos")]
    public class EnderecoProduto
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
        [DataMember(Name = "Filial", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Filial.Filial m_Filial;
        [DataMember(Name = "NivelPrioridade", EmitDefaultValue = false)] public int? m_NivelPrioridade;
    }
}

namespace Dominio.ObjetosDeValor.WebService
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService")]
    public class MesoRegiao
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "Descricao", EmitDefaultValue = false)] public string m_Descricao;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class Protocolos
    {
        [DataMember(Name = "Destinatario", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa m_Destinatario;
        [DataMember(Name = "ParametroIdentificacaoCliente", EmitDefaultValue = false)] public string m_ParametroIdentificacaoCliente;
        [DataMember(Name = "RastreamentoPedido", EmitDefaultValue = false)] public string m_RastreamentoPedido;
        [DataMember(Name = "Remetente", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa m_Remetente;
        [DataMember(Name = "protocoloIntegracaoCarga", EmitDefaultValue = false)] public int? m_protocoloIntegracaoCarga;
        [DataMember(Name = "protocoloIntegracaoPedido", EmitDefaultValue = false)] public int? m_protocoloIntegracaoPedido;
    }
}

namespace Dominio.ObjetosDeValor.WebService.Pedido
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido")]
    public class Filiais
    {
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "NCM", EmitDefaultValue = false)] public string m_NCM;
        [DataMember(Name = "Situacao", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.SituacaoFilial? m_Situacao;
        [DataMember(Name = "UsoMaterial", EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.UsoMaterial? m_UsoMaterial;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido")]
    public class Organizacao
    {
        [DataMember(Name = "Canal", EmitDefaultValue = false)] public string m_Canal;
        [DataMember(Name = "CodigoIntegracao", EmitDefaultValue = false)] public string m_CodigoIntegracao;
        [DataMember(Name = "DescricaoHierarquia", EmitDefaultValue = false)] public string m_DescricaoHierarquia;
        [DataMember(Name = "Hierarquia", EmitDefaultValue = false)] public string m_Hierarquia;
        [DataMember(Name = "Nivel", EmitDefaultValue = false)] public string m_Nivel;
        [DataMember(Name = "Setor", EmitDefaultValue = false)] public string m_Setor;
    }
}

namespace ZIV.WebService
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfboolean
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public int CodigoMensagem;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string DataRetorno;
        [DataMember(Order = 2, EmitDefaultValue = false)] public string Mensagem;
        [DataMember(Order = 3, EmitDefaultValue = false)] public bool Objeto;
        [DataMember(Order = 4, EmitDefaultValue = false)] public bool Status;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfint
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public int CodigoMensagem;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string DataRetorno;
        [DataMember(Order = 2, EmitDefaultValue = false)] public string Mensagem;
        [DataMember(Order = 3, EmitDefaultValue = false)] public int Objeto;
        [DataMember(Order = 4, EmitDefaultValue = false)] public bool Status;
    }
}

namespace SharedPeer
{
    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface ICargas
    {
        [OperationContract] global::ZIV.WebService.RetornoOfboolean SalvarNavioViagemDirecao(global::Dominio.ObjetosDeValor.Embarcador.Carga.Viagem viagem);
        [OperationContract] global::ZIV.WebService.RetornoOfint AgruparCargas(int[] ProtocoloCargas);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean AtualizarValorFrete(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo, global::Dominio.ObjetosDeValor.Embarcador.Frete.FreteValor valorFrete);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean AverbarCarga(int protocoloIntegracaoCarga, int codigoBooking, string numeroBooking, int codigoOrdemServico, string numeroOrgemServico, global::Dominio.Enumeradores.FormaAverbacaoCTE forma, decimal novoValorMercadoria);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean VincularCargas(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos[] protocolos);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean AtualizarModeloVeicularCarga(global::Dominio.ObjetosDeValor.Embarcador.Carga.ModeloVeicular modeloVeicular, global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean AtualizarFaixaTemperatura(string codigoIntegracao, string descricao, decimal? faixaInicial, decimal? faixaFinal);
        [OperationContract] global::ZIV.WebService.RetornoOfboolean SalvarProduto(global::Dominio.ObjetosDeValor.Embarcador.Pedido.Produto produto);
    }

    static class Echo
    {
        // A parameter as the serializer writes it again: contracts and arrays as XML, values as text.
        public static string Of(object value)
        {
            if (value == null) return "(null)";
            Type type = value.GetType();
            if (type.IsPrimitive || value is string || value is decimal || type.IsEnum)
                return Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
            var text = new StringWriter();
            using (var writer = XmlWriter.Create(text, new XmlWriterSettings { OmitXmlDeclaration = true }))
                new DataContractSerializer(type).WriteObject(writer, value);
            return text.ToString();
        }

        public static global::ZIV.WebService.RetornoOfboolean Answer(params string[] parts)
        {
            return new global::ZIV.WebService.RetornoOfboolean { Mensagem = string.Join("\n----\n", parts), Objeto = true, Status = true };
        }

        public static global::ZIV.WebService.RetornoOfint AsInt(this global::ZIV.WebService.RetornoOfboolean answer)
        {
            return new global::ZIV.WebService.RetornoOfint { Mensagem = answer.Mensagem, Objeto = 1, Status = true };
        }
    }

    public class Cargas : ICargas
    {
        public global::ZIV.WebService.RetornoOfboolean SalvarNavioViagemDirecao(global::Dominio.ObjetosDeValor.Embarcador.Carga.Viagem viagem) { return Echo.Answer(Echo.Of(viagem)); }
        public global::ZIV.WebService.RetornoOfint AgruparCargas(int[] ProtocoloCargas) { return Echo.Answer(Echo.Of(ProtocoloCargas)).AsInt(); }
        public global::ZIV.WebService.RetornoOfboolean AtualizarValorFrete(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo, global::Dominio.ObjetosDeValor.Embarcador.Frete.FreteValor valorFrete) { return Echo.Answer(Echo.Of(protocolo), Echo.Of(valorFrete)); }
        public global::ZIV.WebService.RetornoOfboolean AverbarCarga(int protocoloIntegracaoCarga, int codigoBooking, string numeroBooking, int codigoOrdemServico, string numeroOrgemServico, global::Dominio.Enumeradores.FormaAverbacaoCTE forma, decimal novoValorMercadoria) { return Echo.Answer(Echo.Of(protocoloIntegracaoCarga), Echo.Of(codigoBooking), Echo.Of(numeroBooking), Echo.Of(codigoOrdemServico), Echo.Of(numeroOrgemServico), Echo.Of(forma), Echo.Of(novoValorMercadoria)); }
        public global::ZIV.WebService.RetornoOfboolean VincularCargas(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos[] protocolos) { return Echo.Answer(Echo.Of(protocolos)); }
        public global::ZIV.WebService.RetornoOfboolean AtualizarModeloVeicularCarga(global::Dominio.ObjetosDeValor.Embarcador.Carga.ModeloVeicular modeloVeicular, global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo) { return Echo.Answer(Echo.Of(modeloVeicular), Echo.Of(protocolo)); }
        public global::ZIV.WebService.RetornoOfboolean AtualizarFaixaTemperatura(string codigoIntegracao, string descricao, decimal? faixaInicial, decimal? faixaFinal) { return Echo.Answer(Echo.Of(codigoIntegracao), Echo.Of(descricao), Echo.Of(faixaInicial), Echo.Of(faixaFinal)); }
        public global::ZIV.WebService.RetornoOfboolean SalvarProduto(global::Dominio.ObjetosDeValor.Embarcador.Pedido.Produto produto) { return Echo.Answer(Echo.Of(produto)); }
    }
}
