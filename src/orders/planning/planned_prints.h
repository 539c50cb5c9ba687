// The planned invoice printed from what the screen shows (saved or not), and the lists of
// receipts and credit sales.
#pragma once

#include "core/login_state.h"
#include "orders/planning/planned_save.h"

#include <QDate>
#include <QVariantMap>

namespace zepo::orders {

// One report row per line, the header's values repeated on each.
QList<QVariantMap> PlannedInvoiceReportRows(const PlannedInvoice &invoice, const PlannedInvoiceLines &lines);
// Prints the invoice ("fatura1"); nothing without the reports right, a line, a series or a number.
bool PrintPlannedInvoice(const Session &session, const PlannedInvoice &invoice,
                         const PlannedInvoiceLines &lines);

// One list row per receipt; `title` is the invoice's title.
QList<QVariantMap> ReceiptListRows(const QList<PlannedReceipt> &receipts, const QString &title);
// The receipts on the invoice or the account's sales left off it ("yazarkasa2").
bool PrintReceiptList(const Session &session, const QList<PlannedReceipt> &receipts, const QString &title);
// Every credit sale of the period with a register number, of every account, by plate and day.
bool PrintAllCreditSales(const Session &session, const QDate &from, const QDate &to);

} // namespace zepo::orders
