// Hosts every service class of this assembly on a loopback port with the
// basic HTTP binding, one address per service contract:
// http://127.0.0.1:<port>/<contract name>. Prints "listening <base address>"
// once all are open and stops when its standard input closes.
using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using System.Reflection;
using System.ServiceModel;
using System.ServiceModel.Description;

public static class PeerHost
{
    static int FreePort()
    {
        var probe = new TcpListener(IPAddress.Loopback, 0);
        probe.Start();
        int port = ((IPEndPoint)probe.LocalEndpoint).Port;
        probe.Stop();
        return port;
    }

    static List<ServiceHost> Open(string baseAddress)
    {
        var hosts = new List<ServiceHost>();
        foreach (Type type in Assembly.GetExecutingAssembly().GetTypes()) {
            if (!type.IsClass || type.IsAbstract)
                continue;
            foreach (Type contract in type.GetInterfaces()) {
                var attribute = (ServiceContractAttribute)Attribute.GetCustomAttribute(contract, typeof(ServiceContractAttribute));
                if (attribute == null)
                    continue;
                string name = attribute.Name ?? contract.Name;
                var host = new ServiceHost(type, new Uri(baseAddress + name));
                var binding = new BasicHttpBinding();
                binding.MaxReceivedMessageSize = 64 * 1024 * 1024;
                binding.ReaderQuotas.MaxArrayLength = 64 * 1024 * 1024;
                binding.ReaderQuotas.MaxStringContentLength = 64 * 1024 * 1024;
                host.AddServiceEndpoint(contract, binding, "");
                var debug = host.Description.Behaviors.Find<ServiceDebugBehavior>();
                if (debug == null)
                    host.Description.Behaviors.Add(debug = new ServiceDebugBehavior());
                debug.IncludeExceptionDetailInFaults = true;
                host.Open();
                hosts.Add(host);
            }
        }
        return hosts;
    }

    public static int Main(string[] args)
    {
        for (int attempt = 0; ; ++attempt) {
            string baseAddress = "http://127.0.0.1:" + FreePort() + "/";
            List<ServiceHost> hosts;
            try {
                hosts = Open(baseAddress);
            } catch (Exception e) {
                if (attempt < 5)
                    continue;  // the port was taken in between: another one
                Console.Error.WriteLine("peer could not open: " + e.Message);
                return 1;
            }
            Console.WriteLine("listening " + baseAddress);
            Console.Out.Flush();
            // Mono's service model writes the stack of every request it
            // refuses to the console, which nobody reads from here on: a
            // full pipe would stop the service.
            Console.SetOut(System.IO.TextWriter.Null);
            Console.SetError(System.IO.TextWriter.Null);
            while (Console.In.ReadLine() != null) {
            }
            foreach (var host in hosts)
                host.Abort();
            return 0;
        }
    }
}
