// Saving an installment sale: the sale's header, schedule and due days, its goods and down
// payment in the ledger, the goods out of stock, the down payment in the cash book and the
// account card raised, booked as one unit over the firm and the shared database. A correction
// takes the earlier sale apart in the same unit and books it again under new numbers.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/installments/installment_book.h"
#include "postings/posting.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::installments {

// A goods line of the sale screen, as its grid holds it.
struct SaleLine
{
    QString stockCode; // column 0
    QString stockName; // column 1
    Money quantity; // column 7
    Money price; // column 8
    Money discount; // column 9, percent
    Money vat; // column 10, percent
    Money total; // column 13: the line's total with VAT

    // A line without a code or a name is passed over; its number stays unused.
    bool sold() const { return !stockCode.isEmpty() && !stockName.isEmpty(); }
    bool operator==(const SaleLine &) const = default;
};

// One entry of the computed plan.
struct PlanEntry
{
    QDate due;
    Money amount;

    bool operator==(const PlanEntry &) const = default;
};

// The sale as the screen holds it when its save runs.
struct InstallmentSale
{
    EntryAccount account; // the statement's account: code, firm title, person name
    QString receipt; // "Fiş No"
    QDate date; // "Tarih"; invalid when the box holds no date
    QDate firstDue; // "İlk Ödeme Tarihi"; invalid when the box holds no date
    Money cashTotal; // "Vadesiz Tutar": the lines' totals
    Money downPayment; // "Peşinat"
    Money rate; // "Vade Farkı", percent
    Money interest; // "Vade Farkı": the amount
    Money total; // "Vadeli Tutar": cash total + interest
    Money financed; // "Toplam Taksit": total - down payment
    int interval = 30; // days between installments: 30 or 90
    QList<PlanEntry> plan; // the installments; empty while no plan was computed
    QList<SaleLine> lines; // the goods grid below its heading, empty lines in their places
    QList<SaleLine> returned; // a correction's goods taken back
    qint64 correctedSale = 0; // the sale under correction; 0 for a new sale

    bool correction() const { return correctedSale > 0; }
};

// Where a stopped save sends the focus.
enum class SaleBox {
    None,
    SaleDate, // MaskEdBox1
    FirstDue, // MaskEdBox2
};

// How a save or a collection ended, for the screen to show.
struct InstallmentOutcome
{
    enum class Kind {
        Stopped, // nothing written: focus `focus`, and say `message` when there is one
        Done, // committed
        Failed, // nothing written: say `message`; `reason` is the database's
    };
    Kind kind = Kind::Stopped;
    SaleBox focus = SaleBox::None;
    QString message;
    QString title;
    Icon icon = Icon::None;
    QString reason;
    qint64 number = 0; // the sale number of a sale, the posting number of a collection

    bool done() const { return kind == Kind::Done; }
    static InstallmentOutcome of(const postings::PostingOutcome &outcome);
};

// The numbers of a sale's posting.
struct SaleNumbers
{
    qint64 returnsFrom = 0; // the goods taken back are numbered from here + 1
    qint64 m = 0; // the line of grid row r is M + r
    qint64 g = 0; // ghkno before the draw
    qint64 k = 0; // gokno
    qint64 sale = 0; // S

    static SaleNumbers of(const PostingNumbers &drawn, int returns, qint64 gokno);
};

// Checks the sale in order (locked firm, first due date, plan, sale date) and books it;
// Done carries the sale number.
InstallmentOutcome SaveInstallmentSale(const InstallmentSale &sale, const EntrySession &session);

// Takes saved sale `sale` of `account` apart as one unit over both databases: its goods back into
// stock, its down payment out of the cash book, its ledger rows (the interest's too), its
// header, schedule and the due days it alone made. Collections made on it stay. Done also when
// nothing of the sale was left to take.
InstallmentOutcome CancelInstallmentSale(qint64 sale, const QString &account, const EntrySession &session);

// The rows of a checked sale under its numbers, built without a database; a failure when a
// row code cannot be made.
postings::DraftOrStop installmentSaleDraft(const InstallmentSale &sale, const EntrySession &session,
                                           const SaleNumbers &numbers);

// The goods' names in grid order, joined with "-".
QString productList(const QList<SaleLine> &lines);

} // namespace zepo::installments
