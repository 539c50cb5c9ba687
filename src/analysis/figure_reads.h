// The reads the analysis screens share: statements whose first failure stops the rest, and the
// positions at a day (accounts, cash, banks, stock) that several figures take.
#pragma once

#include "analysis/period_analysis.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::analysis {

inline const QString StockIn = QStringLiteral("GİREN"), StockOut = QStringLiteral("ÇIKAN"),
                     IncomeGroup = QStringLiteral("GELİR");
// Entries the payment plan writes ahead (`masrafkodu` "0"): neither income nor expense until made.
inline const QString PlannedCode = QStringLiteral("0");
// The condition leaving them out; binds PlannedCode.
inline QString plannedLeftOut()
{
    return QStringLiteral("COALESCE(masrafkodu, '') <> ?");
}

// Several statements of one figure: the first failure is kept, the rest are not run.
struct Reader
{
    const Database &db;
    QString &error;

    Rows rows(const QString &sql, const QVariantList &params) const;
    // The first row's values as money, as many as asked; 0 for NULL or no row.
    QList<Money> sums(const QString &sql, const QVariantList &params, int count) const;
};

// SUM(CASE WHEN `when` THEN `what` END) as money.
QString caseSum(const Dialect &d, const QString &when, const QString &what);

// The positions are of the branch unless it is none ("-") or the head office ("MERKEZ").
bool positionsOfBranch(const QString &branch);

// Receivables and payables: every account's debit less credit before `bound`, netted per account.
void accountSides(const Reader &shared, const PeriodWork &w, const QDate &bound, Money &receivable,
                  Money &payable);
// Cash in less out before `bound`.
Money cashBefore(const Reader &shared, const PeriodWork &w, const QDate &bound);
// Every bank account's deposits less withdrawals and charges before `bound`: code, balance.
Rows bankBalances(const Reader &shared, const PeriodWork &w, const QDate &bound);

// The stock on hand before `bound`, each item above 0 at the newest price above 0 of its rows of
// `priceKind` ("GİREN" or "ÇIKAN") before it, the later entry first on one day.
Money stockValueBefore(const Reader &firm, const QDate &bound, const QString &priceKind);

} // namespace zepo::analysis
