// The postal-code lookup's typed proxy builds its request envelope and reads
// an answer through a transport of the program's own, which prints the
// request and answers with a fixed envelope: the bindings without a network.
#include <services/Contracts.h>
#include <services/ISDMCep.h>
#include <services/Units.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>
#include <soap/Transport.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

// It does not read the address or the other parts of the request, so the program's output depends
// on the envelope the bindings build and on how they read the one below.
class RespostaFixa : public zorva::soap::Transport
{
public:
    zorva::soap::HttpResponse post(const zorva::soap::HttpRequest &pedido) override
    {
        std::printf("%s\n%s\n", qPrintable(pedido.soapAction), pedido.body.constData());
        // The item carries nome_munic and uf alone, the two fields main prints. The bytes C3 A3
        // are "ã" in UTF-8, as the content type declares; a hex escape runs on through following
        // hex digits, so the text after one must not begin with 0-9 or a-f.
        return {200, QStringLiteral("text/xml; charset=utf-8"),
                "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
                "<ns1:ConsultaCepResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\" "
                "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns2:CepStruct[1]\" "
                "xmlns:ns2=\"urn:ActionWebService\"><item xsi:type=\"ns2:CepStruct\">"
                "<nome_munic xsi:type=\"xsd:string\">S\xC3\xA3o Paulo</nome_munic><uf xsi:type=\"xsd:string\">SP</uf>"
                "</item></return></ns1:ConsultaCepResponse></s:Body></s:Envelope>"};
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zorva::services::WS_CEP_Startup();
    RespostaFixa transporte;
    // Each object is built from the one before it, so destruction runs proxy, invoker, transport.
    const zorva::soap::Invoker invocador(transporte, QStringLiteral("http://servidor/soap/ISDMCep"));
    const zorva::services::Cep::ISDMCep servico(invocador);
    try {
        const auto cidades = servico.ConsultaCep(QStringLiteral("chave"), QStringLiteral("01310000"), QString());
        for (std::size_t i = 0; i < cidades.size(); ++i)
            std::printf("%s/%s\n", qPrintable(cidades[i]->getnome_munic()), qPrintable(cidades[i]->getuf()));
    } catch (const zorva::soap::SoapError &e) {
        // A SoapError ends the program with 1; with the fixed answer the expected output is "São
        // Paulo/SP" and 0.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
