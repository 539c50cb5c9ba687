// The income/expense list's data: the cards of `masraflar` (firm database) with their totals
// brought in line with their movements, by kind and name, and the list's print.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::lookups {

// The kinds of the list box; any `grubu` but "GELİR" is listed as an expense.
QString allKinds(); // "TÜM LİSTE"
QString incomeKind(); // "GELİR"
QString expenseKind(); // "GİDER"

// Every card's `tutari` := the sum of its movements rounded to two decimals; 0 without movements.
// One transaction.
QString recomputeIncomeExpenseTotals(const Database &firm);

struct IncomeExpenseQuery
{
    QString kind; // "TÜM LİSTE", "GİDER" or "GELİR"
    QString text; // the name begins with it, or contains it
    bool contains = false;
};

struct IncomeExpenseRow
{
    QString code, name, group;
    Money total;
    bool isIncome() const { return group == incomeKind(); }
};

struct IncomeExpenseRows
{
    QList<IncomeExpenseRow> rows;
    Money incomeTotal, expenseTotal; // of the cards listed
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// The cards by name in Turkish order, with the totals as stored; none for a kind not in the box.
IncomeExpenseRows incomeExpenseRows(const Database &firm, const IncomeExpenseQuery &query);

// The rows of report table `irs` from the list's rows (code, name, income, expense, group).
QList<QVariantMap> incomeExpensePrintRows(const QList<QStringList> &listRows);

} // namespace zepo::lookups
