// The prints and the Excel sheets of the stock reports, made from a builder's result so that
// they give what the screen shows.
#pragma once

#include "stock/reports/daily_sales.h"
#include "stock/reports/periodic_stock_analysis.h"
#include "stock/reports/stock_status_lists.h"
#include "stock/reports/stock_value_report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo {
class Workbook;
}

namespace zepo::stock {

// The sdurum rows of the stock status report, amounts as shown.
QList<QVariantMap> stockStatusPrintRows(const StockStatusReport &report, int decimals);

struct StockStatusSheet
{
    StockGroupFilter groups;
    QDate today;
    bool tookOffRetail = false;
    int decimals = 2;
};
// The heading rows, the heading row of the list at row 6, the rows below it and the row of the
// amount totals.
void fillStockStatusSheet(Workbook &book, const StockStatusReport &report, const StockStatusSheet &sheet);

// The headings of the stock status list, as the screen and the sheet show them.
QStringList stockStatusHeadings();

// The gsatrp rows of the day's sales, each with the day as a long date.
QList<QVariantMap> dailySalesPrintRows(const DailySales &sales, const QDate &day);

// The hrkrpt rows of the periodic analysis: the range in `ad`, each row's place in the list in
// `qmik`, the quantities in miktar, borc, alacak and bakiye.
QList<QVariantMap> periodicStockPrintRows(const PeriodicStockAnalysis &analysis, const QDate &first,
                                          const QDate &last);

struct PeriodicStockSheet
{
    QDate today, first, last;
    bool onlyMoved = false;
    int decimals = 2;
};
// The heading rows, the list from row 6 with its heading row, and the totals of in, out and
// left under their own columns.
void fillPeriodicStockSheet(Workbook &book, const PeriodicStockAnalysis &analysis,
                            const PeriodicStockSheet &sheet);

// The option that keeps the items moved in the range, as the screen and the sheet name it.
QString onlyMovedCaption();

// The price list's kinds in the order the screen offers them, and their names.
QStringList priceListKindNames();
// The six headings of the list of `kind`.
QStringList priceListHeadings(PriceListKind kind);
// The figures of a row in columns 2 to 5 of the list of `kind`; empty where a price is unknown
// or the column is not used.
QList<std::optional<Money>> priceListFigures(PriceListKind kind, const PriceListRow &row);
// The template that prints the list of `kind` from sfiyat.
QString priceListTemplate(PriceListKind kind);
// The sfiyat rows: the code, the name and columns 2 to 4 as shown.
QList<QVariantMap> priceListPrintRows(const PriceList &list, int decimals);

struct PriceListSheet
{
    StockGroupFilter groups;
    QDate today;
    int decimals = 2;
};
// The heading rows, the list from row 7 with its heading row and the row of the three totals.
void fillPriceListSheet(Workbook &book, const PriceList &list, const PriceListSheet &sheet);

// The value report's criteria as the screen offers them, and the five headings of each.
QStringList stockValueCriterionNames();
QStringList stockValueHeadings(StockValueCriterion criterion);
// The figures of a row in columns 2 to 4 as the list shows them, with their places; empty where
// a price is unknown or a margin cannot be worked out.
struct StockValueFigure
{
    std::optional<Money> value;
    int decimals = 2;
};
QList<StockValueFigure> stockValueFigures(StockValueCriterion criterion, const StockValueRow &row,
                                          int amountDecimals);
// The salis rows: the price, the quantity (or sale price) and the value (or margin) as shown,
// so that a row the list values at 0 prints 0.
QList<QVariantMap> stockValuePrintRows(StockValueCriterion criterion, const StockValueReport &report,
                                       int amountDecimals);

struct StockValueSheet
{
    StockValueOptions options;
    int decimals = 2;
};
// The heading rows, the list's heading row at row 5 with the rows below it and the total.
void fillStockValueSheet(Workbook &book, const StockValueReport &report, const StockValueSheet &sheet);

// The muslist rows of the missing-stock list: code, name and the remaining quantity as shown.
QList<QVariantMap> missingStockPrintRows(const MissingStockList &list, int decimals);

} // namespace zepo::stock
