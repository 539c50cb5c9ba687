// The row commands of the statement screen without widgets: F3's invoice jump and marks, the
// rows a double click marks for a move, the move of marked slips to another account ("FİŞ
// TAŞI"), the rights behind a new movement, the searches and the go-to-date. Grid rows are
// counted as the screen shows them: row r (1..n) is statement row r - 1, row n + 1 the empty one.
#pragma once

#include "accounts/statement/statement.h"

#include <QList>
#include <QString>
#include <optional>

namespace zepo {

struct Session;

// The invoice screen Form7 opened on an invoice: its record number (pickedRecordNo) and kind
// (documentMode "S" sale, "A" purchase).
struct InvoiceJump
{
    QString recordNo;
    QString documentMode;
};
// F3 on a row that belongs to an invoice (column 18 above 0): a sale when the row is a debit.
std::optional<InvoiceJump> invoiceJumpOf(const StatementRow &row);
// Enter or a double click on a "FATURA" row of the summary: the kind by the code's direction.
std::optional<InvoiceJump> invoiceRowDocument(const StatementRow &row);

// The rows marked with F3 for invoicing, as the discount and invoicing panel reads them.
struct InvoiceMarks
{
    bool active = false;
    Money total; // debit plus credit of the marked rows
    QString kind; // "Satış" or "Alış": the kind of the first marked row
    void reset() { *this = InvoiceMarks(); }
};
enum class InvoiceMarkStep {
    Ignored, // not a slip that can be invoiced
    Refused, // of the other kind than the rows marked so far
    Marked,
    Unmarked,
};
inline const QString invoiceMarkRefusal = QStringLiteral("Seçim Önceki Fişlere Uygun Değil!");
// F3 on a row that is (`marked`) or is not marked: what happens, with the marks brought up to date.
InvoiceMarkStep stepInvoiceMark(InvoiceMarks &marks, const StatementRow &row, bool marked);
// The hint under the grid (Label62), with the marked total while there is one.
QString invoiceMarkHint(const InvoiceMarks &marks, int amountDecimals);

// Whether a double click may mark the row for a move: collections and goods slips of this
// firm's own branch.
bool slipMarkable(const StatementRow &row, const QString &firmBranch);

// "FİŞ TAŞI" changes the account of posted rows: a user who may correct on the account screen,
// and in a branch firm one who may delete too; never on a locked firm.
bool slipMoveAllowed(const Session &session);
// F5: a new movement for the shown account. An account of the group "ZEPO" needs no account
// screen or movements right.
bool newMovementAllowed(const Session &session, const QString &accountGroup, int installmentView,
                        bool accountLoaded);

// A row marked for a move, as the grid showed it: found again by its id only while its amount,
// posting number and account are still the same.
struct MarkedSlip
{
    qint64 id = 0;
    Money amount; // debit plus credit
    Money posting; // kayitno
    QString logText; // date and description, for the user log
};
MarkedSlip markedSlipOf(const StatementRow &row);

struct SlipMoveResult
{
    int moved = 0;
    int skipped = 0; // changed or gone meanwhile
    QString error; // nothing was moved
};
// Moves the slips from account `from` to `to`: the ledger rows in one transaction of the shared
// database, the shift-sale lines they came from (satdetay by s2) in one of the firm database,
// both or neither; then both accounts' cached totals are summed again and one "FİŞ TAŞI" row per
// moved slip is logged.
SlipMoveResult MoveMarkedSlips(const Database &firm, const Database &shared, const QString &from,
                               const QString &to, const QList<MarkedSlip> &slips, const QString &userCode);

// Where the search panel looks: "P.Kodu 'da Ara", "Fiş No 'da Ara", "Açıklamada Ara".
enum class StatementSearchField { ProjectCode, Slip, Description };
// "Seçilen Caride": the next row above `startRow` (0: from the bottom) whose text contains
// `text`, case-sensitive: the description as shown (which carries the P.Kodu) or the slip
// number. 0 when there is none.
int findInStatement(const Statement &statement, int startRow, const QString &text,
                    StatementSearchField field);

// "Tüm Carilerde": one line per ledger row of any account whose field contains `text` (taken
// literally, in either case): account, date and the first 30 characters of its title.
struct AccountSearch
{
    QString lines;
    QString error;
};
AccountSearch findInAllAccounts(const Database &shared, StatementSearchField field, const QString &text);

// The first row dated `date`; 0 when there is none.
int statementRowOfDate(const Statement &statement, const QDate &date);

// The account's P.Kodu values for the entry screen, as its ledger holds them.
QStringList accountProjectCodes(const Database &shared, const QString &accountCode, QString *error = nullptr);

} // namespace zepo
