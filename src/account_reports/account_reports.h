// Current-account reports read from the cards and the ledger: balances at a date with their
// reconciliation letters, the risk limits and the sequential collections list. Read-only, apart
// from the refresh of the cards' cached totals before the dated report.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zepo::account_reports {

// The three account groups; an empty text imposes nothing. Values are bound, never spliced.
struct AccountGroupFilter
{
    QString group1, group2, group3;

    // "grup1 = ? AND ..." for the present groups, "1=1" when none; `prefix` qualifies the columns.
    QString condition(const QString &prefix = {}) const;
    QVariantList params() const;
};

// A firm of "-" or "MERKEZ" sees every card; any other only the cards of its own branch.
bool branchSeesAll(const QString &firmBranch);

// The distinct values of grup1, grup2 or grup3 (`group` 1..3) in use, ascending: of every
// branch, or of the cards of `branch` alone when it is given.
QStringList GroupValues(const Database &shared, int group, QString *error = nullptr,
                        const QString &branch = {});

// The report box's positions; None while the opener has not set it.
enum class BalanceType { None = -1, All = 0, Debtors = 1, Creditors = 2 };

struct DatedBalanceRequest
{
    BalanceType type = BalanceType::None;
    QDate date, today;
    QString currency; // "TL", "$", "€"; empty for every currency
    Money limit; // exclusive; a negative limit can fill both columns
    AccountGroupFilter groups;
    QString firmBranch;
};

struct DatedBalanceRow
{
    QString code, title, name, phone;
    std::optional<Money> debit, credit; // credit as a positive amount
};

struct DatedBalanceResult
{
    QList<DatedBalanceRow> rows;
    Money debitTotal, creditTotal;
    QString error;
};

// Refreshes every card's cached totals, then lists the cards beyond the limit: today from the
// cached balance, another day from the ledger up to the end of that day. Black-listed cards never.
DatedBalanceResult DatedBalances(const Database &shared, const DatedBalanceRequest &request);

// Reconciliation letters.
QString letterTemplate(const QString &choice); // "mutabakat.rpt" or "mutabakat1.rpt".."mutabakat8.rpt"
QString currencyWord(const QString &currency); // "TL", "USD", "EURO"

enum class RiskKind { OverLimit = 0, All = 1 };

struct RiskRow
{
    QString code, title, name, phone, mobile;
    Money limit, balance, difference; // difference = balance − limit
};

struct RiskResult
{
    QList<RiskRow> rows;
    QString error;
};

RiskResult RiskAccounts(const Database &shared, RiskKind kind, const QString &firmBranch);

struct SequentialRow
{
    qint64 recordNo = 0; // held as an amount column
    QDate date;
    QString name, text;
    Money collection, payment; // alacak, borc
};

struct SequentialResult
{
    QList<SequentialRow> rows;
    QString error;
};

// Every cash collection and payment row of the ledger, by record number, the whole history.
SequentialResult SequentialCollections(const Database &shared);

} // namespace zepo::account_reports
