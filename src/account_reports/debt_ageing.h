// Debt ageing: each debtor's balance spread back over this year's months as their debits cover it,
// newest first, January taking the rest, and its average age in days weighted by amount.
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/account_reports.h"

#include <QBitArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zepo::account_reports {

// The grid's columns: code, title, discount, balance, this month, then for k = 1..11 months back
// the amount (2k + 3) and its "Vd" companion (2k + 4), and the average age.
enum AgeingColumn {
    AgeCodeCol = 0,
    AgeTitleCol = 1,
    AgeDiscountCol = 2,
    AgeBalanceCol = 3,
    AgeThisMonthCol = 4,
    AgeValorCol = 27,
    AgeColumnCount = 28
};
constexpr int monthColumn(int monthsBack)
{
    return monthsBack == 0 ? AgeThisMonthCol : 2 * monthsBack + 3;
}

// A firm of a branch code longer than one character other than "MERKEZ" keeps to its branch.
bool isBranchFirm(const QString &firmBranch);
// The "Şube" list's entry for every branch.
inline const QString AllBranches = QStringLiteral("TÜM LİSTE");

// The "Şube" list: AllBranches, then the cards' branches.
QStringList BranchValues(const Database &shared);

struct AgeingRow
{
    QString code, title;
    Money discount; // the highest discount rate of the account
    Money balance;
    // [0] this month, [k] k months back; none where the walk never came.
    std::array<std::optional<Money>, 12> months;
    QBitArray painted = QBitArray(AgeColumnCount);
    std::optional<qint64> valor;
};

// The walk of one balance over the debits of this year's months (`debits[m - 1]` for month m),
// `today` giving the month and the day; amounts rounded to `amountDecimals`, as shown.
AgeingRow ageBalance(Money balance, const std::array<Money, 12> &debits, const QDate &today,
                     int amountDecimals);

struct AgeingResult
{
    QList<AgeingRow> rows; // by balance, highest first
    QString error;
};

// The cards above a balance of 1, not black-listed, of `branch` unless it is AllBranches, of the
// groups; this year's debits and the discounts each from one grouped query.
AgeingResult DebtAgeing(const Database &shared, const QDate &today, const QString &branch,
                        const AccountGroupFilter &groups, int amountDecimals);

// A row as the grid shows it, AgeColumnCount texts.
QStringList ageingCells(const AgeingRow &row, int amountDecimals);
// satisrap: a row per grid row, its columns 2..27 in a2..a27.
ReportTables AgeingPrintTables(const QList<QStringList> &rows, const QDate &today);

} // namespace zepo::account_reports
