#include "fake_http_server.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace zepo::test {

FakeHttpServer::FakeHttpServer()
{
    m_thread = QThread::create([this] { serve(); });
    m_thread->start();
    QElapsedTimer waited;
    waited.start();
    while (m_port == 0 && waited.elapsed() < 60000)
        QThread::msleep(5);
}

FakeHttpServer::~FakeHttpServer()
{
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port.load());
}

void FakeHttpServer::setReply(const QString &path, const Reply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.insert(path, reply);
}

void FakeHttpServer::setHandler(std::function<std::optional<Reply>(const Request &)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

QStringList FakeHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    QStringList paths;
    for (const Request &r : m_received)
        paths << r.path;
    return paths;
}

QList<FakeHttpServer::Request> FakeHttpServer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void FakeHttpServer::serve()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    m_port = server.serverPort();
    while (!m_stop) {
        if (!server.waitForNewConnection(50))
            continue;
        QTcpSocket *socket = server.nextPendingConnection();
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000))
            request += socket->readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        Request received;
        received.method = words.value(0);
        received.path = words.size() > 1 ? QString::fromUtf8(words[1]) : QString();
        received.headers = request.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray &line : received.headers.split('\n')) {
            if (line.trimmed().toLower().startsWith("content-length:"))
                length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        received.body = headEnd < 0 ? QByteArray() : request.mid(headEnd + 4);
        while (received.body.size() < length && socket->waitForReadyRead(2000))
            received.body += socket->readAll();
        Reply reply {404, "not found", 0};
        {
            QMutexLocker lock(&m_mutex);
            m_received << received;
            const std::optional<Reply> handled = m_handler ? m_handler(received) : std::nullopt;
            reply = handled ? *handled : m_replies.value(received.path, reply);
        }
        QElapsedTimer delay;
        delay.start();
        while (delay.elapsed() < reply.delayMs && !m_stop)
            QThread::msleep(10);
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status)
            + (reply.status == 200 ? " OK" : " Error") + "\r\nContent-Type: application/xml"
            + "\r\nContent-Length: " + QByteArray::number(reply.body.size())
            + "\r\nConnection: close\r\n\r\n";
        socket->write(head + reply.body);
        socket->waitForBytesWritten(2000);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
        delete socket;
    }
}

} // namespace zepo::test
