#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace zorva::soap::testing {

// What the server answers to every request.
struct CannedAnswer
{
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body;
    bool stall = false;  // read the request, then answer nothing until stopped
};

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

// An HTTP server on 127.0.0.1 (a free port) in a thread of its own, for the
// tests of the transport. It answers each connection with the canned answer,
// records the requests, and stops when destroyed or after a few seconds,
// whichever comes first.
class LoopbackServer
{
public:
    explicit LoopbackServer(CannedAnswer answer);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    QString url(const QString &path = QStringLiteral("/service")) const;
    std::vector<RecordedRequest> requests() const;
    // Connections accepted, whether or not they brought a whole request.
    int connections() const { return m_connections; }

    // A loopback port that nobody listens on.
    static int unusedPort();

private:
    void run();
    void serve(int client);

    CannedAnswer m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

} // namespace zorva::soap::testing
