// The libcurl transport and the invoker against a loopback HTTP server.
#include "LoopbackServer.h"
#include "QtPrinters.h"

#include <soapfixture/Contracts.h>
#include <soapfixture/IPedidos.h>
#include <soapfixture/Units.h>

#include <soap/CurlTransport.h>
#include <soap/Invoker.h>
#include <soap/SoapError.h>

#include <gtest/gtest.h>

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace zorva::soap;
using namespace zorva::soap::testing;
using namespace zorva::soapfixture;
using namespace zorva::soapfixture::Teste::Pedidos;
using zorva::soapfixture::Teste::Enumeradores::TipoPedido;

namespace {

const QString Secret = QStringLiteral("senha-secreta-123");

class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override { registerFixture(types, interfaces); }

    std::unique_ptr<Resposta> call(const QString &endpoint, TransportSettings settings = fastSettings())
    {
        CurlTransport transport(settings);
        Invoker invoker(transport, endpoint, interfaces, types);
        // The password travels as a parameter, as the outside services take it.
        return Service::IPedidos(invoker).EnviarPedido(nullptr, 1, Secret, {}, TipoPedido::Entrega);
    }
    static TransportSettings fastSettings()
    {
        TransportSettings s;
        s.connectTimeout = std::chrono::milliseconds(300);
        s.totalTimeout = std::chrono::milliseconds(300);
        s.maxAnswerBytes = 64 * 1024;
        return s;
    }
    // The endpoint carries a token, which may not show up in a message.
    static QString withToken(const QString &url) { return url + QStringLiteral("?token=abc"); }

    TypeRegistry types;
    InvokableRegistry interfaces;
};

const QByteArray Ok = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                      "<EnviarPedidoResponse xmlns=\"http://tempuri.org/\"><EnviarPedidoResult "
                      "xmlns:a=\"http://schemas.datacontract.org/2004/07/Teste.Pedidos\"><a:Mensagem>gravado</a:Mensagem>"
                      "<a:Status>true</a:Status></EnviarPedidoResult></EnviarPedidoResponse></s:Body></s:Envelope>";

} // namespace

TEST_F(TransportTest, PostsWithQuotedActionAndReadsTheAnswer)
{
    LoopbackServer server({200, "text/xml; charset=utf-8", Ok});
    const auto resposta = call(server.url());
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->getMensagem(), QStringLiteral("gravado"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest &r = requests.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/service");
    EXPECT_EQ(r.headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(r.headers.at("soapaction"), "\"http://tempuri.org/IPedidos/EnviarPedido\"");
    EXPECT_TRUE(r.body.toLower().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << r.body.left(80).constData();
    EXPECT_TRUE(r.body.contains(Secret.toUtf8())) << "the parameter reaches the service";
}

TEST_F(TransportTest, FailuresRaiseAndNeverLeakCredentials)
{
    const QByteArray fault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                             "<faultcode>s:Server</faultcode><faultstring>Falha interna</faultstring>"
                             "</s:Fault></s:Body></s:Envelope>";
    const QByteArray html = "<html><head><title>404</title></head><body>Not Found</body>";
    struct Case
    {
        const char *name;
        CannedAnswer answer;
        TransportError::Kind kind;  // ignored for the Fault
        bool isFault;
    };
    const Case cases[] = {
        {"500 with a Fault", {500, "text/xml; charset=utf-8", fault}, TransportError::Kind::Other, true},
        {"404 as HTML", {404, "text/html", html}, TransportError::Kind::HttpStatus, false},
        {"200 not XML", {200, "text/plain", "tudo certo"}, TransportError::Kind::NotXml, false},
        {"503 empty", {503, "text/plain", ""}, TransportError::Kind::HttpStatus, false},
        {"oversized", {200, "text/xml", Ok + QByteArray(200 * 1024, ' ')}, TransportError::Kind::TooLarge, false},
        {"stall", {200, "text/xml", Ok, true}, TransportError::Kind::Timeout, false},
    };
    for (const Case &c : cases) {
        LoopbackServer server(c.answer);
        const auto started = std::chrono::steady_clock::now();
        try {
            call(withToken(server.url()));
            ADD_FAILURE() << c.name << ": reported as a result";
        } catch (const SoapFault &e) {
            EXPECT_TRUE(c.isFault) << c.name;
            EXPECT_EQ(e.faultCode(), QStringLiteral("s:Server"));
            EXPECT_EQ(e.faultString(), QStringLiteral("Falha interna"));
        } catch (const TransportError &e) {
            EXPECT_FALSE(c.isFault) << c.name;
            EXPECT_EQ(int(e.kind()), int(c.kind)) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1"))) << e.what();
            for (const QString &hidden : {Secret, QStringLiteral("segredo"), QStringLiteral("usuario"), QStringLiteral("token")})
                EXPECT_FALSE(e.message().contains(hidden)) << c.name << ": " << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << c.name;
        EXPECT_EQ(server.requests().size(), 1u) << c.name;
    }

    try {
        call(QStringLiteral("http://127.0.0.1:%1/service").arg(LoopbackServer::unusedPort()));
        FAIL() << "connection refused reported as a result";
    } catch (const TransportError &e) {
        EXPECT_EQ(e.kind(), TransportError::Kind::Connect) << e.what();
    }
}

// Every spelling of user-info or of another scheme that a URL parser may
// accept, libcurl's lenient guessing included: refused before anything is
// sent, and the canary password shows in no message.
TEST_F(TransportTest, AddressesWithCredentialsOrOtherSchemesAreRefusedAndNeverShown)
{
    LoopbackServer server({200, "text/xml; charset=utf-8", Ok});
    const QString at = QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url()).port());
    const char *const spellings[] = {
        "http://usuario:canario@%1/service",
        "http://usuario:12#canario@%1/service",
        "https://usuario:12#canario@127.0.0.1",
        "http://usuario@%1/service",
        "http:usuario:canario@%1/service",
        "http:/usuario:canario@%1/service",
        "http:///usuario:canario@%1/service",
        "https:usuario:canario@%1/service",
        "HTTP://usuario:canario@%1/service",
        "hTtP:usuario:canario@%1/service",
        "http://usuario%3Acanario@%1/service",
        "http://%75suario:canario@%1/service",
        "http://:canario@%1/service",
        "http://@%1/service",
        "http://;auth=canario@%1/service",
        "http:\\\\usuario:canario@%1/service",
        "%1/service?canario",
        "//usuario:canario@%1/service",
        "file:///etc/hostname",
        "ftp://%1/service",
        "gopher://%1/service",
        "dict://%1/service",
        "telnet://%1/service",
        "http%3A//usuario:canario@%1/service",
        " http://usuario:canario@%1/service",
    };
    for (const char *spelling : spellings) {
        const QString address = QString::fromLatin1(spelling).replace(QLatin1String("%1"), at);
        try {
            call(address);
            ADD_FAILURE() << spelling << ": used";
        } catch (const TransportError &e) {
            for (const char *hidden : {"usuario", "canario"})
                EXPECT_FALSE(e.message().contains(QLatin1String(hidden))) << spelling << ": " << e.what();
        }
        EXPECT_FALSE(displayUrl(address).contains(QLatin1String("usuario"))) << displayUrl(address).toStdString();
        EXPECT_FALSE(displayUrl(address).contains(QLatin1String("canario"))) << displayUrl(address).toStdString();
    }
    EXPECT_EQ(server.connections(), 0) << "refused before anything was sent";

    // The scheme's letter case is no part of the check.
    ASSERT_TRUE(call(QStringLiteral("HTTP://%1/service").arg(at)));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(TransportTest, TlsFailuresKeepTheLibrarysReason)
{
    // A TLS hello answered in plain HTTP: curl tells what went wrong.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    std::thread plain([listener] {
        const int peer = ::accept(listener, nullptr, nullptr);
        if (peer >= 0) {
            const char answer[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
            (void)!::write(peer, answer, sizeof answer - 1);
            ::shutdown(peer, SHUT_RDWR);
            ::close(peer);
        }
    });
    try {
        call(QStringLiteral("https://127.0.0.1:%1/service").arg(ntohs(address.sin_port)));
        ADD_FAILURE() << "a failed handshake came back as a result";
    } catch (const TransportError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("wrong version number"))) << e.what();
    }
    plain.join();
    ::close(listener);
}

TEST_F(TransportTest, OnlyHttpAndHttpsAreSpoken)
{
    EXPECT_THROW(call(QStringLiteral("file:///etc/hostname")), TransportError);
    EXPECT_EQ(displayUrl(QStringLiteral("https://u:p@127.0.0.1:8443/a/b?x=1#f")), QStringLiteral("https://127.0.0.1:8443/a/b"));
}
