#include "core/einvoice/einvoice_integrator.h"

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

} // namespace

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

} // namespace zepo
