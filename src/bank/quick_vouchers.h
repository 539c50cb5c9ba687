// Many bank vouchers keyed in one grid for one bank, each posted under its own number with its
// counter-party's row, all in one transaction.
#pragma once

#include "bank/bank_work.h"
#include "core/dialogs.h"
#include "core/voucher_batch.h"

#include <QList>
#include <QString>
#include <optional>

namespace zepo {
class Workbook;
}

namespace zepo::bank {

namespace quick {
inline const QString accountIn = QStringLiteral("Cari Tahsilat");
inline const QString accountOut = QStringLiteral("Cari Ödeme");
inline const QString incomeIn = QStringLiteral("Gelir Tahsilat");
inline const QString expenseOut = QStringLiteral("Gider Ödeme");
inline const QString staffIn = QStringLiteral("Personel Tahsilat");
inline const QString staffOut = QStringLiteral("Personel Ödeme");
inline const QString commission = QStringLiteral("Komisyon");
} // namespace quick

// The operations the grid offers, in its order.
const QStringList &quickOperations();

// Whose card a row's code names, by the leading letters of its operation.
enum class QuickParty { None, Account, IncomeExpense, Staff, Bank };
QuickParty partyOf(const QString &operation);

// The grid's columns.
enum QuickColumn {
    DateColumn,
    OperationColumn,
    SlipColumn,
    CodeColumn,
    NameColumn,
    TextColumn,
    AmountColumn
};

using QuickVoucher = VoucherGridRow;

// The lines of a bank statement sheet from `firstRow` until the first empty date cell, as grid
// rows: money in as "Cari Tahsilat", money out (or none) as "Cari Ödeme", the amount unsigned. An
// amount cell that does not read as the imports read amounts stops the import with `error`
// naming its row and column, and no line is taken.
struct QuickBankImport
{
    QList<QuickVoucher> rows;
    QString error;
};
QuickBankImport readQuickBankSheet(const Workbook &book, const QString &dateColumn, const QString &textColumn,
                                   const QString &amountColumn, int firstRow, int decimals);

// A code looked up for a row: its card's code and name, or the question that offers the card
// screen for a new one.
using QuickCodeLookup = CardLookup;
QuickCodeLookup lookUpQuickCode(const BankWork &work, const QString &operation, const QString &code);

using QuickSaveResult = VoucherBatchResult;

// Checks every row in order (the first fault stops), asks once, then books every row with its
// bank row and its counter-party's row: an account's ledger row, an income/expense or a staff
// movement; "Komisyon" has the bank row alone. The touched cards are summed again in the same
// transaction; a log row per voucher follows the commit. A last row left without code, name and
// amount is dropped.
QuickSaveResult SaveQuickBankVouchers(const BankWork &work, const QString &bankCode, QList<QuickVoucher> rows,
                                      bool confirmed);

} // namespace zepo::bank
