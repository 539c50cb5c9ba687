// The fuel-station reports across firms: one row of a firm's fuel figures for the period.
#pragma once

#include "analysis/firms/firm_reports.h"

namespace zepo::analysis {

// "PETROL HESAP ANALİZİ" (`gislem`, `satis`, `asatrpt`), or with `daily` "GÜNLÜK HESAP RAPORU"
// (`gislem`, the cash handed in and the stocks at the end date).
ReportRows fuelAccountAnalysis(const Database &firm, const FirmReportContext &context, QString &error,
                               bool daily);

} // namespace zepo::analysis
