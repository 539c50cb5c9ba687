// The collection and payment plans: every amount the firm expects to collect or has to pay, from
// the ledger's term rows, the papers, the instalment sales, the loan instalments and the planned
// items, by due date; the whole plan and the plan of one month.
#pragma once

#include "cash/overviews/due_items.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo::account_reports::plans {

// The filter list's entries, in its order.
enum class PlanFilter { All, Terms, Papers, Instalments, Loans, Planned };
QStringList planFilterTexts();

// The grid's columns; the hidden ones hold the record number, the sort key and the account.
enum PlanColumn {
    DueCol,
    TextCol,
    CollectionCol,
    PaymentCol,
    StateCol,
    RecordCol,
    KindCol,
    DayCol,
    AccountCol,
    PlanColumnCount
};

// The kind words of the "İşlem" column.
QString kindWord(cash::DueKind kind);
inline const QString SettledWord = QStringLiteral("ÖDENDİ");

struct PlanRow
{
    cash::DueSourceRow source;
    // Days from 1 January 1990 to the due date; none without a due date (such rows go last).
    std::optional<qint64> dayNumber;
};

struct PlanTotals
{
    Money payments, collections, paid, collected;
    Money paymentsLeft() const { return payments - paid; }
    Money collectionsLeft() const { return collections - collected; }
};

struct PaymentPlan
{
    QList<PlanRow> rows; // by day number, ties in the order they were read
    PlanTotals totals;
    QString error;
};

// The whole plan: term rows and planned items settled or not, open papers, instalments and loan
// instalments, without a date limit. `firm` holds the instalment sales and the planned items.
PaymentPlan BuildPaymentPlan(const Database &firm, const Database &shared, PlanFilter filter,
                             int amountDecimals);
// The plan of the month of `picked`: every item due in it in any state, and the loan
// instalments due before `picked` and still unpaid.
PaymentPlan MonthlyPaymentPlan(const Database &firm, const Database &shared, PlanFilter filter,
                               const QDate &picked, int amountDecimals);

// A row as the grid shows it, PlanColumnCount texts: a term row leaves the other side empty,
// every other kind shows "0" there.
QStringList planRowCells(const PlanRow &row, int amountDecimals);

// The month picker's text, "Mart & 2025".
QString periodText(const QDate &picked);

} // namespace zepo::account_reports::plans
