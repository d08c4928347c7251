// zorva-bench-soap: the document/literal codec on a wide answer. Builds a page
// of transport documents (every simple member of each filled), writes the
// service's answer carrying it and reads that answer back through the invoker,
// as a call does; prints the size and MB/s of each way, and beside the read
// libxml2's parse of the same bytes alone, in the same rounds, and how many
// times as long the read takes. Then the peak memory
// of an RPC/encoded answer of --references items that all refer to one
// postal-code record (at the default 980,000, an answer just within the 16 MB
// a call takes), read through the invoker: what the answer would build is
// bounded by its size, so it is refused before the records fill the memory
// (at the default, the run fails when it is read).
//
// Last, answer shapes that could make reading superlinear, each up to the
// 16 MiB a call takes (attributes on one element, namespace declarations,
// names, empty items, unknown members, dataset rows, text, nesting,
// references): per shape its size and the CPU seconds to read or refuse it
// through the invoker, beside those of libxml2's parse of it alone and
// their ratio (not where the answer is refused before libxml2 reads it,
// which libxml2 alone might take minutes over); then the peak memory of
// libxml2's tree of answers of empty elements over their size.
//
//   zorva-bench-soap [--items N] [--repeat N] [--references N]

#include "ApoioBench.h"
#include "ContractFiller.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"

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

#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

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

// libxml2's parse of an answer alone, with the options the reader gives it,
// its tree built and freed: where every read starts.
void libxml2Parse(const QByteArray &answer)
{
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA
        | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    xmlFreeDoc(xmlReadMemory(answer.constData(), int(answer.size()), nullptr, nullptr, options));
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

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

constexpr qsizetype AnswerCap = 16 * 1024 * 1024;

// The repeated part of an answer, as many times as fit the cap with the
// answer's head and tail.
QByteArray filled(const QByteArray &head, const QByteArray &repeated, const QByteArray &tail,
                  qsizetype total = AnswerCap)
{
    QByteArray answer = head;
    const qsizetype times = std::max<qsizetype>(0, (total - head.size() - tail.size()) / repeated.size());
    answer.reserve(head.size() + times * repeated.size() + tail.size());
    for (qsizetype i = 0; i < times; ++i)
        answer += repeated;
    return answer + tail;
}

// Distinct pieces (a counter in each) as many as fit the cap.
QByteArray numbered(const QByteArray &head, const std::function<QByteArray(qsizetype)> &piece, const QByteArray &tail,
                    qsizetype total = AnswerCap)
{
    QByteArray answer = head;
    answer.reserve(total);
    for (qsizetype i = 0;; ++i) {
        const QByteArray next = piece(i);
        if (answer.size() + next.size() + tail.size() > total)
            break;
        answer += next;
    }
    return answer + tail;
}

// What one shape calls: the answer goes through the invoker as a call's does.
struct ShapeCall
{
    std::function<QString(const Invoker &)> call;
    const InvokableRegistry &interfaces;
    const TypeRegistry &types;
};

// The CPU seconds to read or refuse an answer through the invoker, beside
// those of libxml2's parse of it alone (its tree included), where reading
// starts, and their ratio. An answer refused as XML before libxml2 reads
// it is not parsed alone.
void measureShape(const char *name, const QByteArray &answer, const ShapeCall &shape)
{
    CannedTransport transport;
    transport.answer.body = answer;
    const Invoker invoker(transport, QStringLiteral("http://127.0.0.1:1/shape"), shape.interfaces, shape.types);
    QString outcome;
    bool parsed = true;
    const double start = cpuSeconds();
    try {
        outcome = QStringLiteral("read: ") + shape.call(invoker);
    } catch (const TransportError &error) {
        outcome = QStringLiteral("refused: ") + error.message();
        parsed = error.kind() != TransportError::Kind::NotXml;
    } catch (const SoapError &error) {
        outcome = QStringLiteral("refused: ") + error.message();
    }
    const double seconds = cpuSeconds() - start;
    if (outcome.size() > 200)
        outcome = outcome.left(197) + QStringLiteral("...");
    QByteArray alone = "(libxml2 not run)";
    if (parsed) {
        const double parseStart = cpuSeconds();
        libxml2Parse(answer);
        const double parseSeconds = cpuSeconds() - parseStart;
        alone = QStringLiteral("(libxml2 %1 s, %2x)")
                    .arg(parseSeconds, 5, 'f', 2)
                    .arg(parseSeconds > 0 ? seconds / parseSeconds : 0.0, 4, 'f', 1)
                    .toLatin1();
    }
    std::printf("  %-50s %6.2f MB %6.2f s CPU %-22s %s\n", name, answer.size() / (1024.0 * 1024.0), seconds,
                alone.constData(), qPrintable(outcome));
    std::fflush(stdout);
}

// The peak memory of libxml2's tree of an answer, over the answer's size.
void measureTree(const char *name, const QByteArray &answer)
{
    XmlLimits limits;
    limits.maxBytes = std::max<qsizetype>(limits.maxBytes, answer.size());
    long kb = 0;
    QString outcome;
    {
        const zorva::bench::MedidaMemoria memory;
        try {
            const XmlDocument parsed = XmlDocument::parse(answer, limits);
            kb = memory.acimaKb();
        } catch (const XmlError &error) {
            outcome = error.message();
        }
    }
    if (outcome.isEmpty())
        std::printf("  %-46s %6.2f MB  tree +%ld KB = %.1f times the answer\n", name,
                    answer.size() / (1024.0 * 1024.0), kb, kb * 1024.0 / answer.size());
    else
        std::printf("  %-46s %6.2f MB  refused: %s\n", name, answer.size() / (1024.0 * 1024.0), qPrintable(outcome));
    std::fflush(stdout);
}

const ClassInfo *g_shapeResult = nullptr;
const TypeInfo &shapeResultType()
{
    return *g_shapeResult;
}
const OperationInfo shapeOperations[] = {
    {"Ler", {}, {"LerResult", {Kind::Contract, &shapeResultType}, false}}};
const InterfaceInfo iShape{"IShape", shapeOperations};

// Document/literal: a page of transport documents (127 members each) and a
// dataset whose rows are kept whole, answered to one operation.
struct DocumentShapes
{
    TypeRegistry types;
    InvokableRegistry interfaces;

    DocumentShapes()
    {
        registerWSCTe(types, interfaces);
        registerWSIntegracaoRavex(types, interfaces);
        interfaces.registerInterface(iShape, Tempuri, QStringLiteral("utf-8"));
        interfaces.registerDefaultSoapAction(iShape, Tempuri + QStringLiteral("IShape/%operationName%"));
        interfaces.registerInvokeOptions(iShape, InvokeOption::Document);
        interfaces.registerMethodInfo(iShape, QStringLiteral("Ler"), {},
                                      optiontext::returnName(QStringLiteral("LerResult")), 0x5);
    }

    ShapeCall reading(const ClassInfo &result)
    {
        return {[&result](const Invoker &invoker) {
                    g_shapeResult = &result;
                    OwnedBase read;
                    invoker.invoke(iShape, shapeOperations[0], {}, &read);
                    return QStringLiteral("a %1").arg(QLatin1String(result.xmlName));
                },
                interfaces, types};
    }
};

const QByteArray SoapHead = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                            "<LerResponse xmlns=\"http://tempuri.org/\">";
const QByteArray SoapTail = "</LerResponse></s:Body></s:Envelope>";

void measureShapes()
{
    std::printf("Answer shapes up to the %lld MiB a call takes, read or refused through the invoker "
                "(beside: libxml2's parse alone, and the read's time over it):\n",
                static_cast<long long>(AnswerCap / (1024 * 1024)));
    DocumentShapes doc;
    const ShapeCall page = doc.reading(Envelope::typeInfo());
    const ShapeCall dataset = doc.reading(Ravex::ReturnDataset::typeInfo());
    TypeRegistry rpcTypes;
    InvokableRegistry rpcInterfaces;
    registerWS_CEP(rpcTypes, rpcInterfaces);
    const ShapeCall postalCodes{[](const Invoker &invoker) {
                                    return QStringLiteral("%1 records").arg(
                                        Cep::ISDMCep(invoker).ConsultaEndereco({}, {}, {}, {}, {}, 0, {}).size());
                                },
                                rpcInterfaces, rpcTypes};

    // A page of transport documents, one of them holding the shape.
    const QByteArray pageHead = SoapHead
        + "<LerResult xmlns:a=\"http://schemas.datacontract.org/2004/07/ZIV.WebService\" "
          "xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\">"
          "<a:Objeto><a:Itens>";
    const QByteArray pageTail = "</a:Itens></a:Objeto></LerResult>" + SoapTail;
    const QByteArray item = pageHead + "<c:CTe>";
    const QByteArray itemTail = "</c:CTe>" + pageTail;
    const QByteArray member = Document::typeInfo().members[0].name;
    const QByteArray memberHead = item + "<c:" + member + ">";
    const QByteArray memberTail = "</c:" + member + ">" + itemTail;
    const auto attribute = [](qsizetype i) { return " a" + QByteArray::number(i) + "=\"1\""; };
    QByteArray declarations;
    for (int i = 0; i < 60; ++i)
        declarations += " xmlns:p" + QByteArray::number(i) + "=\"urn:p" + QByteArray::number(i) + "\"";
    // 60 declarations in scope and 190 levels of nesting above prefixed names.
    QByteArray nested = "<c:x" + declarations + ">";
    QByteArray unnested = "</c:x>";
    QByteArray deep;
    for (int depth = 1; depth < 190; ++depth) {
        nested += "<c:x>";
        unnested += "</c:x>";
        deep += "<x>";
    }
    deep += QByteArray(deep).replace("<", "</");
    QByteArray prefixed = "<c:y";
    for (int i = 0; i < 60; ++i)
        prefixed += " c:a" + QByteArray::number(i) + "=\"\"";
    prefixed += "/>";
    // Dataset rows beside the schema, using a namespace declared above them.
    const QByteArray datasetTail = "</LerResult>" + SoapTail;
    // RPC/encoded: the postal-code records of an array, by reference.
    const QByteArray rpcHead = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>"
                               "<r:ConsultaEnderecoResponse xmlns:r=\"urn:U_SDM-ISDMCep\"><return>";
    const QByteArray rpcTail = "</return></r:ConsultaEnderecoResponse>";
    const QByteArray record = "xsi:type=\"c:CepStruct\" xmlns:c=\"urn:ActionWebService\"><cod_munic>3550308</cod_munic>"
                              "<cep>01310000</cep><uf>SP</uf></multiRef>";
    QByteArray chain;
    for (int hop = 1; hop < 64; ++hop)
        chain += "<multiRef id=\"" + QByteArray::number(hop) + "\" href=\"#" + QByteArray::number(hop + 1) + "\"/>";
    chain += "<multiRef id=\"64\" " + record;
    const QByteArray rpcEnd = "</soap:Body></soap:Envelope>";

    const struct
    {
        const char *name;
        std::function<QByteArray()> answer;
        const ShapeCall &call;
    } shapes[] = {
        {"one element of 50,000 attributes",
         [&] { return numbered(item + "<c:x", attribute, "/>" + itemTail, 600 * 1024); }, page},
        {"one element of attributes to the cap", [&] { return numbered(item + "<c:x", attribute, "/>" + itemTail); },
         page},
        {"items of 60 namespace declarations each", [&] { return filled(pageHead, "<c:CTe" + declarations + "/>", pageTail); },
         page},
        {"prefixed attributes 190 levels below", [&] { return filled(item + nested, prefixed, unnested + itemTail); },
         page},
        {"prefixed elements 190 levels below", [&] { return filled(item + nested, "<c:y/>", unnested + itemTail); },
         page},
        {"nesting near the limit, again and again", [&] { return filled(item, deep, itemTail); }, page},
        {"empty items", [&] { return filled(pageHead, "<c:CTe/>", pageTail); }, page},
        {"elements no member takes", [&] { return filled(item, "<c:x/>", itemTail); }, page},
        {"one member again and again", [&] { return filled(item, "<c:" + member + "/>", itemTail); }, page},
        {"distinct element names",
         [&] { return numbered(item, [](qsizetype i) { return "<n" + QByteArray::number(i) + "/>"; }, itemTail); },
         page},
        {"distinct namespaces",
         [&] {
             return numbered(item, [](qsizetype i) { return "<x xmlns=\"u" + QByteArray::number(i) + "\"/>"; },
                             itemTail);
         },
         page},
        {"distinct short texts",
         [&] {
             return numbered(item, [](qsizetype i) { return "<x>" + QByteArray::number(i, 36).right(3) + "</x>"; },
                             itemTail);
         },
         page},
        {"long element names", [&] { return filled(item, "<" + QByteArray(40000, 'n') + "/>", itemTail); }, page},
        {"one long attribute value", [&] { return filled(item + "<c:x v=\"", "v", "\"/>" + itemTail); }, page},
        {"one long text", [&] { return filled(memberHead, "t", memberTail); }, page},
        {"a text of character references", [&] { return filled(memberHead, "&#65;", memberTail); }, page},
        {"a text split by comments", [&] { return filled(memberHead, "t<!---->", memberTail); }, page},
        {"dataset rows kept whole, long namespace",
         [&] {
             return filled(SoapHead + "<LerResult xmlns:r=\"urn:" + QByteArray(1000, 'r') + "\">", "<r:x/>", datasetTail);
         },
         dataset},
        {"dataset rows kept whole, short namespace",
         [&] { return filled(SoapHead + "<LerResult xmlns:r=\"urn:r\">", "<r:x/>", datasetTail); }, dataset},
        {"references to one record",
         [&] { return filled(rpcHead, "<item href=\"#1\"/>", rpcTail + "<multiRef id=\"1\" " + record + rpcEnd); },
         postalCodes},
        {"references through a chain of 64",
         [&] { return filled(rpcHead, "<item href=\"#1\"/>", rpcTail + chain + rpcEnd); }, postalCodes},
        {"references to distinct empty values",
         [&] {
             return numbered(rpcHead,
                             [](qsizetype i) {
                                 const QByteArray id = QByteArray::number(i);
                                 return "<item href=\"#" + id + "\"/><v id=\"" + id + "\"/>";
                             },
                             rpcTail + rpcEnd);
         },
         postalCodes},
    };
    for (const auto &shape : shapes)
        measureShape(shape.name, shape.answer(), shape.call);

    std::printf("libxml2's tree of answers of empty elements (4 MiB each), over their size:\n");
    constexpr qsizetype TreeAnswer = 4 * 1024 * 1024;
    const struct
    {
        const char *name;
        QByteArray head;
        QByteArray repeated;
        QByteArray tail;
    } trees[] = {
        {"<a:Item/> (qualified)", "<r xmlns:a=\"urn:a\">", "<a:Item/>", "</r>"},
        {"<item href=\"#1\"/> (a reference)", "<r>", "<item href=\"#1\"/>", "</r>"},
        {"<i/>", "<r>", "<i/>", "</r>"},
        {"<i/> and a line break", "<r>", "<i/>\n", "</r>"},
        {"<i>1</i> (a short text)", "<r>", "<i>1</i>", "</r>"},
        {"<i a=\"\"/> (an attribute)", "<r>", "<i a=\"\"/>", "</r>"},
        {"<i a=\"\" b=\"\"/> (two attributes)", "<r>", "<i a=\"\" b=\"\"/>", "</r>"},
    };
    for (const auto &tree : trees)
        measureTree(tree.name, filled(tree.head, tree.repeated, tree.tail, TreeAnswer));
}

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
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
    qint64 bestParse = -1;
    std::size_t readItems = 0;
    // Each round reads the answer and has libxml2 parse it alone, in turn.
    for (int round = 0; round < repeat; ++round) {
        timer.start();
        const auto result = invoker.invokeContract<Envelope>(iCTe, operations[0], arguments);
        const qint64 elapsed = timer.nsecsElapsed();
        readItems = result && result->getObjeto() ? result->getObjeto()->getItens().size() : 0;
        bestRead = bestRead < 0 ? elapsed : std::min(bestRead, elapsed);
        timer.start();
        libxml2Parse(answer);
        const qint64 parsing = timer.nsecsElapsed();
        bestParse = bestParse < 0 ? parsing : std::min(bestParse, parsing);
    }

    const int members = int(Document::typeInfo().members.size());
    std::printf("SOAP codec: a page of %d transport documents (%d members each), %.2f MB, %lld namespace declarations\n",
                items, members, answer.size() / (1024.0 * 1024.0), static_cast<long long>(answer.count("xmlns")));
    std::printf("  writing: %8.1f ms  %7.1f MB/s\n", bestWrite / 1e6, megabytesPerSecond(answer.size(), bestWrite));
    std::printf("  reading: %8.1f ms  %7.1f MB/s  (%zu items read back)\n", bestRead / 1e6,
                megabytesPerSecond(answer.size(), bestRead), readItems);
    std::printf("  libxml2: %8.1f ms  %7.1f MB/s  parsing the same answer alone; reading takes %.2f times as long\n",
                bestParse / 1e6, megabytesPerSecond(answer.size(), bestParse),
                bestParse > 0 ? double(bestRead) / double(bestParse) : 0.0);
    // The default answer must be refused; a smaller one given may be read.
    const bool refused = measureReferences(references);
    measureShapes();
    return readItems == std::size_t(items) && (refused || parser.isSet(referencesOption)) ? 0 : 1;
}
