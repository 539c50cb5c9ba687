// HTTP(S) exchanges of the outside services, over libcurl, each with a time-out.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zepo {

// Why an exchange failed.
enum class HttpFailure { None, Timeout, Connect, Tls, Status, Other };

// The outcome of one exchange: `ok` only for a 2xx answer; `status` is 0 when no answer came.
struct HttpReply
{
    bool ok = false;
    int status = 0;
    QByteArray body;
    HttpFailure failure = HttpFailure::None;
    QString error; // the transfer library's own words, or "HTTP <status>"
};

// Fetches an address, following redirects; nothing on a failed transfer or an HTTP error status.
std::optional<QByteArray> httpGet(const QString &url, int timeoutSeconds, QString *error = nullptr);

// Posts `body` to `url` and returns the answer, whatever its status. Redirects are not followed,
// so a body that carries credentials goes only where it was sent.
HttpReply httpPost(const QString &url, const QByteArray &body, const QByteArray &contentType,
                   int timeoutSeconds);

} // namespace zepo
