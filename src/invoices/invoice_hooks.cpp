#include "invoices/invoice_hooks.h"

#include <QHash>

namespace zepo::invoices {

namespace {
QHash<QString, InvoiceHook> &hooks()
{
    static QHash<QString, InvoiceHook> table;
    return table;
}
} // namespace

void setInvoiceHook(const QString &name, InvoiceHook hook)
{
    if (hook)
        hooks().insert(name, std::move(hook));
    else
        hooks().remove(name);
}

bool hasInvoiceHook(const QString &name)
{
    return hooks().contains(name);
}

bool runInvoiceHook(const QString &name, Form7 &screen, const QString &value)
{
    // A copy: the routine may replace itself while it runs.
    const InvoiceHook hook = hooks().value(name);
    return hook && hook(screen, value);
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
