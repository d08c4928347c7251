// Answers of the cargo service as WCF writes them: envelopes and pages with
// every member emitted (nil where there is no value), members in the
// serializer's own ordinal order, a thousand-item page of ints, decimals at
// the edge of their range, a parameter the caller left out, and a Fault.
using System;
using System.Globalization;
using System.Linq;
using System.Runtime.Serialization;
using System.ServiceModel;

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    [DataContract]
    public class PracaValePedagio
    {
        [DataMember] public int CodigoPraca;
        [DataMember] public int ConcessionariaCodigo;
        [DataMember] public string ConcessionariaNome;
        [DataMember] public string NomePraca;
        [DataMember] public string NomeRodovia;
        [DataMember] public decimal Valor;
    }

    [DataContract]
    public class ValePedagio
    {
        [DataMember] public bool CompraComEixosSuspensos;
        [DataMember] public string NumeroValePedagio;
        [DataMember] public string Observacao;
        [DataMember] public PracaValePedagio[] PracasValePedagio;
        [DataMember] public int ProtocoloCarga;
        [DataMember] public int QuantidadeEixos;
        [DataMember] public decimal ValorTotalValePedagio;
    }

    [DataContract]
    public class Carga
    {
    }
}

namespace ZIV.WebService
{
    using Dominio.ObjetosDeValor.WebService.Carga;

    [DataContract(Name = "PaginacaoOfint")]
    public class PaginacaoOfint
    {
        [DataMember] public int[] Itens;
        [DataMember] public int NumeroTotalDeRegistro;
    }

    [DataContract(Name = "PaginacaoOfValePedagioVQbIXuKl")]
    public class PaginacaoOfValePedagio
    {
        [DataMember] public ValePedagio[] Itens;
        [DataMember] public int NumeroTotalDeRegistro;
    }

    [DataContract(Name = "RetornoOfPaginacaoOfint51p1vPsU")]
    public class RetornoOfPaginacaoOfint
    {
        [DataMember] public int CodigoMensagem;
        [DataMember] public string DataRetorno;
        [DataMember] public string Mensagem;
        [DataMember] public PaginacaoOfint Objeto;
        [DataMember] public bool Status;
    }

    [DataContract(Name = "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU")]
    public class RetornoOfPaginacaoOfValePedagio
    {
        [DataMember] public int CodigoMensagem;
        [DataMember] public string DataRetorno;
        [DataMember] public string Mensagem;
        [DataMember] public PaginacaoOfValePedagio Objeto;
        [DataMember] public bool Status;
    }

    [DataContract(Name = "RetornoOfboolean")]
    public class RetornoOfboolean
    {
        [DataMember] public int CodigoMensagem;
        [DataMember] public string DataRetorno;
        [DataMember] public string Mensagem;
        [DataMember] public bool Objeto;
        [DataMember] public bool Status;
    }

    [DataContract(Name = "RetornoOfArrayOfCargaVQbIXuKl")]
    public class RetornoOfArrayOfCarga
    {
        [DataMember] public int CodigoMensagem;
        [DataMember] public string DataRetorno;
        [DataMember] public string Mensagem;
        [DataMember] public Carga[] Objeto;
        [DataMember] public bool Status;
    }

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface ICargas
    {
        [OperationContract] RetornoOfPaginacaoOfint BuscarCargasAguardandoConfirmacaoCancelamento(int inicio, int limite);
        [OperationContract] RetornoOfPaginacaoOfValePedagio BuscarDetalhesValePedagio(int protocoloCarga);
        [OperationContract] RetornoOfboolean CriarFaixaTemperatura(string codigoIntegracao, string descricao, decimal faixaInicial, decimal faixaFinal);
        [OperationContract] RetornoOfArrayOfCarga BuscarCargasPorTransportador();
    }

    public class Cargas : ICargas
    {
        public RetornoOfPaginacaoOfint BuscarCargasAguardandoConfirmacaoCancelamento(int inicio, int limite)
        {
            return new RetornoOfPaginacaoOfint {
                DataRetorno = "17/12/2026 10:00:00",
                Objeto = new PaginacaoOfint { Itens = Enumerable.Range(inicio, limite).ToArray(), NumeroTotalDeRegistro = 5000 },
                Status = true,
            };
        }

        public RetornoOfPaginacaoOfValePedagio BuscarDetalhesValePedagio(int protocoloCarga)
        {
            var praca = new PracaValePedagio { CodigoPraca = 7, NomePraca = "Praça Norte", Valor = -0.0001m };
            var vale = new ValePedagio {
                NumeroValePedagio = "VP-" + protocoloCarga,
                PracasValePedagio = new[] { praca, new PracaValePedagio() },
                ProtocoloCarga = protocoloCarga,
                QuantidadeEixos = 6,
                ValorTotalValePedagio = decimal.MaxValue,
            };
            return new RetornoOfPaginacaoOfValePedagio {
                CodigoMensagem = 200,
                Objeto = new PaginacaoOfValePedagio { Itens = new[] { vale }, NumeroTotalDeRegistro = 1 },
                Status = true,
            };
        }

        public RetornoOfboolean CriarFaixaTemperatura(string codigoIntegracao, string descricao, decimal faixaInicial, decimal faixaFinal)
        {
            return new RetornoOfboolean {
                Mensagem = codigoIntegracao + "|" + descricao + "|" + faixaInicial.ToString(CultureInfo.InvariantCulture)
                    + "|" + faixaFinal.ToString(CultureInfo.InvariantCulture),
                Objeto = true,
                Status = true,
            };
        }

        public RetornoOfArrayOfCarga BuscarCargasPorTransportador()
        {
            throw new FaultException("Transportador sem cargas liberadas");
        }
    }
}
