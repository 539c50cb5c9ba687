#include "core/einvoice/einvoice_integrator.h"

#include "core/secrets.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

// Answers every question with "none set up", so a firm without an integrator is told so.
class LocalStandIn : public EInvoiceIntegrator
{
public:
    TaxpayerReply checkUser(const EInvoiceAccount &, const QString &) override
    {
        return TaxpayerReply::failed(noIntegratorText());
    }
};

std::unique_ptr<EInvoiceIntegrator> &installed()
{
    static std::unique_ptr<EInvoiceIntegrator> integrator;
    return integrator;
}

// Found at a position after the first character, as the integrator's replies carry them.
bool carries(const QString &raw, const QString &marker)
{
    return raw.indexOf(marker) > 0;
}

// Emptied after a 2005 reply, so the next login opens a new session.
QString dropToken(const Database &firm)
{
    return firm.exec(u"UPDATE entegrator SET token = NULL"_s).error;
}

} // namespace

QString integratorReplyField(const QString &raw, const QString &name)
{
    const qsizetype at = raw.indexOf(name);
    if (at < 0)
        return {};
    const qsizetype from = at + 9;
    const qsizetype comma = raw.indexOf(u',', from);
    if (comma < 0 || comma - 1 <= from)
        return {};
    return raw.mid(from, comma - 1 - from);
}

QString TaxpayerReply::alias() const
{
    return kind == Kind::Registered ? integratorReplyField(raw, u"ALIAS"_s) : QString();
}

bool IntegratorReply::sessionExpired() const
{
    return carries(raw, u"<ERROR_CODE>2005<"_s);
}

bool IntegratorReply::sent() const
{
    return answered() && !raw.contains(u"<ERROR_CODE>"_s) && !raw.endsWith(u"hata oluştu."_s);
}

IntegratorReply IntegratorReply::of(const QString &raw)
{
    if (raw.isEmpty())
        return failed(u"Entegratörden yanıt gelmedi."_s);
    return IntegratorReply {raw, {}};
}

IntegratorReply IntegratorReply::failed(const QString &error)
{
    return IntegratorReply {{}, error};
}

IntegratorReply EInvoiceIntegrator::login(const EInvoiceAccount &)
{
    return IntegratorReply::failed(noIntegratorText());
}

IntegratorReply EInvoiceIntegrator::sendInvoice(const EInvoiceAccount &, const QString &, const QString &,
                                                bool)
{
    return IntegratorReply::failed(noIntegratorText());
}

IntegratorReply EInvoiceIntegrator::getInvoice(const EInvoiceAccount &, const QString &)
{
    return IntegratorReply::failed(noIntegratorText());
}

IntegratorReply EInvoiceIntegrator::getUserList(const EInvoiceAccount &)
{
    return IntegratorReply::failed(noIntegratorText());
}

IntegratorReply EInvoiceIntegrator::logout(const EInvoiceAccount &)
{
    return IntegratorReply::failed(noIntegratorText());
}

std::optional<EInvoiceAccount> integratorAccount(const Database &firm, QString *error)
{
    const Rows settings = firm.rows(u"SELECT wsuser, wspassword, wsadres FROM entegrator"_s);
    if (error)
        *error = settings.error;
    if (!settings.ok() || settings.isEmpty())
        return std::nullopt;
    const QList<QVariant> &row = settings.first();
    const SecretText password = storedSecret(row.value(1).toString());
    if (!password.ok()) {
        if (error)
            *error = password.error;
        return std::nullopt;
    }
    return EInvoiceAccount {firm, row.value(0).toString(), password.text, row.value(2).toString()};
}

QString noIntegratorRowText()
{
    return u"Entegratör Ayarlı Değil!"_s;
}

QString noIntegratorText()
{
    return u"E-Fatura entegratörü kurulu değil."_s;
}

TaxpayerReply TaxpayerReply::of(const QString &raw)
{
    if (raw.isEmpty())
        return failed(u"Entegratörden yanıt gelmedi."_s);
    TaxpayerReply reply;
    reply.raw = raw;
    if (carries(raw, u"REGISTER_TIME"_s))
        reply.kind = Kind::Registered;
    else if (carries(raw, u"<ERROR_CODE>2005<"_s))
        reply.kind = Kind::SessionExpired;
    else
        reply.kind = Kind::Other;
    return reply;
}

TaxpayerReply TaxpayerReply::failed(const QString &error)
{
    TaxpayerReply reply;
    reply.error = error;
    return reply;
}

EInvoiceIntegrator &EInvoiceIntegrator::instance()
{
    static LocalStandIn standIn;
    if (installed())
        return *installed();
    return standIn;
}

std::unique_ptr<EInvoiceIntegrator>
EInvoiceIntegrator::install(std::unique_ptr<EInvoiceIntegrator> integrator)
{
    std::swap(installed(), integrator);
    return integrator;
}

TaxpayerReply askTaxpayer(const Database &firm, const QString &taxNumber, EInvoiceIntegrator &integrator)
{
    for (int attempt = 0;; ++attempt) {
        QString error;
        const std::optional<EInvoiceAccount> account = integratorAccount(firm, &error);
        if (!error.isEmpty())
            return TaxpayerReply::failed(error);
        const TaxpayerReply reply
            = integrator.checkUser(account.value_or(EInvoiceAccount {firm, {}, {}, {}}), taxNumber);
        if (reply.kind != TaxpayerReply::Kind::SessionExpired || attempt > 0)
            return reply;
        if (const QString e = dropToken(firm); !e.isEmpty())
            return TaxpayerReply::failed(e);
    }
}

IntegratorReply sendWithAccount(const Database &firm, EInvoiceIntegrator &integrator, const QString &request,
                                const QString &alias, bool isEArchive)
{
    for (int attempt = 0;; ++attempt) {
        QString error;
        const std::optional<EInvoiceAccount> account = integratorAccount(firm, &error);
        if (!account)
            return IntegratorReply::failed(error.isEmpty() ? noIntegratorRowText() : error);
        const IntegratorReply reply = integrator.sendInvoice(*account, request, alias, isEArchive);
        if (!reply.sessionExpired() || attempt > 0)
            return reply;
        if (const QString e = dropToken(firm); !e.isEmpty())
            return IntegratorReply::failed(e);
    }
}

} // namespace zepo
