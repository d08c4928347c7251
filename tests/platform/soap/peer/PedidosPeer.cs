// The fixture binding's service as WCF declares it: data contracts with their
// names, namespaces, member order and emission rules, and IPedidos echoing
// what it read. DataContractSerializer drops a member that arrives out of
// order or in another namespace, so an echo that comes back whole shows that
// the request was written as this family reads it.
using System;
using System.Globalization;
using System.Runtime.Serialization;
using System.ServiceModel;

namespace Teste.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Enumeradores")]
    public enum TipoConta
    {
        [EnumMember] Corrente,
        [EnumMember(Value = "Poupança")] Poupanca,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Enumeradores")]
    public enum TipoPedido
    {
        [EnumMember] Entrega,
        [EnumMember] Retira,
    }
}

namespace Teste.Pedidos
{
    using Teste.Enumeradores;

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Pedidos")]
    public class Item
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public int? Codigo;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string Descricao;
        [DataMember(Order = 2, EmitDefaultValue = false)] public decimal? Valor;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Pedidos")]
    public class Pessoa
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public string Nome;
        [DataMember(Order = 1, EmitDefaultValue = false)] public Pessoa Responsavel;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Pedidos")]
    public class Pedido
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public bool? Ativo;
        [DataMember(Order = 1, EmitDefaultValue = false)] public Pessoa Cliente;
        [DataMember(Order = 2, EmitDefaultValue = false)] public int[] Codigos;
        [DataMember(Order = 3, EmitDefaultValue = false)] public TipoConta? Conta;
        [DataMember(Order = 4, EmitDefaultValue = false)] public DateTime? Emissao;
        [DataMember(Order = 5, EmitDefaultValue = false)] public Item[] Itens;
        [DataMember(Order = 6, EmitDefaultValue = false)] public int? Numero;
        [DataMember(Order = 7, EmitDefaultValue = false)] public string Observacao;
        [DataMember(Order = 8, EmitDefaultValue = false)] public TipoPedido? Tipo;
        [DataMember(Order = 9, EmitDefaultValue = false)] public object Valor;
    }

    // Members in the service's own order; plain value types where the schema
    // has no nil: such a member may be left out, never sent as nil.
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Pedidos")]
    public class Embarque
    {
        [DataMember(Order = 0, IsRequired = true)] public DateTime Saida;
        [DataMember(Order = 1, EmitDefaultValue = false)] public DateTime Chegada;
        [DataMember(Order = 2, EmitDefaultValue = false)] public decimal Frete;
        [DataMember(Order = 3, EmitDefaultValue = false)] public decimal? Seguro;
        [DataMember(Order = 4, EmitDefaultValue = false)] public int[] Lacres;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Teste.Pedidos")]
    public class Resposta
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public string Mensagem;
        [DataMember(Order = 1, EmitDefaultValue = false)] public Pedido Objeto;
        [DataMember(Order = 2, EmitDefaultValue = false)] public bool? Status;
    }

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface IPedidos
    {
        [OperationContract] Resposta EnviarPedido(Pedido pedido, int protocolo, string observacao, int[] codigos, TipoPedido tipo);
        [OperationContract] Resposta Consultar();
        [OperationContract] Resposta EnviarArquivo(byte[] arquivo, string nome);
        [OperationContract] Resposta Embarcar(Embarque embarque);
    }

    public class Pedidos : IPedidos
    {
        static string Text(object value)
        {
            return value == null ? "null" : Convert.ToString(value, CultureInfo.InvariantCulture);
        }

        public Resposta EnviarPedido(Pedido pedido, int protocolo, string observacao, int[] codigos, TipoPedido tipo)
        {
            string list = codigos == null ? "null" : string.Join(",", Array.ConvertAll(codigos, c => Text(c)));
            return new Resposta {
                Mensagem = protocolo + "|" + Text(observacao) + "|" + list + "|" + tipo,
                Objeto = pedido,
                Status = true,
            };
        }

        public Resposta Consultar()
        {
            return new Resposta { Status = true };
        }

        public Resposta EnviarArquivo(byte[] arquivo, string nome)
        {
            return new Resposta { Mensagem = (arquivo == null ? "null" : BitConverter.ToString(arquivo)) + "|" + nome };
        }

        public Resposta Embarcar(Embarque e)
        {
            return new Resposta {
                Mensagem = "Saida=" + e.Saida.ToString("s", CultureInfo.InvariantCulture)
                    + ";Chegada=" + (e.Chegada == default(DateTime) ? "none" : e.Chegada.ToString("s", CultureInfo.InvariantCulture))
                    + ";Frete=" + (e.Frete == 0 ? "none" : Text(e.Frete))
                    + ";Seguro=" + Text(e.Seguro)
                    + ";Lacres=" + (e.Lacres == null ? "none" : e.Lacres.Length.ToString()),
            };
        }
    }
}
