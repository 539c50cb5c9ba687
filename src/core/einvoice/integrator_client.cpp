#include "core/einvoice/integrator_client.h"

#include "core/db/params.h"
#include "core/einvoice/integrator_wire.h"
#include "core/ini.h"
#include "core/net/http.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

// The last part of a name the integrator gave: nothing it sends can point outside the folder.
QString plainFileName(const QString &name)
{
    const QString last = name.section(QRegularExpression(u"[/\\\\]"_s), -1);
    return last == u"."_s || last == u".."_s ? QString() : last;
}

QString ettnOf(const QString &request)
{
    static const QRegularExpression ettn(u"'ETTN': '([0-9A-Fa-f-]{36})'"_s);
    return ettn.match(request).captured(1);
}

} // namespace

ClientOptions defaultClientOptions()
{
    const auto setting
        = [](const QString &key) { return ReadIniValue(u"Ayar"_s, key, settingsIni()).trimmed(); };
    const auto folder = [&](const QString &key, const QString &fallback) {
        const QString named = setting(key);
        return named.isEmpty() ? QDir(programDir()).filePath(fallback) : named;
    };
    bool number = false;
    const int seconds = setting(u"Entegrator_Zaman_Asimi"_s).toInt(&number);
    // A reply slower than ten minutes is no reply; below five seconds no integrator answers.
    return ClientOptions {folder(u"Entegrator_Giden_Klasoru"_s, u"gidendir"_s),
                          folder(u"Entegrator_Gelen_Klasoru"_s, u"Gelendir"_s),
                          number ? std::clamp(seconds, 5, 600) : 60};
}

QString addressProblem(const QString &address)
{
    const QUrl url(address);
    if (url.scheme() == u"https"_s && !url.host().isEmpty())
        return {};
    if (url.scheme() == u"http"_s && (url.host() == u"localhost"_s || QHostAddress(url.host()).isLoopback()))
        return {};
    return u"Entegratör adresi https:// ile başlamalıdır."_s;
}

IntegratorClient::IntegratorClient(ClientOptions options)
    : m_options(std::move(options))
{
}

IntegratorReply IntegratorClient::post(const EInvoiceAccount &account, const QString &operation,
                                       const wire::Fields &fields, QByteArray *body)
{
    if (const QString problem = addressProblem(account.address); !problem.isEmpty())
        return IntegratorReply::failed(problem);
    const HttpReply reply = httpPost(account.address, wire::envelope(operation, fields),
                                     wire::contentType(operation), m_options.timeoutSeconds);
    if (reply.status == 0)
        return IntegratorReply::failed(u"Entegratöre ulaşılamadı: "_s + reply.error);
    if (body)
        *body = reply.body;
    // A fault comes with an error status and its code in the body: the body is the answer.
    return IntegratorReply::of(wire::replyText(reply.body));
}

IntegratorReply IntegratorClient::login(const EInvoiceAccount &account)
{
    QByteArray body;
    const IntegratorReply reply = post(
        account, u"Login"_s, {{u"USER_NAME"_s, account.user}, {u"PASSWORD"_s, account.password}}, &body);
    m_session = wire::element(body, u"SESSION_ID"_s);
    return reply;
}

IntegratorReply IntegratorClient::afterLogin(const EInvoiceAccount &account, const QString &operation,
                                             wire::Fields fields, QByteArray *body)
{
    const IntegratorReply in = login(account);
    if (m_session.isEmpty())
        return in.answered() ? IntegratorReply::of(in.raw) : in;
    fields.prepend({u"SESSION_ID"_s, m_session});
    return post(account, operation, fields, body);
}

TaxpayerReply IntegratorClient::checkUser(const EInvoiceAccount &account, const QString &taxNumber)
{
    const IntegratorReply reply = afterLogin(account, u"CheckUser"_s, {{u"IDENTIFIER"_s, taxNumber}});
    return reply.answered() ? TaxpayerReply::of(reply.raw) : TaxpayerReply::failed(reply.error);
}

IntegratorReply IntegratorClient::sendInvoice(const EInvoiceAccount &account, const QString &request,
                                              const QString &alias, bool isEArchive)
{
    QByteArray body;
    const IntegratorReply reply = afterLogin(
        account, u"SendInvoice"_s,
        {{u"REQUEST"_s, request}, {u"ALIAS"_s, alias}, {u"EARCHIVE"_s, isEArchive ? u"true"_s : u"false"_s}},
        &body);
    const QString number = wire::element(body, u"INVOICE_NUMBER"_s).trimmed();
    if (!reply.sent() || number.isEmpty())
        return reply;
    const ExecResult row
        = account.firm.insertRow(u"entegrator_fatura"_s,
                                 {{u"uuid"_s, ettnOf(request)},
                                  {u"faturano"_s, number},
                                  {u"yon"_s, 1},
                                  {u"aktif"_s, 1},
                                  {u"elektronik"_s, 1},
                                  {u"earsiv"_s, isEArchive ? 1 : 0},
                                  {u"fatura_senaryo"_s, isEArchive ? u"EARSIV"_s : u"EFATURA"_s},
                                  {u"statu"_s, u"GÖNDERİLDİ"_s},
                                  {u"olusturma_tarihi"_s, QDateTime::currentDateTime()}});
    return row.ok ? reply : IntegratorReply::failed(row.error);
}

IntegratorReply IntegratorClient::getInvoice(const EInvoiceAccount &account, const QString &request)
{
    QByteArray body;
    const IntegratorReply reply = afterLogin(account, u"GetInvoice"_s, {{u"REQUEST"_s, request}}, &body);
    for (const wire::Document &d : wire::documents(body)) {
        const QString name = plainFileName(d.name);
        const QString folder = d.outgoing ? m_options.outgoingFolder : m_options.incomingFolder;
        if (name.isEmpty() || !QDir().mkpath(folder))
            continue;
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(d.content) != d.content.size())
            return IntegratorReply::failed(u"Belge yazılamadı: "_s + file.fileName());
    }
    return reply;
}

IntegratorReply IntegratorClient::getUserList(const EInvoiceAccount &account)
{
    QByteArray body;
    const IntegratorReply reply = afterLogin(account, u"GetUserList"_s, {}, &body);
    if (!reply.sent())
        return reply;
    const QList<wire::Taxpayer> list = wire::taxpayers(body);
    const QString failed = transact(account.firm, [&]() -> QString {
        if (const ExecResult e = account.firm.exec(u"DELETE FROM entegrator_mukellef_listesipk"_s); !e.ok)
            return e.error;
        for (const wire::Taxpayer &t : list) {
            const QDateTime at
                = t.registered.isValid() ? t.registered : QDateTime(QDate(1900, 1, 1), QTime());
            const ExecResult e = account.firm.insertRow(u"entegrator_mukellef_listesipk"_s,
                                                        {{u"vkn"_s, t.identifier},
                                                         {u"etiket"_s, t.alias},
                                                         {u"unvan"_s, t.title},
                                                         {u"tip"_s, t.type},
                                                         {u"gib_kayit_tarihi"_s, at},
                                                         {u"aktif"_s, t.active ? 1 : 0},
                                                         {u"etiket_tarihi"_s, at}});
            if (!e.ok)
                return e.error;
        }
        return {};
    });
    return failed.isEmpty() ? reply : IntegratorReply::failed(failed);
}

IntegratorReply IntegratorClient::logout(const EInvoiceAccount &account)
{
    if (m_session.isEmpty())
        return IntegratorReply::of(u"-"_s);
    const QString session = std::exchange(m_session, QString());
    return post(account, u"Logout"_s, {{u"SESSION_ID"_s, session}});
}

void installClientFor(const Database &firm, ClientOptions options)
{
    // A row whose password cannot be opened still gets the client, which says why.
    QString unread;
    const bool configured = firm.isOpen() && firm.hasTable(u"entegrator"_s)
        && (integratorAccount(firm, &unread).has_value() || !unread.isEmpty());
    EInvoiceIntegrator::install(configured ? std::make_unique<IntegratorClient>(std::move(options))
                                           : nullptr);
}

} // namespace zepo::einvoice
