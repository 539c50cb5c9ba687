// An invoice's posting as rows: the rows each journal gets, made from the save's input and what
// its unit read, without a database; the book writes them (invoice_book.h).
#pragma once

#include "core/money.h"
#include "core/rates/exchange_rates.h"
#include "core/posting_no.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
#include "invoices/invoice_save.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/depot_journal.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace zepo::invoices {

// A statement whose text is the program's own; only the values come from the invoice.
struct RowUpdate
{
    QString sql;
    QVariantList params;
    bool operator==(const RowUpdate &) const = default;
};

struct RowInsert
{
    QString table;
    QVariantMap row; // texts cut to their columns
    bool operator==(const RowInsert &) const = default;
};

struct StockPost
{
    stock::StockRow row;
    stock::StockTotalsChange change;
    std::optional<Money> lastPurchasePrice; // a purchase's "son alis fiyati"
};

// A line of an order as the order deduction found it: miktar and fiyat.
struct OrderLine
{
    QVariant id;
    Money quantity, price;
};

// What an order line becomes: deleted when used up, else its rest at its price.
struct OrderLineChange
{
    QVariant id;
    std::optional<Money> rest; // none: the line is deleted
    Money amount; // tutar of the rest
};

struct ExpenseTotal
{
    QString code; // masrafkodu
    Money total; // tutari
    QString totalText; // tutarf
};

// A batch-invoiced goods slip's stock row given the value its VAT raised.
struct StockRevalue
{
    qint64 postingNo = 0;
    QString stockCode;
    Money value;
};

// What one line (or one slip of a batch) posts, in the order the book writes it.
struct LinePostings
{
    std::optional<postings::InvoiceLineRelink> relink; // a correction's line taking over
    QString relinkWithholding;
    // A batch-invoiced slip stamped with the invoice, while no other invoice has taken it.
    std::optional<postings::SlipInvoicing> slip;
    std::optional<StockRevalue> revalue;
    QList<RowUpdate> updates; // rows of other journals linked to the line
    std::optional<postings::LedgerRow> ledger;
    std::optional<StockPost> stock;
    std::optional<stock::DepotRow> depot;
    std::optional<RowInsert> vehicle; // arachareket
    std::optional<ExpenseTotal> expenseTotal;
    QList<RowInsert> expenseRows; // masrafhareketi, one per instalment
    QList<OrderLineChange> orderChanges;
};

// The amount paid at once: the cash or bank row, and the counter-row on the account.
struct PaymentPlan
{
    std::optional<postings::CashRow> cash;
    std::optional<postings::BankRow> bank;
    bool resumBank = false; // the bank card is known: its totals summed again
    QString bankCode;
    std::optional<postings::LedgerRow> counter;
};

struct InvoicePlan
{
    std::optional<qint64> corrected; // its notes and remaining links follow the new key
    QList<LinePostings> postings;
    std::optional<QVariant> order; // the order the lines were deducted from: summed again
    QList<InvoiceLine> lines;
    InvoiceHeader header;
    PaymentPlan payment;
    QList<FiscalSlipLine> fiscalSlips;
    QList<RowInsert> supplierTexts; // efatura_eslestirme
    QList<postings::AccountChange> accountChanges;
    QStringList warnings;
};

// The save's input as its check leaves it: the header completed, the terms of its values and
// the lines that post, each with its grid row.
struct CheckedLine
{
    int row = 0;
    LineValues values;
};

struct CheckedInvoice
{
    InvoiceHeader header;
    LineValueTerms terms;
    QList<CheckedLine> lines;
};

// The refusal, or the checked invoice. Nothing read but the day's rates, given.
struct InvoiceCheck
{
    std::optional<InvoiceSaveResult> refusal;
    CheckedInvoice invoice;
};
InvoiceCheck CheckInvoiceSave(const Session &session, const InvoiceSave &save,
                              const std::optional<DayRates> &day);

struct StockCard
{
    QString depot, group1, group2;
};

struct VehicleCard
{
    QString no, code;
};

struct ExpenseCard
{
    QVariant name, group;
    Money total;
};

// What the save's unit read before the plan: the correction's state, the open order, the cards
// the lines name and the texts a supplier's e-invoice already taught.
struct InvoiceReads
{
    bool alreadyPosted = false; // batch invoicing's rows still carry the corrected invoice
    std::optional<QVariant> order;
    QHash<QString, QList<OrderLine>> orderLines; // by item, oldest first
    QHash<QString, StockCard> stockCards; // none: no card
    QHash<QString, QList<VehicleCard>> vehicles; // by plate
    QHash<QString, ExpenseCard> expenseCards;
    std::optional<postings::BankCard> bankCard;
    QSet<QString> knownSupplierTexts; // kind + '\n' + description
};

// What the plan takes from the session and the clock.
struct PlanTerms
{
    QString firmBranch = QStringLiteral("-");
    int amountDecimals = 2;
    QDateTime now;
};

// The flags the reads depend on: which lines post, and where.
struct ReadNeeds
{
    bool linesPost = false, toStock = false, orders = false;
};
ReadNeeds readNeeds(const InvoiceSave &save, bool alreadyPosted);
QString supplierTextKey(const QString &kind, const QString &description);

InvoicePlan PlanInvoice(const InvoiceSave &save, const CheckedInvoice &checked, const InvoiceReads &reads,
                        const InvoiceNumbers &numbers, const PlanTerms &terms);

} // namespace zepo::invoices
