// The invoice, transport-document and manifest services as WCF declares them, one or two
// operations each: an invoice XML upload that answers with the bytes it decoded, a page of
// transport documents made from the query, and the manifest service, which echoes a waterway
// manifest (two companies of one local name, told apart by namespace) and answers a manifest.
// Members carry no order: the serializer expects them in ordinal order of their names and drops
// whatever arrives elsewhere or in another namespace, which then shows in the echo.
using System;
using System.IO;
using System.Runtime.Serialization;
using System.ServiceModel;
using System.Text;
using System.Xml;

namespace Dominio.ObjetosDeValor
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor")]
    public class Empresa
    {
        [DataMember(EmitDefaultValue = false)] public string CNPJ;
        [DataMember(EmitDefaultValue = false)] public int? CodigoIBGECidade;
        [DataMember(EmitDefaultValue = false)] public string RazaoSocial;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Pessoas
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Empresa
    {
        [DataMember(EmitDefaultValue = false)] public bool? Ativo;
        [DataMember(EmitDefaultValue = false)] public string CNPJ;
        [DataMember(EmitDefaultValue = false)] public string RazaoSocial;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")]
    public class Pessoa
    {
        [DataMember(EmitDefaultValue = false)] public string RazaoSocial;
    }
}

namespace Dominio.ObjetosDeValor.Embarcador.Enumeradores
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoDocumentoRetorno
    {
        [EnumMember] @Nenhum,
        [EnumMember] @PDF,
        [EnumMember] @XML,
        [EnumMember] @Todos,
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")]
    public enum TipoModalMDFe
    {
        [EnumMember] @Todos,
        [EnumMember] @Rodoviario,
        [EnumMember] @Aquaviario,
    }
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga")]
    public class Protocolos
    {
        [DataMember(EmitDefaultValue = false)] public int? protocoloIntegracaoCarga;
        [DataMember(EmitDefaultValue = false)] public int? protocoloIntegracaoPedido;
    }
}

namespace Dominio.ObjetosDeValor.WebService.CTe
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe")]
    public class CTe
    {
        [DataMember(EmitDefaultValue = false)] public string Chave;
        [DataMember(EmitDefaultValue = false)] public int? Numero;
        [DataMember(EmitDefaultValue = false)] public int? Protocolo;
        [DataMember(EmitDefaultValue = false)] public int? ProtocoloCarga;
        [DataMember(EmitDefaultValue = false)] public int[] ProtocolosDePedidos;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa Remetente;
        [DataMember(EmitDefaultValue = false)] public decimal? ValorTotalMercadoria;
    }
}

namespace Dominio.ObjetosDeValor.WebService.MDFe
{
    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe")]
    public class MDFe
    {
        [DataMember(EmitDefaultValue = false)] public string Chave;
        [DataMember(EmitDefaultValue = false)] public string[] ChavesDeCTe;
        [DataMember(EmitDefaultValue = false)] public int? Numero;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Empresa TransportadoraEmitente;
    }

    [DataContract(Namespace = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe")]
    public class MDFeAquaviario
    {
        [DataMember(EmitDefaultValue = false)] public MDFe MDFe;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoModalMDFe? TipoModalMDFe;
        [DataMember(EmitDefaultValue = false)] public global::Dominio.ObjetosDeValor.Empresa TransportadoraEmitente;
        [DataMember(EmitDefaultValue = false)] public bool? UsarDadosCTe;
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
    public class RetornoOfstring
    {
        [DataMember(Order = 0, EmitDefaultValue = false)] public int CodigoMensagem;
        [DataMember(Order = 1, EmitDefaultValue = false)] public string DataRetorno;
        [DataMember(Order = 2, EmitDefaultValue = false)] public string Mensagem;
        [DataMember(Order = 3, EmitDefaultValue = false)] public string Objeto;
        [DataMember(Order = 4, EmitDefaultValue = false)] public bool Status;
    }

    [DataContract(Name = "PaginacaoOfCTepIzbOyUQ", Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class PaginacaoOfCTe
    {
        [DataMember(Order = 0)] public global::Dominio.ObjetosDeValor.WebService.CTe.CTe[] Itens;
        [DataMember(Order = 1)] public int NumeroTotalDeRegistro;
    }

    [DataContract(Name = "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfPaginacaoOfCTe
    {
        [DataMember(Order = 0)] public int CodigoMensagem;
        [DataMember(Order = 1)] public string DataRetorno;
        [DataMember(Order = 2)] public string Mensagem;
        [DataMember(Order = 3)] public PaginacaoOfCTe Objeto;
        [DataMember(Order = 4)] public bool Status;
    }

    [DataContract(Name = "RetornoOfMDFeUBGeyIFJ", Namespace = "http://schemas.datacontract.org/2004/07/ZIV.WebService")]
    public class RetornoOfMDFe
    {
        [DataMember(Order = 0)] public int CodigoMensagem;
        [DataMember(Order = 1)] public string DataRetorno;
        [DataMember(Order = 2)] public string Mensagem;
        [DataMember(Order = 3)] public global::Dominio.ObjetosDeValor.WebService.MDFe.MDFe Objeto;
        [DataMember(Order = 4)] public bool Status;
    }
}

namespace FiscalPeer
{
    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface INFe
    {
        [OperationContract] global::ZIV.WebService.RetornoOfstring EnviarArquivoXMLNFe(byte[] arquivo);
    }

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface ICTe
    {
        [OperationContract] global::ZIV.WebService.RetornoOfPaginacaoOfCTe BuscarCTes(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo, global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoDocumentoRetorno tipoDocumentoRetorno, int inicio, int limite);
    }

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface IMDFe
    {
        [OperationContract] global::ZIV.WebService.RetornoOfboolean EnviarMDFeAquaviario(global::Dominio.ObjetosDeValor.WebService.MDFe.MDFeAquaviario mdfeAquaviario);
        [OperationContract] global::ZIV.WebService.RetornoOfMDFe BuscarMDFePorProtocolo(int protocoloMDFe, global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoDocumentoRetorno tipoDocumentoRetorno);
    }

    public class NFe : INFe
    {
        // The decoded bytes, each as two hexadecimal digits.
        public global::ZIV.WebService.RetornoOfstring EnviarArquivoXMLNFe(byte[] arquivo)
        {
            var hex = new StringBuilder();
            foreach (byte b in arquivo ?? new byte[0])
                hex.Append(b.ToString("x2"));
            return new global::ZIV.WebService.RetornoOfstring { Objeto = hex.ToString(), Mensagem = "bytes " + (arquivo == null ? -1 : arquivo.Length), Status = true };
        }
    }

    public class CTe : ICTe
    {
        // limite documents from inicio on, of the load the protocol names; the format asked for in Mensagem.
        public global::ZIV.WebService.RetornoOfPaginacaoOfCTe BuscarCTes(global::Dominio.ObjetosDeValor.WebService.Carga.Protocolos protocolo, global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoDocumentoRetorno tipoDocumentoRetorno, int inicio, int limite)
        {
            int carga = protocolo == null || protocolo.protocoloIntegracaoCarga == null ? -1 : protocolo.protocoloIntegracaoCarga.Value;
            var itens = new global::Dominio.ObjetosDeValor.WebService.CTe.CTe[limite];
            for (int i = 0; i < limite; ++i) {
                int n = inicio + i;
                itens[i] = new global::Dominio.ObjetosDeValor.WebService.CTe.CTe {
                    Chave = "4126" + n.ToString("D40"),
                    Numero = n,
                    Protocolo = 1000 + n,
                    ProtocoloCarga = carga,
                    ProtocolosDePedidos = new[] { n, -n },
                    Remetente = n % 2 == 0 ? new global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Pessoa { RazaoSocial = "Frigorífico & Cia " + n } : null,
                    ValorTotalMercadoria = 1234.50m + n * 0.01m,
                };
            }
            return new global::ZIV.WebService.RetornoOfPaginacaoOfCTe {
                Mensagem = tipoDocumentoRetorno.ToString(),
                Objeto = new global::ZIV.WebService.PaginacaoOfCTe { Itens = itens, NumeroTotalDeRegistro = inicio + limite + 100 },
                Status = true,
            };
        }
    }

    public class MDFe : IMDFe
    {
        public global::ZIV.WebService.RetornoOfboolean EnviarMDFeAquaviario(global::Dominio.ObjetosDeValor.WebService.MDFe.MDFeAquaviario mdfeAquaviario)
        {
            return new global::ZIV.WebService.RetornoOfboolean { Mensagem = Of(mdfeAquaviario), Objeto = true, Status = true };
        }

        public global::ZIV.WebService.RetornoOfMDFe BuscarMDFePorProtocolo(int protocoloMDFe, global::Dominio.ObjetosDeValor.Embarcador.Enumeradores.TipoDocumentoRetorno tipoDocumentoRetorno)
        {
            return new global::ZIV.WebService.RetornoOfMDFe {
                Mensagem = tipoDocumentoRetorno.ToString(),
                Objeto = new global::Dominio.ObjetosDeValor.WebService.MDFe.MDFe {
                    Chave = "MDFe-" + protocoloMDFe,
                    ChavesDeCTe = new[] { "K1", "K2" },
                    TransportadoraEmitente = new global::Dominio.ObjetosDeValor.Embarcador.Pessoas.Empresa { Ativo = false, RazaoSocial = "Navegação Sul" },
                },
                Status = true,
            };
        }

        // A parameter as the serializer writes it again.
        static string Of(object value)
        {
            if (value == null)
                return "(null)";
            var text = new StringWriter();
            using (var writer = XmlWriter.Create(text, new XmlWriterSettings { OmitXmlDeclaration = true }))
                new DataContractSerializer(value.GetType()).WriteObject(writer, value);
            return text.ToString();
        }
    }
}
