// Taking back a stored invoice's rows as a plan: what was read of the invoice and of the rows
// its save wrote, the rows each journal gives back (planned without a database), and the book
// that writes them inside the caller's unit. A cancel is this plan alone; a correction books it
// before the new invoice's plan in the same unit.
#pragma once

#include "core/db/database.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_plan.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace zepo::invoices {

// A stored line whose quantity went off the account's open order and goes back to it.
struct GivenBack
{
    QString code, name;
    Money quantity, price, discount, vat;
    QString vatMode; // hal
};

// The lines that took from an order, in line order.
QList<GivenBack> givenBackOf(const QList<InvoiceLine> &lines);

// Everything the take-back takes from the databases, read inside the unit before any write.
struct StoredInvoice
{
    InvoiceHeader header;
    QList<InvoiceLine> lines;
    // The ledger rows of the invoice and of its payment: the accounts they were on in the order
    // met, and what each line's row charged, by its posting number.
    QStringList ledgerAccounts;
    QHash<qint64, Money> ledgerCharged;
    QList<stock::StockJournal::Removed> stockRows; // the invoice's movement rows, by id
    QStringList expenseCards; // the cards its expense rows were on
    std::optional<QVariant> cashRow; // its row in the book of the stored currency
    std::optional<QVariant> bankRow; // its EFT row
    QString bankCode; // the card of the EFT row
    bool bankCard = false; // that card exists
    QSet<QString> accountCards; // the accounts of the ledger rows and the invoice that have a card
    // The account's open order, when lines go back to one, and the first line of each item given
    // back there.
    std::optional<QVariant> order;
    QHash<QString, OrderLine> orderLines;
    QVariant orderNumber; // the invoice's number as a new order's `no`
    QString orderNumberRefused; // why the number cannot be one
};

// Reads stored invoice `key`; the error, empty on success ("Fatura bulunamadı." for none).
QString ReadStoredInvoice(const Database &firm, const Database &shared, qint64 key, int amountDecimals,
                          StoredInvoice *out);

struct OrderGiveBack
{
    QVariant order;
    std::optional<RowInsert> newOrder; // no order was open: one is opened for the lines
    QList<OrderLineChange> changes; // an item's line holds its quantity again
    QList<RowInsert> newLines; // an item the order no longer held
};

struct LedgerDocument
{
    QString code, account;
};

struct TakeBackPlan
{
    InvoiceHeader stored;
    QString refused; // a new order's number refused: the take-back fails with it
    std::optional<OrderGiveBack> giveBack;
    QVariant key; // evr of the header and the lines
    QString link; // fisno / evrakno of the rows
    QList<LedgerDocument> ledgerDocuments;
    // Each card gives back exactly what its row added.
    QList<std::pair<QString, stock::StockTotalsChange>> stockUndone;
    QStringList expenseCards; // summed again over the rows left
    std::optional<std::pair<QString, QVariant>> cashRow; // book, id
    std::optional<QVariant> bankRow;
    std::optional<QString> resumBank;
    // An explicit cancel frees what other documents had put on the invoice.
    bool releaseLinks = false;
    MovementDirection side = MovementDirection::Cikan;
    QStringList resumAccounts; // their totals and their texts
};

// The rows to take back of `stored`, with the numbers drawn for a given-back order.
TakeBackPlan PlanTakeBack(const StoredInvoice &stored, const InvoiceNumbers &numbers, bool explicitCancel);

// Writes `plan` in its order; runs `beforeStep` before "orders", "rows", "money", "header" and
// "links". The error, empty when every row is written.
QString BookTakeBack(const Database &firm, const Database &shared, const TakeBackPlan &plan,
                     int amountDecimals, const std::function<QString(const QString &step)> &beforeStep);

} // namespace zepo::invoices
