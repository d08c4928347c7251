// An RPC/encoded peer for the bindings' tests, built on Mono's own SOAP
// encoding serializer (System.Xml.Serialization with SoapReflectionImporter,
// the machinery of its ASMX web services): the postal-code service ISDMCep and
// the insurance endorsement service ATMWebSvrPortType. Each [SoapRpcMethod]
// of the service classes is answered on http://127.0.0.1:<port>/<class name>:
// the request is read by the serializer from the operation's members, the
// method runs, and the answer (return value, then ref and out parameters) is
// written by the serializer, structures and arrays as multi-ref values.
// An answer posted to http://127.0.0.1:<port>/answer/<class name> is read as
// a client reads it, by the serializer of the operation's answer, and what it
// read is written back the same way: a Fault when the serializer refuses it.
// Prints "listening <base address>" and stops when its standard input closes.
using System;
using System.Collections.Generic;
using System.IO;
using System.Net;
using System.Net.Sockets;
using System.Reflection;
using System.Text;
using System.Threading;
using System.Web.Services.Protocols;
using System.Xml;
using System.Xml.Serialization;

[SoapType("CepStruct", "urn:ActionWebService")]
public class CepStruct
{
    public string cod_munic;
    public string cep;
    public string endereco;
    public string uf;
    public string nome_munic;
    public string bairro;
}

[SoapRpcService]
public class ISDMCep
{
    public const string Ns = "urn:U_SDM-ISDMCep";

    [SoapRpcMethod(Ns + "#ConsultaEndereco", RequestNamespace = Ns, ResponseNamespace = Ns)]
    public CepStruct[] ConsultaEndereco(string pHashAut, string endereco, string bairro, string nome_munic, string uf,
                                        int limit, string pInfo)
    {
        if (pHashAut != "hash-valido")
            throw new ArgumentException("acesso negado");
        var found = new CepStruct[limit];
        for (int i = 0; i < limit; ++i)
            found[i] = new CepStruct { cod_munic = "355030" + i, cep = "0131000" + i, endereco = endereco + " " + (i + 1),
                                       uf = uf, nome_munic = nome_munic, bairro = bairro + pInfo };
        return found;
    }

    [SoapRpcMethod(Ns + "#AS_GetRecords", RequestNamespace = Ns, ResponseNamespace = Ns)]
    public object AS_GetRecords(string ProviderName, int Count, int Options, string CommandText, ref object Params,
                                ref object OwnerData, out int RecsOut)
    {
        RecsOut = Count + Options;
        Params = "recebido: " + Params;
        OwnerData = OwnerData == null ? (object)42 : OwnerData;
        return ProviderName + "|" + CommandText;
    }

    [SoapRpcMethod(Ns + "#AS_Execute", RequestNamespace = Ns, ResponseNamespace = Ns)]
    public void AS_Execute(string ProviderName, string CommandText, ref object Params, ref object OwnerData)
    {
        Params = ProviderName + ":" + CommandText;
    }
}

[SoapRpcService]
public class ATMWebSvrPortType
{
    public const string Ns = "urn:ATMWebSvr";

    [SoapRpcMethod(Ns + "#averbaATM", RequestNamespace = Ns, ResponseNamespace = Ns)]
    public string averbaATM(string usuario, string senha, string codatm, string Serie, string Numero, string UFOrigem,
                            string UFDestino, string Urbano, string TipoMercadoria, string ValorMercadoria, string Placa,
                            string CodigoLiberacao, string CPFMotorista, string CNPJEmissor, string OCD, string IC,
                            string RI, string TranspProprio, string DataEmissao, string TipoDocto,
                            string TipoTransporte, string TipoMovimento, string TaxaRCFDC, string PercursoComplementar,
                            string PercursoComplementarTransporte, string PercursoComplementarUFOrigem,
                            string PercursoComplementarUFDestino, string RGMotorista, string Ramo, string Filial,
                            string Rastreado, string Escolta, string Observacoes, string ValorContainner,
                            string ValorAcessorios, string MeiosProprios, string DataEmbarque, string ValorFrete,
                            string ValorDespesas, string ValorImpostos, string ValorLucrosEsperados,
                            string ValorAvarias, string CodigoDaMercadoria, string HoraEmbarque, string CEPOrigem,
                            string CEPDestino, string CNPJDDR, string MercadoriaNova, string TipoDeViagem)
    {
        if (senha != "senha-valida")
            throw new ArgumentException("senha incorreta para " + usuario);
        return "Averbação " + Numero + "/" + Serie + " " + UFOrigem + "-" + UFDestino + " container " + ValorContainner
            + " até " + TipoDeViagem + ": " + Observacoes;
    }

    [SoapRpcMethod(Ns + "#listaErros", RequestNamespace = Ns, ResponseNamespace = Ns)]
    public string listaErros(string usuario, string senha, string codatm)
    {
        return "nenhum erro para " + codatm;
    }
}

public static class RpcPeer
{
    const string SoapNs = "http://schemas.xmlsoap.org/soap/envelope/";
    const string EncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
    const string AnswerPath = "answer/";

    class Operation
    {
        public object Service;
        public MethodInfo Method;
        public XmlSerializer Request;
        public XmlSerializer Response;
        public Encoding Encoding;
    }

    static XmlReflectionMember Member(string name, Type type)
    {
        return new XmlReflectionMember { MemberName = name, MemberType = type };
    }

    static Dictionary<string, Operation> Operations()
    {
        var operations = new Dictionary<string, Operation>();
        var importer = new SoapReflectionImporter();
        foreach (Type type in new[] { typeof(ISDMCep), typeof(ATMWebSvrPortType) }) {
            object service = Activator.CreateInstance(type);
            foreach (MethodInfo method in type.GetMethods(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly)) {
                var rpc = (SoapRpcMethodAttribute)Attribute.GetCustomAttribute(method, typeof(SoapRpcMethodAttribute));
                if (rpc == null)
                    continue;
                var input = new List<XmlReflectionMember>();
                var output = new List<XmlReflectionMember>();
                if (method.ReturnType != typeof(void))
                    output.Add(Member("return", method.ReturnType));
                foreach (ParameterInfo p in method.GetParameters()) {
                    Type plain = p.ParameterType.IsByRef ? p.ParameterType.GetElementType() : p.ParameterType;
                    if (!p.IsOut)
                        input.Add(Member(p.Name, plain));
                    if (p.ParameterType.IsByRef)
                        output.Add(Member(p.Name, plain));
                }
                var request = importer.ImportMembersMapping(method.Name, rpc.RequestNamespace, input.ToArray(), true, true, false);
                var response = importer.ImportMembersMapping(method.Name + "Response", rpc.ResponseNamespace, output.ToArray(), true, true, false);
                XmlSerializer[] serializers = XmlSerializer.FromMappings(new XmlMapping[] { request, response });
                operations[type.Name + "/" + method.Name] = new Operation {
                    Service = service, Method = method, Request = serializers[0], Response = serializers[1],
                    Encoding = type == typeof(ATMWebSvrPortType) ? Encoding.GetEncoding("ISO-8859-1") : new UTF8Encoding(false)
                };
            }
        }
        return operations;
    }

    static byte[] Envelope(Encoding encoding, Action<XmlWriter> body)
    {
        var stream = new MemoryStream();
        // XmlWriter.Create writes characters its encoding lacks as character references.
        var writer = XmlWriter.Create(stream, new XmlWriterSettings { Encoding = encoding });
        writer.WriteStartDocument();
        writer.WriteStartElement("soap", "Envelope", SoapNs);
        writer.WriteAttributeString("xmlns", "soapenc", null, EncodingNs);
        writer.WriteAttributeString("xmlns", "xsi", null, "http://www.w3.org/2001/XMLSchema-instance");
        writer.WriteAttributeString("xmlns", "xsd", null, "http://www.w3.org/2001/XMLSchema");
        writer.WriteStartElement("soap", "Body", SoapNs);
        body(writer);
        writer.WriteEndElement();
        writer.WriteEndElement();
        writer.Flush();
        return stream.ToArray();
    }

    // Runs the operation on the parameters read; returns the return value, then the ref and out parameters.
    static object[] Run(Operation operation, object[] input)
    {
        ParameterInfo[] parameters = operation.Method.GetParameters();
        var arguments = new object[parameters.Length];
        int next = 0;
        for (int i = 0; i < parameters.Length; ++i)
            if (!parameters[i].IsOut)
                arguments[i] = input[next++];
        object result;
        try {
            result = operation.Method.Invoke(operation.Service, arguments);
        } catch (TargetInvocationException e) {
            throw e.InnerException;
        }
        var output = new List<object>();
        if (operation.Method.ReturnType != typeof(void))
            output.Add(result);
        for (int i = 0; i < parameters.Length; ++i)
            if (parameters[i].ParameterType.IsByRef)
                output.Add(arguments[i]);
        return output.ToArray();
    }

    static void Answer(HttpListenerContext context, Dictionary<string, Operation> operations)
    {
        var response = context.Response;
        Encoding encoding = new UTF8Encoding(false);
        byte[] answer;
        try {
            var reader = new XmlTextReader(context.Request.InputStream);
            reader.MoveToContent();
            reader.ReadStartElement("Envelope", SoapNs);
            reader.MoveToContent();
            reader.ReadStartElement("Body", SoapNs);
            reader.MoveToContent();
            string service = context.Request.Url.AbsolutePath.Trim('/');
            bool answerRead = service.StartsWith(AnswerPath);
            if (answerRead)
                service = service.Substring(AnswerPath.Length);
            string name = answerRead && reader.LocalName.EndsWith("Response")
                ? reader.LocalName.Substring(0, reader.LocalName.Length - "Response".Length)
                : reader.LocalName;
            Operation operation;
            if (!operations.TryGetValue(service + "/" + name, out operation))
                throw new InvalidOperationException("no operation " + name + " at " + service);
            encoding = operation.Encoding;
            object[] output;
            if (answerRead) {
                output = (object[])operation.Response.Deserialize(reader);
            } else {
                string action = (context.Request.Headers["SOAPAction"] ?? "").Trim('"');
                var rpc = (SoapRpcMethodAttribute)Attribute.GetCustomAttribute(operation.Method, typeof(SoapRpcMethodAttribute));
                if (action != rpc.Action)
                    throw new InvalidOperationException("SOAPAction " + action + " where " + rpc.Action + " was expected");
                output = Run(operation, (object[])operation.Request.Deserialize(reader));
            }
            answer = Envelope(encoding, w => {
                w.WriteAttributeString("soap", "encodingStyle", SoapNs, EncodingNs);
                operation.Response.Serialize(w, output);
            });
            response.StatusCode = 200;
        } catch (Exception e) {
            answer = Envelope(encoding, w => {
                w.WriteStartElement("soap", "Fault", SoapNs);
                w.WriteElementString("faultcode", "soap:Server");
                w.WriteElementString("faultstring", e.InnerException == null ? e.Message : e.Message + " " + e.InnerException.Message);
                w.WriteEndElement();
            });
            response.StatusCode = 500;
        }
        Send(response, encoding, answer);
    }

    static void Send(HttpListenerResponse response, Encoding encoding, byte[] answer)
    {
        response.ContentType = "text/xml; charset=" + encoding.WebName;
        response.ContentLength64 = answer.Length;
        response.OutputStream.Write(answer, 0, answer.Length);
        response.OutputStream.Close();
    }

    static int FreePort()
    {
        var probe = new TcpListener(IPAddress.Loopback, 0);
        probe.Start();
        int port = ((IPEndPoint)probe.LocalEndpoint).Port;
        probe.Stop();
        return port;
    }

    public static int Main(string[] args)
    {
        Dictionary<string, Operation> operations = Operations();
        HttpListener listener = null;
        string baseAddress = null;
        for (int attempt = 0; listener == null; ++attempt) {
            baseAddress = "http://127.0.0.1:" + FreePort() + "/";
            try {
                listener = new HttpListener();
                listener.Prefixes.Add(baseAddress);
                listener.Start();
            } catch (Exception e) {
                listener = null;
                if (attempt >= 5) {
                    Console.Error.WriteLine("peer could not open: " + e.Message);
                    return 1;
                }
            }
        }
        var serving = new Thread(() => {
            while (true) {
                HttpListenerContext context;
                try {
                    context = listener.GetContext();
                } catch (Exception) {
                    return;  // stopped
                }
                Answer(context, operations);
            }
        });
        serving.IsBackground = true;
        serving.Start();
        Console.WriteLine("listening " + baseAddress);
        Console.Out.Flush();
        while (Console.In.ReadLine() != null) {
        }
        listener.Stop();
        return 0;
    }
}
