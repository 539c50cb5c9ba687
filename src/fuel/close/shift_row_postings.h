// The postings of a fuel shift's detail rows: each row as the close posts it, the rows saved
// into a shift after its close, and the exact reversal of one row's postings.
#pragma once

#include "core/money.h"
#include "fuel/close/shift_stamps.h"
#include "fuel/shift/shift_rows.h"
#include "postings/posting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

// One stored detail row as the close reads it.
struct DetailRow
{
    QVariant id;
    std::optional<ShiftDetailKind> kind;
    QString payment, code, name, stockCode, stockName, voucher, note;
    QString chequeNo, firstDebtor, bank, branch, payPlace, chequeNote, plate;
    Money quantity, price, amount;
    QDate date, dueDate;
};

// The shift's detail rows in their order.
QList<DetailRow> readDetailRows(const Database &firm, qint64 shiftNo, int decimals, QString *error);

// The context every posting of a shift carries.
struct CloseContext
{
    qint64 stamp = 0; // the shift's number, in every posting
    QString shiftName;
    QDate shiftDate;
    QString branch;
    int decimals = 2;

    postings::LedgerRow ledgerRow(const QString &account, MovementDirection direction, Money amount) const;
    // Shift `stamp` named `name` on `date`, in the session's branch and amount places.
    static CloseContext of(const Session &session, qint64 stamp, const QString &name, const QDate &date);
};

// What the shift's postings read of an account card.
struct CustomerCard
{
    bool found = false;
    QString title, contact;
};
CustomerCard customerCard(const Database &shared, const QString &code, QString *error);

// The first column of the row `sql` finds by `key`; empty when there is none.
QString textOf(const Database &db, const QString &sql, const QString &key, QString *error);

// The shift's cash sale of one fuel on the cash-sale account: its sale row under number k and
// the cash row under k + 1.
std::pair<postings::LedgerRow, postings::LedgerRow> cashSaleRows(const CloseContext &c, qint64 k,
                                                                 const QString &stockCode,
                                                                 const QString &stockName, Money litres,
                                                                 Money price, Money amount);

// Whether the stock card is a fuel.
bool isFuel(const Database &firm, const QString &stockCode, QString *error);

// The numbers one detail row posts under: the close gives all of a row's postings one number.
struct RowNumbers
{
    qint64 ledger = 0, cheque = 0, bank = 0, expense = 0, staff = 0;
    static RowNumbers of(qint64 n) { return {n, n, n, n, n}; }
};

// What one detail row's postings read of the cards: the account's card (none for an expense,
// a staff row or the pump's own card collection), whether a sale's item is a fuel, and a staff
// row's group or an expense's kind.
struct DetailRowCards
{
    CustomerCard account;
    bool fuel = false;
    QString group;
};
DetailRowCards readDetailRowCards(const DetailRow &d, const Database &firm, const Database &shared,
                                  QString *error);

// The postings of one detail row into `draft`, from the cards read for it; its reference back.
// A fuel sold on credit writes no stock movement: the meters count its litres.
ShiftRowPostingRef planDetailRow(const CloseContext &c, const DetailRow &d, const RowNumbers &numbers,
                                 const DetailRowCards &cards, postings::PostingDraft &draft,
                                 QStringList *noCard);

// The cards read and the row planned.
ShiftRowPostingRef postDetailRow(const CloseContext &c, const DetailRow &d, const RowNumbers &numbers,
                                 const Database &firm, const Database &shared, postings::PostingDraft &draft,
                                 QStringList *noCard, QString *error);

// Inside the caller's draft: `lines` saved into the closed shift `c` posted as the close would
// have posted them, line i under numbers base + 2i - 1 of one block drawn for them all. A fuel
// sale on credit takes its litres and amount out of the shift's cash sale. Each line's reference
// in order; on an error or a refusal *error says why and the caller writes nothing.
QList<ShiftRowPostingRef> postLateShiftRows(const CloseContext &c, const QList<DetailRow> &lines,
                                            const Database &firm, const Database &shared,
                                            postings::PostingDraft &draft, QStringList *noCard,
                                            QString *error);

// Inside the caller's unit: every posting `ref` names for `line` of the closed shift `c` taken
// back, each card as it was before; a fuel sale on credit gives its litres and amount back to the
// shift's cash sale. An error text, empty on success.
QString reverseShiftRowPostings(const CloseContext &c, const DetailRow &line, const ShiftRowPostingRef &ref,
                                const Database &firm, const Database &shared);

} // namespace zepo::fuel
