#include "stock/stock_profit.h"

using namespace Qt::StringLiterals;

namespace zepo::stock {

Money grossProfit(Money boughtQuantity, Money bought, Money soldQuantity, Money sold)
{
    const qint64 q = boughtQuantity.isZero() ? Money::Scale : boughtQuantity.units();
    // soldQuantity × bought ÷ q in ten-thousandths, kept in 128 bits so large totals cannot wrap.
    const __int128 product = __int128(soldQuantity.units()) * bought.units();
    __int128 cost = product / q;
    const __int128 rest = product % q;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice >= (q < 0 ? -__int128(q) : __int128(q)))
        cost += ((product < 0) != (q < 0)) ? -1 : 1;
    return sold - Money::fromUnits(qint64(cost));
}

StockProfit ComputeStockProfit(const Database &firm)
{
    StockProfit out;
    const Rows rows = firm.rows(u"SELECT stokkodu, stokismi, \"kalan mik\", \"toplam giren tut\", "
                                u"\"toplam cikan tut\", \"toplam giran mik\", \"toplam cikan mik\" FROM stok "
                                u"ORDER BY id"_s);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        StockProfitRow row {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                            ToMoney(r.value(3)),   ToMoney(r.value(4)),   Money()};
        row.profit = grossProfit(ToMoney(r.value(5)), row.bought, ToMoney(r.value(6)), row.sold);
        out.total += row.profit;
        out.rows << row;
    }
    return out;
}

} // namespace zepo::stock
