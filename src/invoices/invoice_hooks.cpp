#include "invoices/invoice_hooks.h"

#include <QHash>

namespace zepo::invoices {

InvoiceHooks &invoiceHooks()
{
    static InvoiceHooks hooks;
    return hooks;
}

QString routineOfWord(const QString &word)
{
    static const QHash<QString, QString> routines {
        {QStringLiteral("isk"), invoice_hooks::discountBox},
        {QStringLiteral("duzelt"), invoice_hooks::startCorrection},
        {QStringLiteral("sil"), invoice_hooks::deleteLine},
        {QStringLiteral("ipt"), invoice_hooks::cancelInvoice},
        {QStringLiteral("yaz"), invoice_hooks::printInvoice},
        {QStringLiteral("kayit"), invoice_hooks::checkBeforeSave},
    };
    return routines.value(word);
}

} // namespace zepo::invoices
