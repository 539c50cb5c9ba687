// The movements that stay inside the cash books: a box's opening balance, a transfer between two
// boxes and a currency exchange, each booked as one posting; and the period report of one box.
// No widgets.
#pragma once

#include "cash/book/cash_entries.h"

namespace zepo {
class Workbook;
}

namespace zepo::cash {

// The opening balance ("Devir Bakiye") of `entry.box` in `entry.currency`, or a transfer between
// `currentBox` and `entry.box` ("Virman Gelen" into the current box, "Virman Giden" out of it)
// as its two rows. A corrected row's posting goes in the same unit. A transfer into the box it
// leaves does nothing; either into a box other than the head office's, the firm's own or a
// branch's is refused; a second opening balance of the box is refused with the first one's date.
postings::PostingOutcome
SaveCashOpeningOrTransfer(const CashWork &work, const CashEntry &entry, const QString &currentBox,
                          const std::optional<CashRowIdentity> &corrected = std::nullopt);

// "KUR :" and the TL paid for one unit of the other currency (four decimals); "KUR :" alone
// unless two different currencies are given with both amounts.
QString ExchangeRateCaption(const QString &sold, const QString &bought, const Money &soldAmount,
                            const Money &boughtAmount);

struct CurrencyExchange
{
    QString sold, bought; // "TL", "$", "€"
    Money soldAmount, boughtAmount;
    QDate date;
};

// After its question, the sold money out of its book and the bought money into its own as one
// posting, in the firm's own box (the head office's while the head office or every box is shown).
postings::PostingOutcome SaveCurrencyExchange(const CashWork &work, const CurrencyExchange &exchange,
                                              const QString &shownBox);

// One row of the period report's grids.
struct CashReportRow
{
    QString when; // date, three spaces, hh:mm
    QString slipNumber;
    QString text; // box - counter-party name description
    Money amount;
    QString box;
};

struct CashPeriod
{
    QList<CashReportRow> in, out; // "Girişler", "Çıkışlar"
    Money broughtForward, totalIn, totalOut;
    QString error;
    Money active() const { return broughtForward + totalIn; }
    Money inHand() const { return active() - totalOut; }
};

// `box` ("TÜM LİSTE" for every box; a branch user sees only his own) in `currency` from `from` to
// `to`: the money brought forward from before `from` of the same boxes, and the rows of the days
// by date and time, split by money in.
CashPeriod CashPeriodReport(const CashWork &work, const QString &box, const QString &currency,
                            const QDate &from, const QDate &to);

// The printed period report of the cash book: every row of the period of `box` (every box while
// `box` is "TÜM LİSTE" or the firm shows no box selector), whatever its source, by date and
// posting number, with the balance carried from before `from` and the running balance.
struct CashBookPeriod
{
    Money carried;
    QList<QVariantMap> rows; // the report table `tkdet`
    QString error;
};
CashBookPeriod CashBookPeriodRows(const CashWork &work, const QString &currency, const QString &box,
                                  bool boxSelectorShown, const QDate &from, const QDate &to);

// Prints them with the template "kasa"; a failure is said.
bool PrintCashBookPeriod(const CashWork &work, const QString &firmName, const CashBookPeriod &period);

// The cash book's rows on view dated `from` to `to` (the listing kind kept) written into the
// current sheet of `book` from row 5 under the title and headings, "Devir :" worked back from the
// first one written, and the totals row.
void fillCashBookSheet(Workbook &book, const CashListing &shown, const QString &box, const QString &currency,
                       const QDate &today, const QDate &from, const QDate &to, int amountDecimals);

} // namespace zepo::cash
