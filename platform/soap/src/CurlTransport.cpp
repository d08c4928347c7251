#include "soap/CurlTransport.h"

#include "soap/SoapError.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace zorva::soap {

namespace {

// The address without whatever stands before the last "@" of its authority.
// The authority is taken to end at the first "/" or "?" only: a password may
// hold a "#", which a parser would take for the start of a fragment and so
// show the user name and the start of the password as host and port.
QString withoutUserInfo(const QString &url, bool *hadUserInfo)
{
    *hadUserInfo = false;
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return url;
    const qsizetype from = schemeEnd + 3;
    qsizetype end = url.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?')}) {
        const qsizetype at = url.indexOf(stop, from);
        if (at >= 0)
            end = std::min(end, at);
    }
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at < from)
        return url;
    *hadUserInfo = true;
    return url.left(from) + url.mid(at + 1);
}

} // namespace

QString displayUrl(const QString &url)
{
    bool hadUserInfo = false;
    const QUrl parsed(withoutUserInfo(url, &hadUserInfo));
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("(invalid address)");
    return parsed.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

namespace {

struct Receiver
{
    QByteArray body;
    qsizetype limit = 0;
    bool tooLarge = false;
};

size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *receiver = static_cast<Receiver *>(user);
    const size_t bytes = size * count;
    if (receiver->body.size() + qsizetype(bytes) > receiver->limit) {
        receiver->tooLarge = true;
        return 0;  // stops the transfer
    }
    receiver->body.append(data, qsizetype(bytes));
    return bytes;
}

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

void ensureGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlTransport::CurlTransport(TransportSettings settings)
    : m_settings(std::move(settings))
{
    ensureGlobalInit();
}

HttpResponse CurlTransport::post(const HttpRequest &request)
{
    const QString where = displayUrl(request.url);
    // Credentials go as parameters or settings, never inside the address,
    // where logs, messages and proxies would see them.
    bool hadUserInfo = false;
    withoutUserInfo(request.url, &hadUserInfo);
    if (hadUserInfo || !QUrl(request.url).userInfo().isEmpty())
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("address %1 carries a user name or password; refused").arg(where));
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw TransportError(TransportError::Kind::Other, QStringLiteral("HTTP client could not be created"));
    CURL *c = curl.get();
    const QByteArray url = request.url.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Receiver receiver;
    receiver.limit = m_settings.maxAnswerBytes;

    // The header texts go through one checked helper: no CR or LF may reach a header line.
    const auto headerLine = [](const QString &name, const QString &value) {
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            throw TransportError(TransportError::Kind::Other,
                                 QStringLiteral("header %1 holds a line break").arg(name));
        return (name + QStringLiteral(": ") + value).toUtf8();
    };
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    const auto addHeader = [&](const QByteArray &line) {
        curl_slist *next = curl_slist_append(headers.get(), line.constData());
        if (!next)
            throw TransportError(TransportError::Kind::Other, QStringLiteral("out of memory for headers"));
        (void)headers.release();
        headers.reset(next);
    };
    addHeader(headerLine(QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=") + request.charset));
    addHeader(headerLine(QStringLiteral("SOAPAction"), QLatin1Char('"') + request.soapAction + QLatin1Char('"')));
    addHeader("Expect:");  // no 100-continue round trip

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(m_settings.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(m_settings.totalTimeout.count()));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_settings.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // curl's own words name the cause (which certificate check failed, a
        // protocol mismatch); the address holds no credentials by now.
        const QString reason = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc)).trimmed();
        // The texts name the endpoint without credentials and never the request.
        if (receiver.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            throw TransportError(TransportError::Kind::TooLarge,
                                 QStringLiteral("answer from %1 exceeds %2 bytes").arg(where).arg(m_settings.maxAnswerBytes));
        if (rc == CURLE_OPERATION_TIMEDOUT)
            throw TransportError(TransportError::Kind::Timeout, QStringLiteral("no answer from %1 in time").arg(where));
        if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST)
            throw TransportError(TransportError::Kind::Connect,
                                 QStringLiteral("could not connect to %1: %2").arg(where, reason));
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("exchange with %1 failed: %2").arg(where, reason));
    }
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char *contentType = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType)
        response.contentType = QString::fromLatin1(contentType);
    response.body = std::move(receiver.body);
    return response;
}

} // namespace zorva::soap
