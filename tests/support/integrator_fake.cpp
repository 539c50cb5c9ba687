#include "integrator_fake.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace zepo::test {

namespace {

QByteArray wrap(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body>"
        + inner + "</soap:Body></soap:Envelope>";
}

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The operation (the body's first element) and its fields.
IntegratorFake::Call callOf(const QByteArray &body)
{
    IntegratorFake::Call call;
    QXmlStreamReader r(body);
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (depth == 3) {
                call.operation = r.name().toString();
            } else if (depth == 4) {
                const QString name = r.name().toString();
                call.fields.insert(name, r.readElementText());
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    return call;
}

} // namespace

IntegratorFake::IntegratorFake()
{
    m_server.setHandler(
        [this](const FakeHttpServer::Request &request) -> std::optional<FakeHttpServer::Reply> {
            const Call call = callOf(request.body);
            QMutexLocker lock(&m_mutex);
            m_calls << call;
            if (call.operation == u"Login"_s)
                return FakeHttpServer::Reply {
                    200, wrap("<LoginResponse><SESSION_ID>S1</SESSION_ID></LoginResponse>"), 0};
            QList<FakeHttpServer::Reply> &queue = m_script[call.operation];
            if (queue.isEmpty())
                return FakeHttpServer::Reply {200, wrap("<" + call.operation.toUtf8() + "Response/>"), 0};
            return queue.takeFirst();
        });
}

bool IntegratorFake::addAccountRow(const Database &firm) const
{
    return firm
        .insertRow(QStringLiteral("entegrator"),
                   {{QStringLiteral("entegrator"), QStringLiteral("EDM")},
                    {QStringLiteral("wsadres"), address()},
                    {QStringLiteral("wsuser"), QStringLiteral("ws")}})
        .ok;
}

QString IntegratorFake::address() const
{
    return m_server.baseUrl() + u"ws"_s;
}

void IntegratorFake::script(const QString &operation, const QList<QByteArray> &bodies, int status)
{
    QMutexLocker lock(&m_mutex);
    for (const QByteArray &body : bodies)
        m_script[operation] << FakeHttpServer::Reply {status, body, 0};
}

QList<IntegratorFake::Call> IntegratorFake::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList IntegratorFake::operations() const
{
    QStringList names;
    for (const Call &c : calls())
        names << c.operation;
    return names;
}

QByteArray IntegratorFake::registered(const QString &alias)
{
    return wrap("<CheckUserResponse>{\"IDENTIFIER\": \"1234567890\",\"ALIAS\": \"" + escaped(alias)
                + "\",\"TITLE\": \"ALICI\",\"REGISTER_TIME\": \"2020-01-01\"}</CheckUserResponse>");
}

QByteArray IntegratorFake::notRegistered()
{
    return wrap("<CheckUserResponse/>");
}

QByteArray IntegratorFake::sessionExpired()
{
    return wrap("<soap:Fault><ERROR_CODE>2005</ERROR_CODE><ERROR_SHORT_DES>Oturum geçersiz</ERROR_SHORT_DES>"
                "</soap:Fault>");
}

QByteArray IntegratorFake::failure(const QString &text)
{
    return wrap("<soap:Fault><ERROR_CODE>9</ERROR_CODE><ERROR_SHORT_DES>" + escaped(text)
                + "</ERROR_SHORT_DES></soap:Fault>");
}

QByteArray IntegratorFake::sent(const QString &number)
{
    return wrap("<SendInvoiceResponse><INVOICE_NUMBER>" + escaped(number)
                + "</INVOICE_NUMBER></SendInvoiceResponse>");
}

QByteArray IntegratorFake::documents(const QList<std::pair<QString, QByteArray>> &outgoing,
                                     const QList<std::pair<QString, QByteArray>> &incoming)
{
    QByteArray inner = "<GetInvoiceResponse>";
    for (const auto &[name, content] : outgoing)
        inner += "<DOCUMENT NAME=\"" + escaped(name) + "\" DIRECTION=\"OUT\">" + content.toBase64()
            + "</DOCUMENT>";
    for (const auto &[name, content] : incoming)
        inner += "<DOCUMENT NAME=\"" + escaped(name) + "\" DIRECTION=\"IN\">" + content.toBase64()
            + "</DOCUMENT>";
    return wrap(inner + "</GetInvoiceResponse>");
}

QByteArray IntegratorFake::users(const QStringList &identifiers)
{
    QByteArray inner = "<GetUserListResponse>";
    for (const QString &id : identifiers)
        inner += "<USER IDENTIFIER=\"" + escaped(id) + "\" ALIAS=\"urn:mail:" + escaped(id)
            + "@pk\" TITLE=\"FIRMA " + escaped(id)
            + "\" TYPE=\"OZEL\" REGISTER_TIME=\"2021-05-06T10:00:00\" ACTIVE=\"1\"/>";
    return wrap(inner + "</GetUserListResponse>");
}

} // namespace zepo::test
