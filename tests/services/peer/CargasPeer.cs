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
}

namespace Dominio.ObjetosDeValor.WebService.Carga
{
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
}

namespace Cargas
{
    using Dominio.ObjetosDeValor.WebService.Carga;
    using ZIV.WebService;

    [ServiceContract(Namespace = "http://tempuri.org/")]
    public interface ICargas
    {
        [OperationContract] RetornoOfboolean RecebimentoBooking(Booking booking);
        [OperationContract] RetornoOfboolean InformarRotaCarga(CargaRotaFrete rotaFrete);
        [OperationContract] RetornoOfboolean AjustarDatasPedido(AjusteDatasPedido ajusteDatasPedido);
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
            Type type = value.GetType();
            if (type.GetCustomAttributes(typeof(DataContractAttribute), false).Length == 0 || type.IsEnum)
                return Convert.ToString(value, CultureInfo.InvariantCulture);
            var members = type.GetFields()
                .Select(f => new { Field = f, Member = (DataMemberAttribute)f.GetCustomAttributes(typeof(DataMemberAttribute), false)[0] })
                .OrderBy(m => m.Member.Order);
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
    }
}
