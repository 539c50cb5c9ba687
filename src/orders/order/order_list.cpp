#include "orders/order/order_list.h"

#include "core/posting_no.h"
#include "core/reports/report_engine.h"
#include "lookups/list_query.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

bool chosen(const QString &group)
{
    return !group.isEmpty();
}

} // namespace

bool OrderListFilter::narrowsByGroup() const
{
    for (const QString &g : {group1, group2, group3})
        if (chosen(g) && g != noGroupText)
            return true;
    return false;
}

OrderList FillOrderList(const Database &firm, const Database &shared, const OrderListFilter &filter)
{
    OrderList out;
    lookups::Conditions where;
    where.add(u"belge = ?"_s, {directionLetter(filter.direction)});
    if (!filter.kind.isEmpty())
        where.add(u"evrak_tipi = ?"_s, {filter.kind});
    lookups::addTextSearch(where, firm.dialect(), u"firma"_s, filter.title,
                           filter.anywhere ? lookups::Match::Contains : lookups::Match::StartsWith);
    const Rows orders = firm.rows(u"SELECT tarih, seri, no, firma, kod, gtop, evr FROM sipana"_s
                                      + where.where() + u" ORDER BY tarih, evr"_s,
                                  where.params());
    if (!orders.ok()) {
        out.error = orders.error;
        return out;
    }
    QSet<QString> inGroups;
    const bool byGroup = filter.narrowsByGroup();
    if (byGroup) {
        lookups::Conditions groups;
        const QString columns[] = {u"grup1"_s, u"grup2"_s, u"grup3"_s};
        const QString values[] = {filter.group1, filter.group2, filter.group3};
        for (int i = 0; i < 3; ++i)
            if (chosen(values[i]))
                groups.add(columns[i] + u" = ?"_s, {values[i]});
        const Rows cards = shared.rows(u"SELECT musterino FROM musteri"_s + groups.where(), groups.params());
        if (!cards.ok()) {
            out.error = cards.error;
            return out;
        }
        for (const Row &c : cards)
            inGroups.insert(c.value(0).toString());
    }
    for (const Row &o : orders) {
        if (byGroup && !inGroups.contains(o.value(4).toString()))
            continue;
        out.rows << OrderListRow {dateOf(o.value(0)),
                                  o.value(1).toString(),
                                  ToMoney(o.value(2)).toPlainString(),
                                  o.value(3).toString(),
                                  o.value(4).toString(),
                                  ToMoney(o.value(5)),
                                  PostingNo::of(o.value(6)).value()};
    }
    return out;
}

CustomerGroups FillCustomerGroupLists(const Database &shared)
{
    CustomerGroups out;
    QStringList *lists[] = {&out.group1, &out.group2, &out.group3};
    for (int i = 0; i < 3; ++i) {
        const QString column = u"grup%1"_s.arg(i + 1);
        const Rows r = shared.rows(u"SELECT %1 FROM musteri GROUP BY %1 ORDER BY %1"_s.arg(column));
        if (!r.ok()) {
            out.error = r.error;
            return out;
        }
        for (const Row &g : r)
            *lists[i] << g.value(0).toString();
    }
    return out;
}

QList<QVariantMap> OrderListPrintRows(const QList<OrderListRow> &rows, OrderDirection direction,
                                      int amountDecimals)
{
    const QString side = direction == OrderDirection::Received ? u"A"_s : u"V"_s;
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const OrderListRow &r : rows)
        out << QVariantMap {{u"kod"_s, r.date},
                            {u"firma"_s, r.series + u' ' + r.number},
                            {u"ad"_s, r.title.left(50)},
                            {u"cep"_s, side},
                            {u"bak"_s, r.grandTotal.format(amountDecimals)}};
    return out;
}

bool PrintOrderList(const Session &session, const QList<OrderListRow> &rows, OrderDirection direction)
{
    if (rows.isEmpty())
        return false;
    return reports::PrintReportRows(session.firmName, u"siplist"_s, u"muslist"_s,
                                    OrderListPrintRows(rows, direction, session.amountDecimals));
}

} // namespace zepo::orders
