// A small HTTP server on loopback, answering from a table of paths in its own thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>

namespace zepo::test {

class FakeHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // waits this long before answering
    };

    FakeHttpServer();
    ~FakeHttpServer();

    // "http://127.0.0.1:PORT/"
    QString baseUrl() const;
    void setReply(const QString &path, const Reply &reply);
    struct Request
    {
        QByteArray method;
        QString path;
        QByteArray headers; // the header lines as they came
        QByteArray body;
    };

    // Answers before the table of paths; nullopt leaves the request to the table.
    void setHandler(std::function<std::optional<Reply>(const Request &)> handler);

    // Paths requested so far, in order.
    QStringList requests() const;
    // The whole requests so far, in order.
    QList<Request> received() const;

private:
    void serve();

    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop {false};
    std::atomic<quint16> m_port {0};
    mutable QMutex m_mutex;
    QHash<QString, Reply> m_replies;
    std::function<std::optional<Reply>(const Request &)> m_handler;
    QList<Request> m_received;
};

} // namespace zepo::test
