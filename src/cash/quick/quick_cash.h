// Many cash vouchers of one box and one currency keyed into one grid (or read from a statement
// sheet) and saved together: each row one cash-book entry with its counter-party's row, exactly
// as the cash book books a single entry, all rows in one unit. No widgets.
#pragma once

#include "cash/book/cash_entries.h"
#include "core/voucher_batch.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {

class Workbook;
struct Session;

namespace cash {

using QuickCashRow = VoucherGridRow;

enum QuickCashColumn {
    DateColumn,
    OperationColumn,
    SlipColumn,
    CodeColumn,
    NameColumn,
    TextColumn,
    AmountColumn
};

// The grid's operations, in the order its list offers them.
const QStringList &quickCashOperations();

// Whose card a row's code names, by the leading letters of its operation.
enum class QuickParty { None, Account, IncomeExpense, Staff, Bank };
QuickParty CounterPartyKind(const QString &operation);

// A row's code looked up among the cards of its kind, each on its own home database.
using ResolvedParty = CardLookup;
ResolvedParty ResolveCounterParty(const CashWork &work, QuickParty kind, const QString &code);

// The box list: "MERKEZ" first, then every other box the TL book names ("-" and none left out).
QStringList quickCashBoxes(const CashWork &work, QString *error);

// The cash book's work with the right to start new records.
struct QuickCashWork : CashWork
{
    int rightNewRecord = 0;
    static QuickCashWork of(Session &session, const QDateTime &now);
};

using QuickCashSaveResult = VoucherBatchResult;

// Drops a last row left without code, name and amount; checks every row in order (the first
// fault stops) and asks once; then books every row under its own number, as the cash book books
// one entry, in one unit over both databases with the touched cards summed again. A log row per
// voucher follows the commit.
QuickCashSaveResult SaveQuickCashVouchers(const QuickCashWork &work, const QString &box,
                                          const QString &currency, QList<QuickCashRow> rows, bool confirmed);

// Where the statement's columns are and where its lines start.
struct QuickCashSheetLayout
{
    QString dateColumn, textColumn, amountColumn; // letters
    int firstRow = 0;

    // Three distinct letters and a first row.
    bool usable() const;
};

// The statement lines from the first row until the first empty date cell: money in as
// "Cari Tahsilat", money out (or none) as "Cari Ödeme", the amount unsigned. A date cell that does
// not read as a date, or an amount cell that does not read as the imports read amounts, stops the
// import with `error` naming its row.
struct QuickCashImport
{
    QList<QuickCashRow> rows;
    QString error;
};
QuickCashImport readQuickCashSheet(const Workbook &book, const QuickCashSheetLayout &layout, int decimals);

// The title block and, from row 5, the caption row and every row holding a date and an amount.
void fillQuickCashSheet(Workbook &book, const QString &box, const QString &currency, const QDate &today,
                        const QStringList &captions, const QList<QuickCashRow> &rows);

} // namespace cash
} // namespace zepo
