// The gross profit of every stock card's sales at its average purchase cost, from the cards'
// cached totals.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>

namespace zepo::stock {

struct StockProfitRow
{
    QString code;
    QString name;
    Money left; // kalan mik
    Money bought; // toplam giren tut
    Money sold; // toplam cikan tut
    Money profit;
};

struct StockProfit
{
    QList<StockProfitRow> rows;
    Money total; // the rows' profits summed
    QString error;
};

// Sold value less the sold quantity at bought value ÷ bought quantity (1 when none was
// counted in), worked out whole and rounded once.
Money grossProfit(Money boughtQuantity, Money bought, Money soldQuantity, Money sold);

// One read of the stock table, in its stored order.
StockProfit ComputeStockProfit(const Database &firm);

} // namespace zepo::stock
