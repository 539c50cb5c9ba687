#include "invoices/payment_rules.h"

#include "invoices/invoice_totals.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

QDate dueDateAfter(const QDate &invoiceDate, const QString &daysText)
{
    bool ok = false;
    const int days = daysText.trimmed().toInt(&ok);
    return invoiceDate.addDays(ok ? days : 0);
}

KindChoice chooseKind(PaymentKind kind, const QDate &invoiceDate, const QString &daysText, Money grandTotal)
{
    KindChoice c;
    c.kind = kind;
    if (kind == PaymentKind::OnAccount) {
        c.dueDate = dueDateAfter(invoiceDate, daysText);
        c.paidLocked = true;
        c.focus = KindChoice::DueDateBox;
        return c;
    }
    c.bankShown = kind == PaymentKind::BankOrCard;
    c.dueDate = invoiceDate;
    c.paid = grandTotal;
    return c;
}

QDate dueDateOfSave(SaveStarter starter, const QDate &typed, const QDate &invoiceDate)
{
    if (starter == SaveStarter::DueDate && typed.isValid())
        return typed;
    return invoiceDate;
}

bool postingTicksEnabled(int rightDelete, bool ticksCleared)
{
    return rightDelete != 0 && !ticksCleared;
}

std::optional<InvoiceLines> spreadDiscount(const InvoiceLines &lines, Money amount, Money totalBeforeDiscount,
                                           VatMode vatMode)
{
    using namespace line_col;
    if (amount.isZero() || totalBeforeDiscount < amount)
        return std::nullopt;
    const Money hundred = Money::fromInt(100);
    QList<std::pair<int, Money>> bases;
    Money sum;
    for (int row = 1; row <= lines.count(); ++row) {
        if (lines.text(row, Code).isEmpty() || lines.text(row, Description).isEmpty())
            continue;
        const Money gross = lines.money(row, RawAmount);
        const Money base = vatMode == VatMode::Excluded
            ? gross
            : gross / (Money::fromInt(1) + lines.money(row, RawVat) / hundred);
        bases << std::pair {row, base};
        sum += base;
    }
    if (sum.isZero())
        return std::nullopt;
    InvoiceLines out = lines;
    for (const auto &[row, base] : bases) {
        const Money share = amount * base / sum;
        const Money rate = base > Money() ? hundred * share / base : Money();
        out.setText(row, RawDiscount, rate.toPlainString());
        out.setText(row, Discount, discountCellText(rate));
    }
    return out;
}
} // namespace zepo::invoices
