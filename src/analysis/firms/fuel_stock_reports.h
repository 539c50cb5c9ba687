// The fuel stock and sales reports across firms, over each firm's fuel cards (`grubu1`
// "AKARYAKIT").
#pragma once

#include "analysis/firms/firm_reports.h"

namespace zepo::analysis {

// "Stok Raporu Yazdır": each card's stock at the end date and its average daily sale.
ReportRows fuelStockReport(const Database &firm, const FirmReportContext &context, QString &error);
// "Stok Fiyatları": each card's last purchase price, sale price and average daily sale.
ReportRows fuelPriceReport(const Database &firm, const FirmReportContext &context, QString &error);
// "İki Tarih Satış Detayı": each card's litres sold per day (the end date left out) or per month.
ReportRows fuelSalesByDay(const Database &firm, const FirmReportContext &context, QString &error);
// "Gruplu Satışlar Raporu": the day's sales by unit price (the end date included), or per month.
ReportRows groupedFuelSales(const Database &firm, const FirmReportContext &context, QString &error);
// "İki Tarih Arası Stok Fiyatları": the average purchase and sale price of each family.
ReportRows averageFuelPrices(const Database &firm, const FirmReportContext &context, QString &error);

// The name a fuel card is listed under: "KURŞUNSUZ…" as "KURŞUNSUZ".
QString fuelListName(const QString &name);

} // namespace zepo::analysis
