#include "core/net/http.h"

#include "core/net/curl_transfer.h"

#include <memory>

namespace zepo {

namespace {

// What every exchange shares: the address, the body sink, time-outs, http(s) only.
void prepare(net::CurlTransfer &transfer, const QByteArray &address, QByteArray *body, int timeoutSeconds)
{
    CURL *c = transfer.handle();
    transfer.onData([body](const char *data, size_t size) {
        body->append(data, qsizetype(size));
        return true;
    });
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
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
    net::CurlTransfer transfer;
    CURL *c = transfer.handle();
    if (!c)
        return std::nullopt;
    QByteArray body;
    const QByteArray address = url.toUtf8();
    prepare(transfer, address, &body, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    const CURLcode rc = transfer.perform();
    if (rc != CURLE_OK) {
        if (error)
            *error = transfer.errorText(rc);
        return std::nullopt;
    }
    return body;
}

HttpReply httpPost(const QString &url, const QByteArray &body, const QByteArray &contentType,
                   int timeoutSeconds)
{
    HttpReply reply;
    net::CurlTransfer transfer;
    CURL *c = transfer.handle();
    if (!c) {
        reply.failure = HttpFailure::Other;
        reply.error = QStringLiteral("curl_easy_init");
        return reply;
    }
    const QByteArray address = url.toUtf8();
    prepare(transfer, address, &reply.body, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    // No "Expect: 100-continue" round trip for larger bodies.
    curl_slist *headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).constData());
    headers = curl_slist_append(headers, "Expect:");
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                                 &curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = transfer.perform();
    if (rc != CURLE_OK) {
        reply.body.clear();
        reply.failure = failureOf(rc);
        reply.error = transfer.errorText(rc);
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
