#include "orders/document_stock.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

QString depotsOf(const Database &firm, const QStringList &codes, QHash<QString, QString> *depots)
{
    if (codes.isEmpty())
        return {};
    const QStringList marks(codes.size(), u"?"_s);
    const Rows rows
        = firm.rows(u"SELECT stokkodu, depo FROM stok WHERE stokkodu IN (%1)"_s.arg(marks.join(u", "_s)),
                    QVariantList(codes.cbegin(), codes.cend()));
    for (const Row &r : rows)
        depots->insert(r.value(0).toString(), r.value(1).toString());
    return rows.error;
}

postings::OtherWrite lastPurchasePrice(const QString &code, Money price)
{
    return {true, [code, price](const Database &db) {
                return db
                    .exec(u"UPDATE stok SET \"son alis fiyati\" = ? WHERE stokkodu = ?"_s,
                          {moneyParam(price), code})
                    .error;
            }};
}

QString removeAndResum(const Database &firm, const QVariantMap &key, QStringList *touched)
{
    stock::StockJournal journal(firm, 2);
    QList<stock::StockJournal::Removed> removed;
    if (QString e = journal.removeRowsOnly(key, &removed); !e.isEmpty())
        return e;
    QStringList codes;
    for (const auto &r : removed)
        if (!codes.contains(r.stockCode))
            codes << r.stockCode;
    codes.sort();
    for (const QString &code : codes) {
        QString e;
        if (!recalcStockTotals(firm, code, &e))
            return e;
    }
    if (touched)
        *touched << codes;
    return {};
}

} // namespace zepo::orders
