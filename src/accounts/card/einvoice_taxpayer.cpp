#include "accounts/card/einvoice_taxpayer.h"

#include "core/dialogs.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

void cannotAsk(const QString &reason)
{
    say(u"E-Fatura Sorgusu Yapılamadı!\n"_s + reason, Icon::Critical, u"Uyarı"_s);
}

bool agrees(const QString &value, const QString &question)
{
    return askYes(value + u'\n' + question, Answer::No, Icon::Warning, u"Seçin"_s);
}

} // namespace

QString taxpayerReplyField(const QString &reply, const QString &name)
{
    return integratorReplyField(reply, name);
}

TaxpayerCheck CheckEInvoiceTaxpayer(const Database &firm, const QString &taxNumber,
                                    EInvoiceIntegrator &integrator)
{
    if (taxNumber.trimmed().isEmpty()) {
        say(u"Vergi Numarası Yazılmamış!"_s, Icon::Critical, u"Uyarı"_s);
        return {};
    }
    const TaxpayerReply reply = askTaxpayer(firm, taxNumber, integrator);
    switch (reply.kind) {
    case TaxpayerReply::Kind::Failed:
        cannotAsk(reply.error);
        return {};
    case TaxpayerReply::Kind::SessionExpired:
    case TaxpayerReply::Kind::Other:
        say(u"E-Fatura Kullanıcısı Değildir.\n"_s + reply.raw, Icon::Critical, u"E-ARŞİV İÇİN UYGUNDUR"_s);
        return {};
    case TaxpayerReply::Kind::Registered:
        break;
    }
    say(u"E-Fatura Kullanıcısıdır.\n"_s + reply.raw, Icon::Information, u"E-FATURA İÇİN UYGUNDUR"_s);
    TaxpayerCheck check;
    check.registered = true;
    if (const QString alias = taxpayerReplyField(reply.raw, u"ALIAS"_s);
        !alias.isEmpty() && agrees(alias, u"Posta Kutusu İlgili Alana Yazılsın Mı?"_s))
        check.mailbox = alias;
    if (const QString title = taxpayerReplyField(reply.raw, u"TITLE"_s);
        !title.isEmpty() && agrees(title, u"E-Fatura Ünvanı İlgili Alana Yazılsın Mı?"_s))
        check.title = title.left(80);
    return check;
}

} // namespace zepo
