#include "soap/CurlTransport.h"

#include "soap/SoapError.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace zorva::soap {

namespace {

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct UrlDeleter
{
    void operator()(CURLU *u) const { curl_url_cleanup(u); }
};
using CurlUrl = std::unique_ptr<CURLU, UrlDeleter>;

// One part of an address as libcurl reads it; empty when the address has none.
QString urlPart(CURLU *url, CURLUPart part)
{
    char *text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return {};
    const QString value = QString::fromUtf8(text);
    curl_free(text);
    return value;
}

bool hasPart(CURLU *url, CURLUPart part)
{
    char *text = nullptr;
    const bool present = curl_url_get(url, part, &text, 0) == CURLUE_OK;
    curl_free(text);
    return present;
}

// The address as libcurl reads it, strictly: a scheme of its own and no
// guessing. Left to guess, libcurl reads "http:user:pw@host/" as a host
// "host" with the user "http" and the password "user:pw".
CurlUrl parseUrl(const QByteArray &url)
{
    CurlUrl parsed(curl_url());
    if (!parsed)
        throw TransportError(TransportError::Kind::Other, QStringLiteral("HTTP client could not be created"));
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.constData(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return parsed;
}

// Whether the text holds an "@" where an authority may stand: after the
// scheme and whatever slashes follow it, before the first "/", "\\" or "?".
// A password may hold a "#", which a parser takes for the start of a fragment
// and so reads the user name and the start of the password as host and port.
qsizetype authorityAt(const QString &url, qsizetype *end)
{
    qsizetype from = url.indexOf(QLatin1Char(':'));
    if (from < 0)
        return -1;
    ++from;
    while (from < url.size() && (url.at(from) == QLatin1Char('/') || url.at(from) == QLatin1Char('\\')))
        ++from;
    *end = url.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('?')}) {
        const qsizetype at = url.indexOf(stop, from);
        if (at >= 0)
            *end = std::min(*end, at);
    }
    return from;
}

// Whatever stands before the last "@" of the authority taken out.
QString withoutUserInfo(const QString &url, bool *hadUserInfo)
{
    *hadUserInfo = false;
    qsizetype end = 0;
    const qsizetype from = authorityAt(url, &end);
    if (from < 0 || end <= from)
        return url;
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at < from)
        return url;
    *hadUserInfo = true;
    return url.left(from) + url.mid(at + 1);
}

QString displayOf(CURLU *url)
{
    QString text = urlPart(url, CURLUPART_SCHEME) + QStringLiteral("://") + urlPart(url, CURLUPART_HOST);
    if (hasPart(url, CURLUPART_PORT))
        text += QLatin1Char(':') + urlPart(url, CURLUPART_PORT);
    return text + urlPart(url, CURLUPART_PATH);
}

} // namespace

QString displayUrl(const QString &url)
{
    bool hadUserInfo = false;
    const CurlUrl parsed = parseUrl(withoutUserInfo(url, &hadUserInfo).toUtf8());
    if (!parsed || urlPart(parsed.get(), CURLUPART_HOST).isEmpty())
        return QStringLiteral("(invalid address)");
    return displayOf(parsed.get());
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
    // The address is read once, by libcurl's own parser, and the transfer
    // goes to what was read and checked here; libcurl never reads the text
    // again in its own, more lenient way.
    const CurlUrl url = parseUrl(request.url.toUtf8());
    if (!url)
        throw TransportError(TransportError::Kind::Other, QStringLiteral("the service address is not a valid URL; refused"));
    const QString scheme = urlPart(url.get(), CURLUPART_SCHEME);  // in lower case
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("address %1 is neither http nor https; refused").arg(where));
    // Credentials go as parameters or settings, never inside the address,
    // where logs, messages and proxies would see them, and where plain http
    // would send them in the clear.
    bool hadUserInfo = false;
    withoutUserInfo(request.url, &hadUserInfo);
    if (hadUserInfo || hasPart(url.get(), CURLUPART_USER) || hasPart(url.get(), CURLUPART_PASSWORD)
        || hasPart(url.get(), CURLUPART_OPTIONS))
        throw TransportError(TransportError::Kind::Other,
                             QStringLiteral("address %1 carries a user name or password; refused").arg(where));
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw TransportError(TransportError::Kind::Other, QStringLiteral("HTTP client could not be created"));
    CURL *c = curl.get();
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

    curl_easy_setopt(c, CURLOPT_CURLU, url.get());
    curl_easy_setopt(c, CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);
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
