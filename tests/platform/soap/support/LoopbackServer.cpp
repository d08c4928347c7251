/*
 * Runs a small HTTP server over plain sockets, with one background thread that accepts and serves
 * connections one after another. The constructor binds and listens before it starts the thread,
 * and the destructor raises the stop flag and joins the thread before it closes the listener.
 * Waits are cut into short polls so that the flag is noticed soon. The recorded requests are
 * shared with the test's thread under a mutex, while the flag and the connection count are
 * atomics.
 */
#include "LoopbackServer.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zorva::soap::testing {

namespace {

// Limits the accept loop and, counted afresh, each connection, so one accepted near the end can
// keep the thread running beyond these ten seconds.
constexpr auto Lifetime = std::chrono::seconds(10);
constexpr int PollMs = 20;

// Binds to port 0, which lets the system pick a free port, and reads the choice back with
// `getsockname`. The caller owns the returned descriptor.
int bindLoopback(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LoopbackServer::LoopbackServer(CannedAnswer answer)
    : m_answer(std::move(answer))
{
    m_listener = bindLoopback(m_port);
    ::listen(m_listener, 8);
    m_thread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

int LoopbackServer::unusedPort()
{
    int port = 0;
    const int fd = bindLoopback(port);
    ::close(fd);  // bound, never listening: connections are refused
    return port;
}

QString LoopbackServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    // Returns a copy made under the lock, since the server thread may still be appending.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::run()
{
    const auto deadline = std::chrono::steady_clock::now() + Lifetime;
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ++m_connections;
        serve(client);
        ::close(client);
    }
}

void LoopbackServer::serve(int client)
{
    const auto deadline = std::chrono::steady_clock::now() + Lifetime;
    QByteArray data;
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    char buffer[4096];
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
        // The 4 is the length of the blank-line separator: with headers ending at 120 and a body
        // of 50, the request is whole at 174 bytes.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        data.append(buffer, n);
        // Searches all the data so far, because the separator may be split between two reads.
        // Without a Content-Length header the body counts as empty.
        if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
            for (const QByteArray &line : data.left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    contentLength = line.mid(15).trimmed().toLongLong();
            }
        }
    }
    if (headerEnd < 0)
        return;
    RecordedRequest request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    // Skips the request line and splits at the first colon only, so a host value keeps its port. A
    // repeated header keeps its last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    request.body = data.mid(headerEnd + 4, contentLength);
    {
        // Recorded before the answer goes out, so a client that has its response also finds its
        // request in `requests()`.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    if (m_answer.stall) {
        while (!m_stop && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_answer.status) + " Canned\r\n";
    response += "Content-Type: " + m_answer.contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += m_answer.body;
    qsizetype sent = 0;
    while (sent < response.size() && !m_stop) {
        // `send` may take only part of the data, hence the offset. `MSG_NOSIGNAL` turns a closed
        // connection into an error return instead of a signal that would end the test process.
        const ssize_t n = ::send(client, response.constData() + sent, size_t(response.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

} // namespace zorva::soap::testing
