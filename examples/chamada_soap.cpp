// A call to a SOAP service: the postal-code lookup (RPC/encoded) at the
// address given, with the access key from the environment (a credential:
// never on the command line). The unit's start-up registers its interface
// and types; the typed proxy sends the request through libcurl and decodes
// the answer; every failure (a Fault, an HTTP status, an unreadable answer,
// a time-out) raises a SoapError.
//
//   CEP_CHAVE=… zorva-exemplo-soap http://servidor/soap/ISDMCep 01310000
#include <services/Contracts.h>
#include <services/ISDMCep.h>
#include <services/Units.h>
#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

static const char kUso[] = "usage: CEP_CHAVE=… zorva-exemplo-soap ENDERECO CEP\n";

int main(int argc, char **argv)
{
    // First thing: a limit on the size of files (ulimit -f) is then a write
    // refused with its reason, as a full disk is, not the end of the program
    // (the library leaves the program's signals alone).
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUso, stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    // Neither the address nor the code begins with '-': that is an option mistyped.
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fputs(kUso, stderr);
        return 2;
    }
    zorva::services::WS_CEP_Startup(); // once, before the first call

    zorva::soap::TransportSettings ajustes;
    ajustes.totalTimeout = std::chrono::seconds(20);
    zorva::soap::CurlTransport transporte(ajustes);
    const zorva::soap::Invoker invocador(transporte, QString::fromLocal8Bit(argv[1]));
    const zorva::services::Cep::ISDMCep servico(invocador);
    try {
        const auto enderecos = servico.ConsultaCep(qEnvironmentVariable("CEP_CHAVE"), QString::fromLocal8Bit(argv[2]),
                                                   QString());
        for (std::size_t i = 0; i < enderecos.size(); ++i)
            std::printf("%s, %s - %s/%s\n", qPrintable(enderecos[i]->getendereco()), qPrintable(enderecos[i]->getbairro()),
                        qPrintable(enderecos[i]->getnome_munic()), qPrintable(enderecos[i]->getuf()));
    } catch (const zorva::soap::SoapError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
