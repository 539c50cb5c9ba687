// The three prints of the period analysis: what the screen shows, with the entries, the cash
// book, the account balances and statements, the meter totals and the positions they add, as
// rows of the report tables (gislem, asatrpt, hrkrpt, gsatrpt). Read-only.
#pragma once

#include "analysis/period_analysis.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace zepo::analysis {

// The screen as it stands: the pickers, the item lines' twelve cells and the boxes' texts by
// control name ("Text13").
struct ShownAnalysis
{
    QDate start, end;
    QString startText, endText; // as the user's short date
    QList<QStringList> lines;
    QHash<QString, QString> boxes;
};

using ReportRows = QList<std::pair<QString, QList<QVariantMap>>>;
struct PrintTables
{
    ReportRows tables;
    QString error;
};

// rapor3: the item lines, the figures, the entries, the cash book, the account balances, the
// statements of the accounts marked "RAPOR", the meter totals and both positions.
PrintTables PrintPeriodAnalysis(const PeriodWork &work, const ShownAnalysis &shown);
// rapor2: the fuel items' lines, one line per account and the closing position.
PrintTables PrintFuelPeriodReport(const PeriodWork &work, const ShownAnalysis &shown,
                                  const QString &firmName);
// stokanlz: the item lines with their group and code, and the figures.
PrintTables PrintStockAnalysis(const ShownAnalysis &shown);

} // namespace zepo::analysis
