#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace zorva::soap {

struct HttpRequest
{
    QString url;
    QByteArray body;
    QString soapAction;  // sent quoted, also when empty
    QString charset = QStringLiteral("utf-8");
};

struct HttpResponse
{
    int status = 0;
    QString contentType;
    QByteArray body;
};

// Carries one request to an endpoint and brings back the answer. An HTTP
// status is an answer, not a failure; failures to exchange raise TransportError.
class Transport
{
public:
    virtual ~Transport() = default;
    virtual HttpResponse post(const HttpRequest &request) = 0;
};

struct TransportSettings
{
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{60000};
    qsizetype maxAnswerBytes = 16 * 1024 * 1024;
    QString caFile;  // extra certificate authorities (PEM); empty uses the system's
};

// The endpoint address as it may appear in a message: scheme, host, port and
// path, without user, password, query or fragment.
QString displayUrl(const QString &url);

} // namespace zorva::soap
