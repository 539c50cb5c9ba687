#include "lookups/stock_list.h"

#include "core/routines.h"
#include "core/turkish_order.h"
#include "core/workbook/workbook.h"
#include "lookups/list_query.h"
#include "lookups/period_statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace zepo::lookups {

namespace {

const QString selectItems = QStringLiteral("SELECT stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", "
                                           "\"satis fiyati3\", \"toplam giran mik\", "
                                           "\"toplam cikan mik\", \"kalan mik\" FROM stok");

QString readItems(const Database &firm, const QString &sql, const QVariantList &params,
                  const std::function<void(const StockItem &item)> &take)
{
    QString error;
    QSqlQuery q = firm.query(sql, params, &error);
    if (!error.isEmpty())
        return error;
    const StockItem item(q);
    while (q.next())
        take(item);
    return {};
}

StockListRow rowOf(const StockItem &item)
{
    return {item.code(),        item.name(),         item.price(1),
            item.price(2),      item.price(3),       item.quantityIn(),
            item.quantityOut(), item.quantityLeft(), {}};
}

StockRows readItems(const Database &firm, const QString &sql, const QVariantList &params)
{
    StockRows out;
    out.error = readItems(firm, sql, params, [&out](const StockItem &item) { out.rows.append(rowOf(item)); });
    return out;
}

void addSearch(Conditions &c, const Dialect &d, const StockSearch &s, Match match)
{
    if (s.column == 0)
        addTextSearch(c, d, QStringLiteral("stokkodu"), s.text, match, true);
    else
        addTextSearch(c, d, QStringLiteral("stokismi"), s.text, match);
}

} // namespace

QString readStockList(const Database &firm, const StockSearch &search,
                      const std::function<void(const StockItem &item)> &take)
{
    Conditions c;
    addSearch(c, firm.dialect(), search, search.contains ? Match::Contains : Match::StartsWith);
    return readItems(firm, selectItems + c.where() + QStringLiteral(" ORDER BY id"), c.params(), take);
}

StockRows stockListRows(const Database &firm, const StockSearch &search)
{
    StockRows out;
    out.error = readStockList(firm, search, [&out](const StockItem &item) { out.rows.append(rowOf(item)); });
    return out;
}

StockRows stockListByGroups(const Database &firm, const StockGroups &groups, const StockSearch &search)
{
    Conditions c;
    const QList<std::pair<QString, QString>> chosen {{QStringLiteral("grubu1"), groups.group1},
                                                     {QStringLiteral("grubu2"), groups.group2},
                                                     {QStringLiteral("grubu3"), groups.group3}};
    for (const auto &[column, value] : chosen) {
        if (!value.isEmpty())
            c.add(column + QStringLiteral(" = ?"), {value});
    }
    addSearch(c, firm.dialect(), search, Match::StartsWith);
    StockRows out = readItems(firm, selectItems + c.where() + QStringLiteral(" ORDER BY id"), c.params());
    // By name as a Turkish reader orders them, whatever the engine's own order.
    QStringList names;
    names.reserve(out.rows.size());
    for (const StockListRow &r : std::as_const(out.rows))
        names << r.name;
    const TurkishSortKeys keys(names);
    std::vector<int> order(out.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys.compare(a, b) < 0; });
    QList<StockListRow> sorted;
    sorted.reserve(out.rows.size());
    for (int i : order)
        sorted << std::move(out.rows[i]);
    out.rows = std::move(sorted);
    return out;
}

StockRows stockListByReference(const Database &firm, const QString &reference)
{
    return readItems(
        firm,
        selectItems
            + QStringLiteral(" WHERE stokkodu IN (SELECT stokkodu FROM stok_referanslar WHERE kod = ?) "
                             "ORDER BY stokkodu, id"),
        {reference});
}

bool addStockReferences(const Database &firm, QList<StockListRow> &rows, QString *error)
{
    QStringList codes;
    for (const StockListRow &r : std::as_const(rows))
        codes << r.code;
    QHash<QString, QString> texts;
    const QString failed = readForCodes(
        firm,
        QStringLiteral(
            "SELECT stokkodu, kod FROM stok_referanslar WHERE stokkodu IN (%1) ORDER BY stokkodu, kod"),
        codes,
        [&](const Row &r) { texts[r.value(0).toString()] += r.value(1).toString() + QStringLiteral(", "); });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }
    for (StockListRow &r : rows)
        r.references = texts.value(r.code);
    return true;
}

StockGroupLists stockGroupLists(const Database &firm)
{
    StockGroupLists out;
    // One pass over the items for the three lists.
    const Rows rows = firm.rows(
        QStringLiteral("SELECT grubu1, grubu2, grubu3 FROM stok GROUP BY grubu1, grubu2, grubu3"));
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    QStringList *lists[] = {&out.group1, &out.group2, &out.group3};
    QSet<QString> seen[3];
    for (const Row &r : rows) {
        for (int i = 0; i < 3; ++i) {
            const QString group = r.value(i).toString();
            if (!group.isEmpty() && !seen[i].contains(group)) {
                seen[i].insert(group);
                *lists[i] << group;
            }
        }
    }
    for (QStringList *list : lists)
        sortTurkish(*list);
    return out;
}

QList<QVariantMap> stockMizanRows(const Database &firm, const QList<QStringList> &listRows,
                                  const QDate &first, const QDate &last, int priceDecimals, QString *error)
{
    QStringList codes;
    for (const QStringList &r : listRows)
        codes << r.value(0);
    const PeriodLedger ledger {QStringLiteral("evrakstok"),
                               QStringLiteral("stokkodu"),
                               QStringLiteral("tarih, kayitno"),
                               {QStringLiteral("tarih"), QStringLiteral("girencikan"), QStringLiteral("adet"),
                                QStringLiteral("fiyati"), QStringLiteral("tutari"), QStringLiteral("fisno"),
                                QStringLiteral("ilgilikisi")},
                               {QStringLiteral("adet")},
                               QStringLiteral("girencikan")};
    const Periods periods = readPeriods(firm, ledger, codes, first, last);
    if (!periods.ok()) {
        if (error)
            *error = periods.error;
        return {};
    }
    const QString in = QStringLiteral("GİREN");
    const QString out = QStringLiteral("ÇIKAN");
    const QString period = periodText(first, last);
    QList<QVariantMap> rows;
    int line = 0;
    for (const QStringList &item : listRows) {
        const auto it = periods.byCode.constFind(item.value(0));
        if (it == periods.byCode.constEnd())
            continue;
        Money openingIn, openingOut;
        for (const Row &sum : it->opening) {
            const QString direction = sum.value(0).toString();
            if (direction == in)
                openingIn += ToMoney(sum.value(1));
            else if (direction == out)
                openingOut += ToMoney(sum.value(1));
        }
        Money balance = openingIn - openingOut;
        for (const Row &m : it->movements) {
            const QString direction = m.value(1).toString();
            const Money quantity = ToMoney(m.value(2));
            const Money amount = ToMoney(m.value(4));
            const Money quantityIn = direction == in ? quantity : Money();
            const Money quantityOut = direction == out ? quantity : Money();
            balance = balance + quantityIn - quantityOut;
            rows << QVariantMap {
                {QStringLiteral("kod"), item.value(0)},
                {QStringLiteral("ad"), QStringLiteral("-")},
                {QStringLiteral("firma"), item.value(1).left(100)},
                {QStringLiteral("adres"), QStringLiteral("-")},
                {QStringLiteral("sehir"), ToMoney(m.value(3)).format(priceDecimals)},
                {QStringLiteral("tel1"), QStringLiteral("-")},
                {QStringLiteral("tel2"), QStringLiteral("TL")},
                {QStringLiteral("tel3"), period},
                {QStringLiteral("dalacak"), QVariant::fromValue(openingOut)},
                {QStringLiteral("dborc"), QVariant::fromValue(openingIn)},
                {QStringLiteral("dbakiye"), QVariant::fromValue(openingIn - openingOut)},
                {QStringLiteral("sbakiye"), QVariant::fromValue(Money::fromInt(++line))},
                {QStringLiteral("fis"), m.value(5).toString()},
                {QStringLiteral("tarih"), formatShortDate(dateOf(m.value(0)))},
                {QStringLiteral("ack"), m.value(6).toString().left(100)},
                {QStringLiteral("qmik"), QVariant::fromValue(quantityIn)},
                {QStringLiteral("miktar"), QVariant::fromValue(quantityOut)},
                {QStringLiteral("borc"), QVariant::fromValue(direction == in ? amount : Money())},
                {QStringLiteral("alacak"), QVariant::fromValue(direction == out ? amount : Money())},
                {QStringLiteral("bakiye"), QVariant::fromValue(balance)}};
        }
    }
    return rows;
}

bool exportStockCards(Workbook &book, const Database &firm, const QStringList &codes, const QDate &today,
                      QString *error)
{
    QHash<QString, Row> cardOf;
    const QString failed = readForCodes(
        firm,
        QStringLiteral("SELECT stokkodu, stokismi, grubu1, grubu2, grubu3, \"kdv orani\", barkod1, "
                       "\"son alis fiyati\", \"satis fiyati1\", \"kalan mik\" FROM stok "
                       "WHERE stokkodu IN (%1) ORDER BY id DESC"),
        codes, [&](const Row &r) { cardOf.insert(r.value(0).toString(), r); });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }
    book.setCell(1, 2, QStringLiteral("STOK KARTLARI RAPORU"));
    book.setCell(2, 4, QStringLiteral("Tarih :") + formatShortDate(today));
    const QStringList headings {
        QStringLiteral("Kod"),        QStringLiteral("Stok İsmi"),       QStringLiteral("Grup1"),
        QStringLiteral("Grup2"),      QStringLiteral("Grup3"),           QStringLiteral("Kdv %"),
        QStringLiteral("Barkod"),     QStringLiteral("Son Alış Fiyatı"), QStringLiteral("Satış Fiyatı-1"),
        QStringLiteral("Mevcut Stok")};
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(4, c + 1, headings[c]);
    // Columns of amounts go in as numbers.
    const QList<int> amounts {5, 7, 8, 9};
    for (int k = 0; k < codes.size(); ++k) {
        const int sheetRow = k + 5;
        book.setCell(sheetRow, 1, codes[k]);
        const auto it = cardOf.constFind(codes[k]);
        if (it == cardOf.constEnd())
            continue;
        for (int f = 1; f < it->size(); ++f) {
            const QVariant v = it->value(f);
            if (v.isNull())
                continue;
            book.setCell(sheetRow, f + 1,
                         amounts.contains(f) ? QVariant::fromValue(ToMoney(v)) : QVariant(v.toString()));
        }
    }
    return true;
}

} // namespace zepo::lookups
