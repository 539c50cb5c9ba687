// The stock value report (Form123) and the stock price list (Form97): one row per stock card of
// the chosen groups, by name, each figure read for all items at once.
#pragma once

#include "core/money.h"
#include "stock/reports/report_query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::stock {

enum class StockValueCriterion {
    Cost = 0, // "MALİYETE GÖRE": the cost of the latest receipts that make up the stock on hand
    SalePrice = 1, // "SATIŞ FİYATINA GÖRE": sale price 1
    PurchaseSale = 2, // "ALIŞ-SATIŞ FİYATLARI": latest purchase and sale prices and the margin
};

struct StockValueOptions
{
    QDate date; // movements dated after it are left out
    StockValueCriterion criterion = StockValueCriterion::Cost;
    StockGroupFilter groups;
    int amountDecimals = 2; // the total adds the values as they are shown
};

struct StockValueRow
{
    QString code;
    QString name;
    // Cost and sale price criteria.
    Money price; // cost price or sale price 1, four decimals
    Money quantity; // on hand at the date
    Money value; // quantity x price; 0 when the quantity is not above 0
    // Purchase and sale prices.
    std::optional<Money> purchasePrice; // empty when never bought up to the date
    Money salePrice; // sale price 1 when never sold up to the date
    std::optional<Money> margin; // % on the purchase price, two decimals, when both prices are above 0
};

struct StockValueReport
{
    QList<StockValueRow> rows;
    Money total; // the values' sum; 0 for purchase and sale prices
    QString error; // a read failed: no rows
};

StockValueReport BuildStockValueReport(const Database &firm, const StockValueOptions &options);

enum class PriceListKind {
    SalePrices, // "SATIŞ FİYATLARI"
    PurchasePrices, // "ALIŞ FİYATLARI"
    Analysis, // "ALIŞ SATIŞ FİYAT ANALİZİ"
};

struct PriceListRow
{
    QString code;
    QString name;
    Money salePrice1, salePrice2, salePrice3; // sale prices
    // Purchase prices: the card's last purchase price; analysis: the latest receipt's price,
    // empty when the item was never bought.
    std::optional<Money> purchasePrice;
    std::optional<Money> averagePurchase; // purchase prices: empty when nothing was received
    Money salePrice; // analysis: the latest issue's price, else sale price 1
    Money markup; // analysis: 100 x sale / purchase - 100 when both are above 0, else 0
    Money quantity; // the card's remaining quantity
};

struct PriceList
{
    PriceListKind kind = PriceListKind::SalePrices;
    QList<PriceListRow> rows;
    // Purchase prices: the stock at the last and at the average purchase price; analysis: at the
    // latest purchase and the latest sale price, and the markup of the one over the other.
    // Empty for the sale prices.
    std::optional<Money> totalA, totalB, totalMarkup;
    QString error;
};

PriceList BuildPriceList(const Database &firm, PriceListKind kind, const StockGroupFilter &groups);

} // namespace zepo::stock

// Rows move as bytes when a list grows or is sorted.
Q_DECLARE_TYPEINFO(zepo::stock::StockValueRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zepo::stock::PriceListRow, Q_RELOCATABLE_TYPE);
