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

} // namespace zepo::invoices
