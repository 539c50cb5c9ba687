#include "core/net/http.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace zepo {

namespace {

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// A handle with what every exchange shares: the address, the body sink, time-outs, http(s) only.
std::unique_ptr<CURL, CurlDeleter> newHandle(const QByteArray &address, QByteArray *body, int timeoutSeconds)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return curl;
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, body);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    return curl;
}

HttpFailure failureOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::Connect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpFailure::Tls;
    default:
        return HttpFailure::Other;
    }
}

} // namespace

std::optional<QByteArray> httpGet(const QString &url, int timeoutSeconds, QString *error)
{
    QByteArray body;
    const QByteArray address = url.toUtf8();
    auto curl = newHandle(address, &body, timeoutSeconds);
    if (!curl)
        return std::nullopt;
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    const CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK) {
        if (error)
            *error = QString::fromUtf8(curl_easy_strerror(rc));
        return std::nullopt;
    }
    return body;
}

HttpReply httpPost(const QString &url, const QByteArray &body, const QByteArray &contentType,
                   int timeoutSeconds)
{
    HttpReply reply;
    const QByteArray address = url.toUtf8();
    auto curl = newHandle(address, &reply.body, timeoutSeconds);
    if (!curl) {
        reply.failure = HttpFailure::Other;
        reply.error = QStringLiteral("curl_easy_init");
        return reply;
    }
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    // No "Expect: 100-continue" round trip for larger bodies.
    curl_slist *headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).constData());
    headers = curl_slist_append(headers, "Expect:");
    const std::unique_ptr<curl_slist, CurlDeleter> headerList(headers);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        reply.body.clear();
        reply.failure = failureOf(rc);
        reply.error = QString::fromUtf8(curl_easy_strerror(rc));
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    reply.status = int(status);
    reply.ok = status >= 200 && status < 300;
    if (!reply.ok) {
        reply.failure = HttpFailure::Status;
        reply.error = QStringLiteral("HTTP %1").arg(status);
    }
    return reply;
}

} // namespace zepo
