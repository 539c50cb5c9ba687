// The e-invoice integrator on loopback, for the real client: answers each operation from its
// script, in order (a login always opens session "S1"), and records every call with its fields.
#pragma once

#include "fake_http_server.h"

#include "core/db/database.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>

namespace zepo::test {

class IntegratorFake
{
public:
    struct Call
    {
        QString operation;
        QMap<QString, QString> fields;
    };

    IntegratorFake();

    // The account's address.
    QString address() const;
    // The firm's integrator settings row pointing at this fake.
    bool addAccountRow(const Database &firm) const;
    // Replies for `operation` ("CheckUser", "SendInvoice", ...), taken in order; once they run
    // out the operation gets an empty envelope.
    void script(const QString &operation, const QList<QByteArray> &bodies, int status = 200);
    QList<Call> calls() const;
    // The operations called, in order.
    QStringList operations() const;
    QList<FakeHttpServer::Request> received() const { return m_server.received(); }

    // Canned bodies.
    static QByteArray registered(const QString &alias);
    static QByteArray notRegistered();
    static QByteArray sessionExpired();
    static QByteArray failure(const QString &text);
    static QByteArray sent(const QString &number); // empty number: taken but not numbered
    static QByteArray documents(const QList<std::pair<QString, QByteArray>> &outgoing,
                                const QList<std::pair<QString, QByteArray>> &incoming = {});
    static QByteArray users(const QStringList &identifiers);

private:
    FakeHttpServer m_server;
    mutable QMutex m_mutex;
    QHash<QString, QList<FakeHttpServer::Reply>> m_script;
    QList<Call> m_calls;
};

} // namespace zepo::test
