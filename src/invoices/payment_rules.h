// The payment panel's rules, widget-free: what each kind button sets, the due date from the
// days box and the one each save starter keeps, and one discount amount spread over the lines.
#pragma once

#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_lines.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo::invoices {

// The invoice date plus the days typed; a text that is no number counts as 0.
QDate dueDateAfter(const QDate &invoiceDate, const QString &daysText);

// What a kind button leaves on the panel.
struct KindChoice
{
    PaymentKind kind = PaymentKind::OnAccount;
    bool bankShown = false;
    QDate dueDate;
    bool paidLocked = false;
    Money paid;
    enum Focus { PaidBox, DueDateBox } focus = PaidBox;

    bool operator==(const KindChoice &) const = default;
};
KindChoice chooseKind(PaymentKind kind, const QDate &invoiceDate, const QString &daysText, Money grandTotal);

// The box whose Enter starts the save.
enum class SaveStarter { DueDate, Paid, BankName };
// Enter in the due date keeps what was typed (the invoice date when it is no date); the paid
// amount and the bank name save at the invoice date.
QDate dueDateOfSave(SaveStarter starter, const QDate &typed, const QDate &invoiceDate);

// The posting ticks can be changed only by a user with the delete right, and not at all when
// this save clears them.
bool postingTicksEnabled(int rightDelete, bool ticksCleared);

// One discount amount spread over the lines that have a code and a description, in proportion
// to their bases (the amount net of VAT), as one rate per line. Nothing changes (nullopt) for an
// amount of 0, above the total before discount, or when the bases sum to 0.
std::optional<InvoiceLines> spreadDiscount(const InvoiceLines &lines, Money amount, Money totalBeforeDiscount,
                                           VatMode vatMode);

} // namespace zepo::invoices
