#include "core/net/curl_transfer.h"

#include <mutex>

namespace zepo::net {

CurlTransfer::CurlTransfer()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_curl = curl_easy_init();
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::write);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::progress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
}

CurlTransfer::~CurlTransfer()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void CurlTransfer::onData(std::function<bool(const char *, size_t)> sink)
{
    m_sink = std::move(sink);
}

void CurlTransfer::onProgress(std::function<void(qint64, qint64)> progress)
{
    m_progress = std::move(progress);
    if (m_curl)
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, m_progress ? 0L : 1L);
}

CURLcode CurlTransfer::perform()
{
    if (!m_curl)
        return CURLE_FAILED_INIT;
    m_error[0] = '\0';
    return curl_easy_perform(m_curl);
}

QString CurlTransfer::errorText(CURLcode code) const
{
    const QString detail = QString::fromUtf8(m_error).trimmed();
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

size_t CurlTransfer::write(char *data, size_t size, size_t count, void *self)
{
    auto *t = static_cast<CurlTransfer *>(self);
    const size_t bytes = size * count;
    if (t->m_sink && !t->m_sink(data, bytes))
        return CURL_WRITEFUNC_ERROR;
    return bytes;
}

int CurlTransfer::progress(void *self, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto *t = static_cast<CurlTransfer *>(self);
    if (t->m_progress)
        t->m_progress(qint64(done), qint64(total));
    return 0;
}

} // namespace zepo::net
