// Printing the invoice on the screen: the account's balances brought up to date, one report row
// per printed line with carried totals at the page breaks, and the form chosen.
#pragma once

#include "core/db/database.h"
#include "core/reports/report_engine.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_records.h"

#include <QList>
#include <QVariantMap>

namespace zepo {
struct Session;
}

namespace zepo::invoices {

struct InvoicePrintInput
{
    InvoiceHeader header; // as shown, the totals and words included
    InvoiceLines lines;
    QString screenTitle; // "SATIŞ FATURASI" / "ALIŞ FATURASI"
    QString rateCaptions; // the dispatch day's rates ("USD:..\nEURO:.."); empty when unknown
    QString firmName, userCode, userName;
    int linesPerPage = 0; // 0: no carried totals
    int amountDecimals = 2;
};

// The account's balance now and before this invoice.
struct PrintedBalances
{
    Money current, previous;
};

// Sums the account's ledger again (its text copies too) and works the balance before the invoice
// out of it: the invoice's grand total and a cash payment of it taken back. Both 0 for an account
// without a card. Runs inside the caller's transaction on `shared`.
QString bringBalancesUpToDate(const Database &shared, const InvoiceHeader &header, int amountDecimals,
                              PrintedBalances *out);

struct InvoicePrintRows
{
    QList<QVariantMap> rapor, satis;
};
InvoicePrintRows invoicePrintRows(const InvoicePrintInput &in, const PrintedBalances &balances);

// A balance as the printed form reads it: text as amounts are shown ("2,081.20"), the number 0 for 0.
QVariant printedBalance(Money balance, int amountDecimals);

// The whole print: nothing without the reports right or a stored invoice; the balances in one
// unit on the shared database, both report tables in one on the report database, then the form
// `templateName` ("FATURA1") to the printer or the preview. False when it did not print.
bool PrintInvoice(const Session &session, const InvoicePrintInput &in, const QString &templateName,
                  reports::Destination destination);

} // namespace zepo::invoices
