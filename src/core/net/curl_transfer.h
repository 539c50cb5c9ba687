// One libcurl transfer: the library started once per process, the handle freed at the end.
#pragma once

#include <QString>
#include <curl/curl.h>
#include <functional>

namespace zepo::net {

class CurlTransfer
{
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    // Null when libcurl could not make a handle.
    CURL *handle() const { return m_curl; }

    // Received bytes go to `sink`; false from it ends the transfer with CURLE_WRITE_ERROR.
    void onData(std::function<bool(const char *data, size_t size)> sink);
    // Bytes received so far and the size expected (0 while unknown).
    void onProgress(std::function<void(qint64 done, qint64 total)> progress);

    // Runs the transfer with the options set on handle(); the handle and its connection can be
    // used again for the next transfer.
    CURLcode perform();
    // libcurl's own account of the last failure, else the text of `code`.
    QString errorText(CURLcode code) const;

private:
    static size_t write(char *data, size_t size, size_t count, void *self);
    static int progress(void *self, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t);

    CURL *m_curl = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
    std::function<bool(const char *, size_t)> m_sink;
    std::function<void(qint64, qint64)> m_progress;
};

} // namespace zepo::net
