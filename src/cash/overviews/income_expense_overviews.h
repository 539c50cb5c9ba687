// The income/expense movements of one day and of a period, per card, and the period's lines as
// the line report prints them. Read-only apart from the name refresh of the line report.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::cash {

struct DayIncomeExpenseRow
{
    QString code;
    QString name;
    QString kind; // "GELİR", or "GİDER" for any other group
    QString text;
    Money amount;
};

struct DayIncomeExpense
{
    QList<DayIncomeExpenseRow> rows;
    Money totalIncome;
    Money totalExpense;
    QString error;
};

// Every movement dated on `day`, whatever its time of day, in the order it was written.
DayIncomeExpense ListDayIncomeExpense(const Database &firm, const QDate &day);

struct CardTotal
{
    QString code;
    QString name;
    QString kind; // "GELİR" or "GİDER"
    Money total;
    bool income() const;
};

struct IncomeExpensePeriod
{
    QList<CardTotal> cards; // in the order their codes are first met
    Money totalIncome;
    Money totalExpense;
    QString error;
};

// One pass over the period's movements by date and entry: a card's first movement fixes its
// name and its group, and the whole total goes to that group.
IncomeExpensePeriod AnalyseIncomeExpensePeriod(const Database &firm, const QDate &from, const QDate &to);

// One line of the period's line report.
struct IncomeExpenseLine
{
    QDate day;
    int daysSince1950 = 0;
    QString text; // at most 100 characters
    QString name; // the card's current name, at most 50 characters
    QString kind;
    Money amount;
};

// Every movement takes its card's current name first (one portable statement), then the
// period's lines are read by date and entry.
QList<IncomeExpenseLine> IncomeExpenseLines(const Database &firm, const QDate &from, const QDate &to,
                                            QString *error);

// The rows of the two period prints: one per card (report table "irs") and one per line
// ("gislem"), each carrying the period as "first - last".
QList<QVariantMap> incomeExpenseByCardPrintRows(const IncomeExpensePeriod &period, const QDate &from,
                                                const QDate &to);
QList<QVariantMap> incomeExpenseLinePrintRows(const QList<IncomeExpenseLine> &lines, const QDate &from,
                                              const QDate &to);

} // namespace zepo::cash
