// The quick slips: a day's goods purchases or sales to many accounts, and transfers between
// accounts, typed into a grid (or read from a workbook) and posted in one save.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {

struct Session;

// The kinds of Combo1, by index.
enum class QuickSlipKind { Purchase = 0, Sale = 1, Transfer = 2 };
// "ALIŞ", "SATIŞ", "Virman".
QString quickSlipKindText(QuickSlipKind kind);

// One grid row: its cells as texts, one per column.
using SlipGridRow = QStringList;

// The goods grid's columns.
namespace GoodsColumn {
enum : int { SlipNo, Account, Title, Stock, StockName, Quantity, Price, Amount, Paid, Description, Count };
}
// The transfer grid's columns; Hidden holds nothing.
namespace TransferColumn {
enum : int {
    Date,
    Project,
    SlipNo,
    Debtor,
    DebtorTitle,
    Creditor,
    CreditorTitle,
    Text,
    Amount,
    Hidden,
    DebtorDue,
    CreditorDue,
    Count
};
}

// What the saves and lists take of the session.
struct QuickSlipSession
{
    Database shared; // kno, musteri, evraklar, kasa
    Database firm; // stok, evrakstok, user_log
    int firmLocked = 0;
    int rightNewRecord = 0;
    int amountDecimals = 2;
    QString firmBranch = QStringLiteral("-");
    QString userCode;
    QString firmName;
    QDateTime now;

    static QuickSlipSession of(const Session &session, const QDateTime &now);
    // Whether a save or a new record may run at all.
    bool mayWrite() const { return firmLocked != 1 && rightNewRecord == 1; }
};

// How a save ended.
struct QuickSaveResult
{
    bool saved = false;
    // A check stopped the save: the cell to put the current cell on (data rows from 1).
    int row = 0, col = -1;
    bool stopped() const { return col >= 0; }
};

// Posts the goods grid's valid rows (account, item and a quantity above 0) after the question,
// in one unit over both databases: per row the stock movement with the item's totals, the
// goods ledger row, and for a paid amount its ledger row and cash row; each account card
// raised by what its rows carry. The j-th valid row is numbered from the counters' block,
// old + 2j, its payment one more. A row whose account or item card is missing is passed over
// and keeps its numbers; its message is said after the commit. Blank slip numbers become "-"
// in `rows` first.
QuickSaveResult SaveQuickGoodsSlips(QuickSlipKind kind, const QDate &date, QList<SlipGridRow> &rows,
                                    const QuickSlipSession &session);

// The first cell that stops a transfer save: a row without a date, an amount not above 0, a
// missing debtor or creditor code, or a code on no card (with its message). Empty due dates
// take the row's date in `rows` first.
struct TransferStop
{
    int row = 0, col = -1;
    QString message;
};
std::optional<TransferStop> checkTransferSlips(QList<SlipGridRow> &rows, const Database &shared);

// Checks the transfer grid, asks, and posts every row i under old + i as a debtor and a creditor
// row, both accounts summed again, in one unit; one action-log row per transfer after the
// commit.
QuickSaveResult SaveQuickTransferSlips(QList<SlipGridRow> &rows, const QuickSlipSession &session);

} // namespace zepo
