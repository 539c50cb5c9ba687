// Rebuilding the cached totals of cards from their movement rows.
#pragma once

#include <QString>

namespace zepo {

class Database;
struct Session;

// Each routine takes one card code, or the empty text for every card of its kind, and runs
// its statements in one transaction on the session's connection of its tables' home. Only the totals
// statement is limited to the card: NULL totals become 0 and the balance is derived again on
// every card. False with the reason when a statement failed; nothing is changed then.

// musteri from evraklar, rounded to four places.
bool RecalcCustomerBalances(const Session &session, const QString &customerCode, QString *error = nullptr);
// The same on a given shared connection, one card's own row alone when a code is given; inside
// the caller's open transaction there, it becomes part of that transaction.
bool recalcCustomerBalances(const Database &shared, const QString &customerCode, QString *error = nullptr);
// personeltanit from personelhareket, two places.
bool RecalcStaffBalances(const Session &session, const QString &staffCode, QString *error = nullptr);
// bankatanit from bankahareket (deductions from the movements' bakiye), two places.
bool RecalcBankBalances(const Session &session, const QString &bankCode, QString *error = nullptr);
// One bank card (`bankCode` not empty) on a given shared connection, its own row alone, inside the
// caller's open transaction there.
bool recalcBankCard(const Database &shared, const QString &bankCode, QString *error = nullptr);
// One staff card likewise, inside the caller's open transaction on the shared connection.
bool recalcStaffCard(const Database &shared, const QString &staffCode, QString *error = nullptr);
// Several staff cards likewise, a few statements for all of them.
bool recalcStaffCards(const Database &shared, const QStringList &staffCodes, QString *error = nullptr);
// arac from arachareket by vehicle number: the income operations of vehicle_income.h in giren,
// any other operation in cikan; two places.
bool RecalcVehicleBalances(const Session &session, const QString &vehicleNo, QString *error = nullptr);
// One vehicle card, its own row alone, on a given firm connection; inside the caller's open
// transaction there, it becomes part of that transaction.
bool recalcVehicleCard(const Database &firm, qint64 vehicleNo, QString *error = nullptr);
// The places a stock card's in and out totals are rounded to.
constexpr int stockTotalsDecimals = 2;

// stok from evrakstok's GİREN and ÇIKAN rows, two places.
bool RecalcStockTotals(const Session &session, const QString &stockCode, QString *error = nullptr);
// The same on a given firm connection, one card's own row alone when a code is given; inside the
// caller's open transaction there, it becomes part of that transaction.
bool recalcStockTotals(const Database &firm, const QString &stockCode, QString *error = nullptr);
// One stock card (`stockCode` not empty), its own row alone, inside the caller's open transaction:
// the named in and out totals ("toplam giran mik", "toplam cikan mik", "toplam giren tut",
// "toplam cikan tut") summed again as above, and its quantity and value left moved by what they
// moved, so a writer's own value left stays as far from in − out as it stood.
bool resumStockCard(const Database &firm, const QString &stockCode, const QStringList &columns,
                    QString *error = nullptr);

// Purges ledger and stock rows without a card, then rebuilds every kind of card, partners
// and expense names included, behind the wait window.
bool RecalcAllBalances(const Session &session, QString *error = nullptr);
// The same on one database that holds both sides' tables, without a word to the user; inside the
// caller's open transaction there, it becomes part of that transaction. The cards whose sums the
// engine cannot hold exactly go to *unheld, left as they were.
bool recalcAllBalances(const Database &db, QStringList *unheld = nullptr, QString *error = nullptr);
// The same inside the caller's unit on its two connections (one database may serve both); the
// cards whose totals this engine cannot hold keep theirs and are named in *unheld, for
// sayUnheldCards once the unit has ended.
bool recalcAllBalancesIn(const Database &firm, const Database &shared, QStringList *unheld,
                         QString *error = nullptr);
void sayUnheldCards(const QStringList &unheld);
// Every bank card, or every staff card, on a given shared connection, inside the caller's
// transaction there.
bool recalcBankBalances(const Database &shared, QString *error = nullptr);
bool recalcStaffBalances(const Database &shared, QString *error = nullptr);

} // namespace zepo
