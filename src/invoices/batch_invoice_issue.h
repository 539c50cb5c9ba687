// One invoice from an account's un-invoiced slips: the slips chosen, stamped and given their VAT,
// the lines merged, the header and the counters, all in one unit over both databases.
#pragma once

#include "core/login_state.h"
#include "invoices/batch_invoice.h"

#include <QList>
#include <QString>
#include <functional>

namespace zepo::invoices {

// A statement row marked with F3, as the grid shows it.
struct MarkedSlipRow
{
    QString description; // the item name, a separator and the row's nevi2
    QString code; // the row's ledger-row code (belge)
    QString nevi2;
};

struct BatchInvoiceRequest
{
    BatchInvoiceTerms terms;
    BatchSelection selection = BatchSelection::DateRange;
    QDate from, to; // the slips' days over a date range
    QList<MarkedSlipRow> marked;
    QString accountCode;
    QString accountTitle;
    QString accountPhone; // the business phone the statement shows
    QString debitShown; // the statement's debit total as shown
    bool addVat = false; // to slips that carry none
    bool merge = false; // slips of one item (and price, for goods) share a line
    QString discountText; // the panel's discount amount, as typed
    QString discountRate; // logged as the action's amount
    // Runs inside the unit once the slips are chosen, before any is stamped; tests stage another
    // station's invoice there. An error stops the run.
    std::function<QString(const Database &firm, const Database &shared)> beforeStamping;
};

struct BatchInvoiceResult
{
    enum class Kind {
        Quiet, // nothing happens, nothing is said
        SeriesBox, // the focus goes to the series
        NumberBox, // the focus goes to the number
        Refused, // `message` under `title`; nothing written
        Declined, // the question was answered No
        Nothing, // no slip to invoice; nothing written
        Issued,
        Failed, // the database failed: `message`; nothing written
    };
    Kind kind = Kind::Quiet;
    QString message;
    QString title;
    qint64 key = 0; // the invoice's evr
    int lines = 0;
};

// A slip taken by another invoice while this run was being written.
QString batchSlipTakenMessage();
// An income/expense slip, or a goods slip, whose card is gone: the code in brackets.
QString batchMissingExpenseCardMessage(const QString &code);
QString batchMissingStockCardMessage(const QString &code);

// The terms are checked, `confirm` asked (No stops), then every write happens in one unit or
// none does: each slip is stamped only while still un-invoiced, so a slip invoiced meanwhile by
// another station refuses the whole run. The log row follows the commit.
BatchInvoiceResult IssueBatchInvoices(const Session &session, const BatchInvoiceRequest &request,
                                      const std::function<bool(const QString &question)> &confirm);

} // namespace zepo::invoices
