#include "stock/reports/stock_value_report.h"

#include "core/db/database.h"
#include "core/db/unindexed.h"

namespace zepo::stock {

namespace {

const Money hundred = Money::fromInt(100);

// 100 x (sale - purchase) / purchase rounded once, half away from zero, to `decimals` places.
Money marginOn(Money purchase, Money sale, int decimals)
{
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const __int128 numerator = __int128(sale.units() - purchase.units()) * 100 * Money::Scale;
    const __int128 denominator = __int128(purchase.units()) * step;
    __int128 steps = numerator / denominator;
    const __int128 rest = numerator % denominator;
    if (rest * 2 >= denominator)
        ++steps;
    else if (rest * 2 <= -denominator)
        --steps;
    return Money::fromUnits(qint64(steps * step));
}

// The cost price of each item's stock on hand, taken to be its latest receipts (stock counts are
// not purchases): whole receipts while they stay below the quantity on hand, of the next one only
// the missing quantity at its price, all receipts when they do not cover it. One scan of all
// items' receipts, each item's from the latest back.
QString costPrices(const Database &firm, const QDate &before, const StockGroupFilter &groups,
                   const QHash<QString, Money> &onHand, QHash<QString, Money> &prices)
{
    const Dialect &d = firm.dialect();
    const QString byCode = unindexed(d, QStringLiteral("stokkodu"));
    QVariantList params {directionText(Direction::In), QStringLiteral("SAYIM"), before};
    const QString sql = QStringLiteral("SELECT stokkodu, adet, tutari, fiyati FROM evrakstok "
                                       "WHERE girencikan = ? AND COALESCE(fisno, '') <> ? AND %1 < ?")
                            .arg(unindexed(d, QStringLiteral("tarih")))
        + itemsInGroups(groups, params, byCode)
        + QStringLiteral(" ORDER BY %1, tarih DESC, id DESC").arg(byCode);
    QString code;
    Money wanted, quantity, cost;
    bool covered = true;
    const auto finish = [&] {
        if (!code.isEmpty() && quantity > Money() && cost > Money())
            prices.insert(code, cost / quantity);
    };
    const QString error = forEachRow(firm, sql, params, [&](const QSqlQuery &q) {
        const QString rowCode = q.value(0).toString();
        if (rowCode != code) {
            finish();
            code = rowCode;
            wanted = onHand.value(code);
            quantity = cost = Money();
            // Nothing on hand has no cost price.
            covered = wanted <= Money();
        }
        if (covered)
            return;
        const Money count = ToMoney(q.value(1));
        if (quantity + count < wanted) {
            quantity += count;
            cost += ToMoney(q.value(2));
        } else {
            cost += (wanted - quantity) * ToMoney(q.value(3));
            quantity = wanted;
            covered = true;
        }
    });
    finish();
    return error;
}

} // namespace

StockValueReport BuildStockValueReport(const Database &firm, const StockValueOptions &options)
{
    StockValueReport out;
    const QDate before = options.date.addDays(1);
    QList<StockValueRow> rows;
    QString error
        = readCards(firm, QStringLiteral("stokkodu, stokismi, \"satis fiyati1\""), options.groups,
                    [&](const QSqlQuery &q) {
                        StockValueRow r;
                        r.code = q.value(0).toString();
                        r.name = q.value(1).toString();
                        r.price = ToMoney(q.value(2)); // sale price 1 until the criterion says otherwise
                        rows << std::move(r);
                    });
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }

    if (options.criterion == StockValueCriterion::PurchaseSale) {
        QHash<QString, Money> purchases, sales;
        error = latestPrices(firm, Direction::In, before, options.groups, purchases);
        if (error.isEmpty())
            error = latestPrices(firm, Direction::Out, before, options.groups, sales);
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
        for (StockValueRow &r : rows) {
            const auto purchase = purchases.constFind(r.code);
            if (purchase != purchases.cend())
                r.purchasePrice = *purchase;
            r.salePrice = sales.value(r.code, r.price);
            if (r.purchasePrice > Money() && r.salePrice > Money())
                r.margin = marginOn(*r.purchasePrice, r.salePrice, 2);
            r.price = Money();
        }
    } else {
        QHash<QString, Money> onHand, costs;
        QVariantList params;
        const QString inGroups
            = itemsInGroups(options.groups, params, unindexed(firm.dialect(), QStringLiteral("stokkodu")));
        error = quantitiesOnHand(firm, before, inGroups, params, onHand);
        if (error.isEmpty() && options.criterion == StockValueCriterion::Cost)
            error = costPrices(firm, before, options.groups, onHand, costs);
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
        for (StockValueRow &r : rows) {
            r.quantity = onHand.value(r.code);
            if (options.criterion == StockValueCriterion::Cost)
                r.price = costs.value(r.code);
            r.value = r.quantity > Money() ? r.quantity * r.price : Money();
            out.total += r.value.rounded(options.amountDecimals);
        }
    }
    return withRowsByName(out, rows, {});
}

PriceList BuildPriceList(const Database &firm, PriceListKind kind, const StockGroupFilter &groups)
{
    PriceList out;
    out.kind = kind;
    QList<PriceListRow> rows;
    QString error = readCards(firm,
                              QStringLiteral("stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", "
                                             "\"satis fiyati3\", \"son alis fiyati\", \"toplam giran mik\", "
                                             "\"toplam giren tut\", \"kalan mik\""),
                              groups, [&](const QSqlQuery &q) {
                                  PriceListRow r;
                                  r.code = q.value(0).toString();
                                  r.name = q.value(1).toString();
                                  r.salePrice1 = ToMoney(q.value(2));
                                  r.salePrice2 = ToMoney(q.value(3));
                                  r.salePrice3 = ToMoney(q.value(4));
                                  r.purchasePrice = ToMoney(q.value(5));
                                  const Money received = ToMoney(q.value(6));
                                  if (received > Money())
                                      r.averagePurchase = ToMoney(q.value(7)) / received;
                                  r.quantity = ToMoney(q.value(8));
                                  rows << std::move(r);
                              });
    QHash<QString, Money> purchases, sales;
    if (error.isEmpty() && kind == PriceListKind::Analysis) {
        error = latestPrices(firm, Direction::In, std::nullopt, groups, purchases);
        if (error.isEmpty())
            error = latestPrices(firm, Direction::Out, std::nullopt, groups, sales);
    }
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }

    Money totalA, totalB;
    for (PriceListRow &r : rows) {
        switch (kind) {
        case PriceListKind::SalePrices:
            r.purchasePrice.reset();
            r.averagePurchase.reset();
            break;
        case PriceListKind::PurchasePrices:
            totalA += r.quantity * *r.purchasePrice;
            totalB += r.quantity * r.averagePurchase.value_or(Money());
            break;
        case PriceListKind::Analysis: {
            r.averagePurchase.reset();
            r.purchasePrice.reset();
            const auto purchase = purchases.constFind(r.code);
            if (purchase != purchases.cend())
                r.purchasePrice = *purchase;
            r.salePrice = sales.value(r.code, r.salePrice1);
            const Money bought = r.purchasePrice.value_or(Money());
            if (bought > Money() && r.salePrice > Money())
                r.markup = hundred * r.salePrice / bought - hundred;
            if (bought > Money())
                totalA += bought * r.quantity;
            if (r.salePrice > Money())
                totalB += r.salePrice * r.quantity;
            break;
        }
        }
    }
    if (kind != PriceListKind::SalePrices) {
        out.totalA = totalA;
        out.totalB = totalB;
        out.totalMarkup = kind == PriceListKind::Analysis && totalA > Money()
            ? hundred * totalB / totalA - hundred
            : Money();
    }
    return withRowsByName(out, rows, {});
}

} // namespace zepo::stock
