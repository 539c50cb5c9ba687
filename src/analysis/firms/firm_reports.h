// The reports across firms, as data: the report tables each empties, a builder that reads one
// firm's database in a few set-based statements and returns its rows, and the template. Rows
// carry the firm's label and come firm by firm in marking order. Read-only.
#pragma once

#include "analysis/firms/analysis_firms.h"
#include "analysis/period_prints.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::analysis {

// What every builder is given besides the firm's database.
struct FirmReportContext
{
    QDate start, end;
    QString label; // the firm's
    QString firmBranch; // of the firm the user is in
    int amountDecimals = 2;
    QString group3; // "Grup-3"
    bool monthly = false; // "Aylık"
    int groupOption = 4; // the option chosen of "Grup-1" .. "Grup-3" and the fourth
};

struct FirmReport
{
    QString command; // the button: "Command3"
    QString tip; // its tool tip
    QString templateName;
    QString chartTemplate; // with "Grafikli", when the report has one
    QStringList tables; // emptied before the rows are written
    std::function<ReportRows(const Database &firm, const FirmReportContext &context, QString &error)> rows;
};

// The reports built, in the order of their buttons.
const QList<FirmReport> &firmReports();
const FirmReport *firmReport(const QString &command);

// The report over every firm of `firms`, in their order; a failing firm stops it with its name.
PrintTables RunFirmReport(const FirmReport &report, const FirmSet &firms, FirmReportContext context);

// The texts the rows repeat: the end date written out, and "start - end".
QString periodText(const QDate &start, const QDate &end);

} // namespace zepo::analysis
