// zorva-bench-soap: the document/literal codec on a wide answer. Builds a page
// of transport documents (every simple member of each filled), writes the
// service's answer carrying it and reads that answer back through the invoker,
// as a call does; prints the size and MB/s of each way. Then the peak memory
// of an RPC/encoded answer of --references items that all refer to one
// postal-code record (at the default 980,000, an answer just within the 16 MB
// a call takes), read through the invoker: what the answer would build is
// bounded by its size, so it is refused before the records fill the memory
// (at the default, the run fails when it is read).
//
//   zorva-bench-soap [--items N] [--repeat N] [--references N]

#include "ApoioBench.h"
#include "ContractFiller.h"
#include "ProgramOptions.h"

#include <services/Contracts.h>
#include <services/ISDMCep.h>
#include <services/Units.h>

#include <soap/DocumentLiteralCodec.h>
#include <soap/Invoker.h>
#include <soap/OptionText.h>
#include <soap/SoapEnvelope.h>
#include <soap/SoapError.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace zorva::soap;
using namespace zorva::services;
using Envelope = ZIV::WebService::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU;
using Page = ZIV::WebService::PaginacaoOfCTepIzbOyUQ;
using Document = Dominio::ObjetosDeValor::WebService::CTe::CTe;

namespace {

const QString Tempuri = QStringLiteral("http://tempuri.org/");

class CannedTransport : public Transport
{
public:
    HttpResponse post(const HttpRequest &) override { return answer; }
    HttpResponse answer{200, QStringLiteral("text/xml; charset=utf-8"), {}};
};

QByteArray writeAnswer(const TypeRegistry &types, const Envelope &envelope)
{
    XmlWriter w;
    envelope::begin(w);
    w.startElement(Tempuri, QStringLiteral("BuscarCTesResponse"));
    w.startElement(Tempuri, QStringLiteral("BuscarCTesResult"));
    DocumentLiteralCodec::writeContract(w, types, envelope);
    w.endElement();
    w.endElement();
    envelope::end(w);
    return w.finish();
}

double megabytesPerSecond(qsizetype bytes, qint64 nanoseconds)
{
    return nanoseconds > 0 ? (double(bytes) / (1024.0 * 1024.0)) / (double(nanoseconds) / 1e9) : 0.0;
}

// An RPC/encoded answer whose array holds the given number of references to
// one multi-ref postal-code record; its peak memory read through the invoker,
// over what was resident before. True when the answer was refused.
bool measureReferences(int references)
{
    QByteArray answer = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                        " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>"
                        "<r:ConsultaEnderecoResponse xmlns:r=\"urn:U_SDM-ISDMCep\"><return>";
    answer.reserve(answer.size() + 17 * qsizetype(references) + 1024);
    for (int i = 0; i < references; ++i)
        answer += "<item href=\"#1\"/>";
    answer += "</return></r:ConsultaEnderecoResponse><multiRef id=\"1\" xsi:type=\"c:CepStruct\" xmlns:c=\"urn:ActionWebService\">"
              "<cod_munic>3550308</cod_munic><cep>01310000</cep><endereco>Avenida Paulista</endereco><uf>SP</uf>"
              "<nome_munic>Sao Paulo</nome_munic><bairro>Bela Vista</bairro></multiRef></soap:Body></soap:Envelope>";

    TypeRegistry types;
    InvokableRegistry interfaces;
    registerWS_CEP(types, interfaces);
    CannedTransport transport;
    transport.answer.body = answer;
    XmlLimits limits;
    limits.maxBytes = std::max<qsizetype>(limits.maxBytes, answer.size() + 1);
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/ISDMCep"), interfaces, types);
    invoker.setLimits(limits, 64);

    // The parsed answer alone: libxml2's tree, which every reading starts from.
    long parsedKb = 0;
    {
        const zorva::bench::MedidaMemoria memory;
        const XmlDocument parsed = XmlDocument::parse(answer, limits);
        parsedKb = memory.acimaKb();
    }

    QString outcome;
    bool refused = false;
    QElapsedTimer timer;
    const zorva::bench::MedidaMemoria memory;
    timer.start();
    try {
        const auto records = Cep::ISDMCep(invoker).ConsultaEndereco({}, {}, {}, {}, {}, 0, {});
        outcome = QStringLiteral("read, %1 records").arg(records.size());
    } catch (const SoapError &error) {
        outcome = QStringLiteral("refused: %1").arg(error.message());
        refused = true;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const long peakKb = memory.acimaKb();
    std::printf("RPC/encoded: %d references to one record, %.2f MB: %s\n", references,
                answer.size() / (1024.0 * 1024.0), qPrintable(outcome));
    std::printf("  %8.1f ms  peak +%ld KB = %.2f times the answer, of which the parsed answer alone +%ld KB = %.2f\n",
                ms, peakKb, peakKb * 1024.0 / answer.size(), parsedKb, parsedKb * 1024.0 / answer.size());
    return refused;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption itemsOption(QStringLiteral("items"), QStringLiteral("documents in the page"),
                                         QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("rounds of each way"),
                                          QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption referencesOption(QStringLiteral("references"),
                                              QStringLiteral("items of the RPC/encoded answer, all referring to one record"),
                                              QStringLiteral("N"), QStringLiteral("980000"));
    parser.addOptions({itemsOption, repeatOption, referencesOption});
    zorva::tools::processArguments(parser, app);
    const int items = std::max(1, parser.value(itemsOption).toInt());
    bool referencesOk = false;
    const int references = parser.value(referencesOption).toInt(&referencesOk);
    if (!referencesOk || references < 1) {
        std::fputs("zorva-bench-soap: --references needs a number above 0\n", stderr);
        return 2;
    }
    const int repeat = std::max(1, parser.value(repeatOption).toInt());

    TypeRegistry types;
    InvokableRegistry interfaces;
    registerWSCTe(types, interfaces);
    static const ParamInfo params[] = {{"inicio", {Kind::Int, nullptr}, false}, {"limite", {Kind::Int, nullptr}, false}};
    static const OperationInfo operations[] = {
        {"BuscarCTes", params,
         {"BuscarCTesResult", {Kind::Contract, []() -> const TypeInfo & { return Envelope::typeInfo(); }}, false}}};
    static const InterfaceInfo iCTe{"ICTe", operations};
    interfaces.registerInterface(iCTe, Tempuri, QStringLiteral("utf-8"));
    interfaces.registerDefaultSoapAction(iCTe, Tempuri + QStringLiteral("ICTe/%operationName%"));
    interfaces.registerInvokeOptions(iCTe, InvokeOption::Document);
    interfaces.registerMethodInfo(iCTe, QStringLiteral("BuscarCTes"), {},
                                  optiontext::returnName(QStringLiteral("BuscarCTesResult")), 0x5);
    interfaces.registerParamInfo(iCTe, QStringLiteral("BuscarCTes"), QStringLiteral("BuscarCTesResult"), {},
                                 optiontext::nameSpace(QStringLiteral("http://schemas.datacontract.org/2004/07/ZIV.WebService")),
                                 0x4);

    Envelope envelope;
    auto page = std::make_unique<Page>();
    for (int i = 0; i < items; ++i) {
        auto document = std::make_unique<Document>();
        testing::fillContract(*document, i);
        page->mutableItens().append(std::move(document));
    }
    page->setNumeroTotalDeRegistro(items);
    envelope.setObjeto(std::move(page));
    envelope.setStatus(true);

    QByteArray answer;
    QElapsedTimer timer;
    qint64 bestWrite = -1;
    for (int round = 0; round < repeat; ++round) {
        timer.start();
        answer = writeAnswer(types, envelope);
        const qint64 elapsed = timer.nsecsElapsed();
        bestWrite = bestWrite < 0 ? elapsed : std::min(bestWrite, elapsed);
    }

    CannedTransport transport;
    transport.answer.body = answer;
    XmlLimits limits;
    limits.maxBytes = std::max<qsizetype>(limits.maxBytes, answer.size() + 1);
    Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/ICTe"), interfaces, types);
    invoker.setLimits(limits, 64);
    const qint32 inicio = 0;
    const qint32 limite = items;
    const Argument arguments[] = {{&params[0], &inicio}, {&params[1], &limite}};
    qint64 bestRead = -1;
    std::size_t readItems = 0;
    for (int round = 0; round < repeat; ++round) {
        timer.start();
        const auto result = invoker.invokeContract<Envelope>(iCTe, operations[0], arguments);
        const qint64 elapsed = timer.nsecsElapsed();
        readItems = result && result->getObjeto() ? result->getObjeto()->getItens().size() : 0;
        bestRead = bestRead < 0 ? elapsed : std::min(bestRead, elapsed);
    }

    const int members = int(Document::typeInfo().members.size());
    std::printf("SOAP codec: a page of %d transport documents (%d members each), %.2f MB, %lld namespace declarations\n",
                items, members, answer.size() / (1024.0 * 1024.0), static_cast<long long>(answer.count("xmlns")));
    std::printf("  writing: %8.1f ms  %7.1f MB/s\n", bestWrite / 1e6, megabytesPerSecond(answer.size(), bestWrite));
    std::printf("  reading: %8.1f ms  %7.1f MB/s  (%zu items read back)\n", bestRead / 1e6,
                megabytesPerSecond(answer.size(), bestRead), readItems);
    // The default answer must be refused; a smaller one given may be read.
    const bool refused = measureReferences(references);
    return readItems == std::size_t(items) && (refused || parser.isSet(referencesOption)) ? 0 : 1;
}
