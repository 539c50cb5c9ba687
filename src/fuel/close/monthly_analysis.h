// The monthly analyses: a month's cash paid out to accounts during the shifts, and its print
// into the report table `flist` ("analiz1").
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// The six entries the screen offers; only the first lists rows.
const QStringList &monthlyAnalysisKinds();

struct CashPaidOutLine
{
    QDate date;
    QString voucher, code, name, note;
    Money amount;
    qint64 kno = 0;
};

struct MonthlyAnalysis
{
    QList<CashPaidOutLine> lines;
    Money total;
    QString error; // the read failed; nothing listed
};

// The cash paid out of the month of `month`, by day and then by row number, with the total.
MonthlyAnalysis ListMonthlyCashPaidOut(const Database &firm, const QDate &month);

// The print's rows, one per listed line.
QList<QVariantMap> monthlyAnalysisPrintRows(const MonthlyAnalysis &analysis, const QDate &month);
bool PrintMonthlyAnalysis(const Session &session, const MonthlyAnalysis &analysis, const QDate &month);

} // namespace zepo::fuel
