// The period statement ("mizan") of a list: every card of the list with what its movements
// add up to before a period and its movements in the period, one report row of `hrkrpt` each.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace zepo::lookups {

// Where a kind of card keeps its movements.
struct PeriodLedger
{
    QString table; // "evraklar"
    QString codeColumn; // "musterikodu"
    QString order; // a card's movements in this order: "tarih, kayitno"
    QStringList columns; // what each movement row gives, in this order
    QStringList sums; // money columns summed before the period (exactly)
    QString sumsBy; // the sums split by this column as well ("girencikan"); empty: one line a card
    QString dateColumn = QStringLiteral("tarih");
    // The code column holds numbers (a vehicle's `no`): the codes are bound and read as amounts.
    bool numericCodes = false;
};

struct CardPeriod
{
    // Before the first day: [sumsBy value,] the sums in the order of `sums`; one line per value
    // of `sumsBy`, or one line.
    QList<Row> opening;
    // From the first day through the last, whole days, in the ledger's order.
    QList<Row> movements;
};

// The periods of `codes`, by code; a code without movements has no entry.
struct Periods
{
    QHash<QString, CardPeriod> byCode;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the codes in chunks, two statements a chunk, however many cards the list shows.
Periods readPeriods(const Database &db, const PeriodLedger &ledger, const QStringList &codes,
                    const QDate &first, const QDate &last);

// "dd/MM/yyyy - dd/MM/yyyy", the period as the report names it (tel3).
QString periodText(const QDate &first, const QDate &last);

// One card of a debit/credit statement, as the list shows it: its code and the fields every
// row of the card repeats (kod, ad, firma, tel2 ...).
struct StatementCard
{
    QString code;
    QVariantMap fields;
};

// The debit/credit statement rows of the account and staff lists: per card, in list order, one
// row per movement in the period with the opening debit (dborc), credit (dalacak) and balance
// (dbakiye) repeated, the line number (sbakiye) running over the whole print, borc and alacak
// of the movement and the running balance (bakiye, debit minus credit) after it. The ledger
// sums the debit and the credit column, in that order; `debit` and `credit` are their positions
// in the movement rows. `fill` adds the movement's own fields. A card without movements in the
// period gives no row, whatever its opening.
QList<QVariantMap>
debitCreditStatement(const QList<StatementCard> &cards, const Periods &periods, const QDate &first,
                     const QDate &last, int debit, int credit,
                     const std::function<void(const Row &movement, QVariantMap &row)> &fill);

// The debit and the credit of a movement, or of one line of the sums before the period.
struct DebitCredit
{
    Money debit, credit;
};
using DebitCreditOf = std::function<DebitCredit(const Row &row)>;
// The same statement for ledgers whose debit and credit are not one column each (a bank's
// credit is what was drawn plus the deduction; a vehicle's income or expense is the operation).
// A `kod` among the card's fields stands in for its code on the rows.
QList<QVariantMap>
debitCreditStatement(const QList<StatementCard> &cards, const Periods &periods, const QDate &first,
                     const QDate &last, const DebitCreditOf &opening, const DebitCreditOf &movement,
                     const std::function<void(const Row &movement, QVariantMap &row)> &fill);

} // namespace zepo::lookups
