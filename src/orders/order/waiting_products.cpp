#include "orders/order/waiting_products.h"

#include "core/posting_no.h"
#include "lookups/list_query.h"
#include "orders/order/order_values.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

// The ledger's rows of goods leaving on a sale begin so.
const QString deliveryPrefix = u"Ç-ST"_s;

} // namespace

WaitingProductList WaitingProducts(const Database &firm, bool sortByName)
{
    WaitingProductList out;
    const Dialect &d = firm.dialect();
    const Rows sums = firm.rows(u"SELECT skod, %1, %2 FROM sipdetay WHERE evrak_tipi = ? GROUP BY skod"_s.arg(
                                    d.sumMoney(u"miktar"_s), d.sumMoney(u"tutar"_s)),
                                {orderKindText});
    if (!sums.ok()) {
        out.error = sums.error;
        return out;
    }
    QStringList codes;
    for (const Row &r : sums)
        codes << r.value(0).toString();
    QHash<QString, QString> names;
    out.error = lookups::readForCodes(firm, u"SELECT stokkodu, stokismi FROM stok WHERE stokkodu IN (%1)"_s,
                                      codes, [&](const Row &r) {
                                          if (!names.contains(r.value(0).toString()))
                                              names.insert(r.value(0).toString(), r.value(1).toString());
                                      });
    if (!out.error.isEmpty())
        return out;
    for (const Row &r : sums) {
        WaitingProduct p {r.value(0).toString(), names.value(r.value(0).toString()), ToMoney(r.value(1)),
                          ToMoney(r.value(2)), std::nullopt};
        if (p.quantity > Money())
            p.averagePrice = p.amount / p.quantity;
        out.rows << p;
    }
    if (sortByName) {
        QStringList texts;
        for (const WaitingProduct &p : out.rows)
            texts << p.name;
        QList<WaitingProduct> sorted;
        for (int i : lookups::turkishOrder(texts))
            sorted << out.rows.at(i);
        out.rows = sorted;
    } else {
        std::stable_sort(
            out.rows.begin(), out.rows.end(),
            [](const WaitingProduct &a, const WaitingProduct &b) { return a.quantity < b.quantity; });
    }
    return out;
}

ProductOrderList OrdersOfProduct(const Database &firm, const Database &shared, const QString &code)
{
    ProductOrderList out;
    const Rows lines = firm.rows(u"SELECT evr, miktar FROM sipdetay WHERE evrak_tipi = ? AND skod = ? "
                                 "ORDER BY miktar DESC, id"_s,
                                 {orderKindText, code});
    if (!lines.ok()) {
        out.error = lines.error;
        return out;
    }
    QStringList keys;
    for (const Row &l : lines)
        keys << PostingNo::of(l.value(0)).text();
    struct Header
    {
        QString account, name, title;
    };
    QHash<qint64, Header> headers;
    lookups::forEachChunk(keys, [&](const QStringList &chunk) {
        QVariantList params {orderKindText};
        for (const QString &key : chunk)
            params << PostingNo(key.toLongLong()).bound();
        const Rows found
            = firm.rows(u"SELECT evr, kod, ad, firma FROM sipana WHERE evrak_tipi = ? AND evr IN (%1)"_s.arg(
                            lookups::placeholders(int(chunk.size()))),
                        params);
        out.error = found.error;
        for (const Row &r : found)
            if (const qint64 key = PostingNo::of(r.value(0)).value(); !headers.contains(key))
                headers.insert(key, {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
        return found.ok();
    });
    if (!out.error.isEmpty())
        return out;
    const Dialect &d = shared.dialect();
    const Rows deliveries
        = shared.rows(u"SELECT musterikodu, %1 FROM evraklar WHERE %2 = ? AND stokkodu = ? "
                      "GROUP BY musterikodu"_s.arg(d.sumMoney(u"miktar"_s), d.left(u"belge"_s, u"4"_s)),
                      {deliveryPrefix, code});
    if (!deliveries.ok()) {
        out.error = deliveries.error;
        return out;
    }
    QHash<QString, Money> delivered;
    for (const Row &r : deliveries)
        delivered.insert(r.value(0).toString(), ToMoney(r.value(1)));
    for (const Row &l : lines) {
        const auto h = headers.constFind(PostingNo::of(l.value(0)).value());
        if (h == headers.cend())
            continue;
        out.rows << ProductOrder {h->title, h->name, ToMoney(l.value(1)), delivered.value(h->account)};
    }
    return out;
}

} // namespace zepo::orders
