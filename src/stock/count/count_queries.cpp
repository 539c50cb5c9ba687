#include "stock/count/count_queries.h"

#include "core/db/params.h"
#include "postings/depot_journal.h"

namespace zepo::stock {

namespace {

// The rows of a place's movements up to the end of a day, as one signed quantity per item.
struct PlaceMovements
{
    QString table, item, signedQuantity, placeCondition;
    QVariantList params;
};

PlaceMovements movementsOf(const Database &firm, const CountPlace &place, const QDate &day)
{
    const Dialect &dl = firm.dialect();
    if (place.central())
        return {
            QStringLiteral("evrakstok"),
            QStringLiteral("stokkodu"),
            dl.sumMoney(QStringLiteral("CASE WHEN girencikan = ? THEN adet WHEN girencikan = ? THEN -adet "
                                       "ELSE 0 END")),
            QStringLiteral("tarih < ?"),
            {directionText(Direction::In), directionText(Direction::Out), dayParam(day.addDays(1))}};
    const QString letter = dl.left(QStringLiteral("belge"), QStringLiteral("1"));
    return {
        QStringLiteral("depohareket"),
        QStringLiteral("sube"),
        dl.sumMoney(
            QStringLiteral("CASE WHEN %1 = ? THEN bakiye WHEN %1 = ? THEN -bakiye ELSE 0 END").arg(letter)),
        QStringLiteral("bankakodu = ? AND tarih < ?"),
        {DepotLineCode::letter(DepotDirection::In), DepotLineCode::letter(DepotDirection::Out), place.code,
         dayParam(day.addDays(1))}};
}

// The quantity the barcode sales of a day without its day end took, for one item.
QString unclosedRetail(const Database &firm, const QString &stockCode, const QDate &day, Money *sold)
{
    const DayRange range = dayRange(day);
    const Scalar closed = firm.scalar(QStringLiteral("SELECT 1 FROM barozet WHERE ")
                                          + DayRange::condition(QStringLiteral("tarih")),
                                      range.params());
    if (!closed.ok())
        return closed.error;
    if (closed.found)
        return {};
    const Scalar s = firm.scalar(QStringLiteral("SELECT %1 FROM barkod WHERE kod = ? AND ")
                                         .arg(firm.dialect().sumMoney(QStringLiteral("mik")))
                                     + DayRange::condition(QStringLiteral("tarih")),
                                 QVariantList {stockCode} + range.params());
    if (!s.ok())
        return s.error;
    *sold += ToMoney(s.value);
    return {};
}

} // namespace

CountItem FindCountItem(const Database &firm, const QString &text)
{
    CountItem item;
    if (text.isEmpty())
        return item;
    const char *const columns[] = {"barkod1", "barkod2", "stokkodu", "kutu_barkod", "koli_barkod"};
    QString code;
    for (const char *column : columns) {
        const Scalar s = firm.scalar(
            QStringLiteral("SELECT stokkodu FROM stok WHERE %1 = ? LIMIT 1").arg(QLatin1String(column)),
            {text});
        if (!s.ok()) {
            item.error = s.error;
            return item;
        }
        if (s.found) {
            code = s.toString();
            break;
        }
    }
    if (code.isNull()) {
        const Scalar alt
            = firm.scalar(QStringLiteral("SELECT stokkodu FROM stok_altkod WHERE kod = ? LIMIT 1"), {text});
        if (!alt.ok()) {
            item.error = alt.error;
            return item;
        }
        if (!alt.found)
            return item;
        code = alt.toString();
    }
    const Rows card = firm.rows(
        QStringLiteral("SELECT stokkodu, stokismi, barkod1 FROM stok WHERE stokkodu = ? LIMIT 1"), {code});
    if (!card.ok()) {
        item.error = card.error;
        return item;
    }
    if (card.isEmpty())
        return item;
    item.found = true;
    item.stockCode = card.first().value(0).toString();
    item.name = card.first().value(1).toString();
    item.barcode = card.first().value(2).toString();
    return item;
}

std::optional<Money> bookQuantityAtDate(const Database &firm, const CountPlace &place,
                                        const QString &stockCode, const QDate &day,
                                        const std::optional<QDate> &unclosedRetailFrom, QString *error)
{
    auto failed = [&](const QString &e) -> std::optional<Money> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    const PlaceMovements m = movementsOf(firm, place, day);
    const Scalar s
        = firm.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4")
                          .arg(m.signedQuantity, m.table, m.item, m.placeCondition),
                      QVariantList {m.params.value(0), m.params.value(1), stockCode} + m.params.mid(2));
    if (!s.ok())
        return failed(s.error);
    Money book = ToMoney(s.value);
    if (place.central() && unclosedRetailFrom) {
        Money sold;
        for (const QDate &d : {*unclosedRetailFrom, unclosedRetailFrom->addDays(-1)})
            if (QString e = unclosedRetail(firm, stockCode, d, &sold); !e.isEmpty())
                return failed(e);
        book -= sold;
    }
    return book;
}

std::optional<Money> CountValuationPrice(const Database &firm, const QString &stockCode, const QDate &day,
                                         QString *error)
{
    const Rows rows = firm.rows(
        QStringLiteral(
            "SELECT fiyati FROM evrakstok WHERE stokkodu = ? AND girencikan = ? AND fiyati > 0 AND "
            "tarih < ? ORDER BY tarih DESC, id DESC LIMIT 1"),
        {stockCode, directionText(Direction::In), dayParam(day.addDays(1))});
    if (rows.ok() && !rows.isEmpty())
        return ToMoney(rows.first().value(0));
    const Scalar sale = rows.ok()
        ? firm.scalar(QStringLiteral("SELECT \"satis fiyati1\" FROM stok WHERE stokkodu = ? LIMIT 1"),
                      {stockCode})
        : Scalar {{}, rows.error, false};
    if (!sale.ok()) {
        if (error)
            *error = sale.error;
        return std::nullopt;
    }
    return ToMoney(sale.value);
}

QString countPrices(const Database &firm, const QDate &day, CountPrices &prices)
{
    if (QString e = latestPrices(firm, Direction::In, day.addDays(1), {}, prices.purchase); !e.isEmpty())
        return e;
    return forEachRow(firm, QStringLiteral("SELECT stokkodu, \"satis fiyati1\" FROM stok"), {},
                      [&](const QSqlQuery &q) {
                          if (!prices.sale.contains(q.value(0).toString()))
                              prices.sale.insert(q.value(0).toString(), ToMoney(q.value(1)));
                      });
}

QString bookQuantitiesAtDate(const Database &firm, const CountPlace &place, const QDate &day,
                             QHash<QString, Money> &quantities)
{
    const PlaceMovements m = movementsOf(firm, place, day);
    return forEachRow(
        firm,
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 GROUP BY %1")
            .arg(m.item, m.signedQuantity, m.table, m.placeCondition),
        m.params, [&](const QSqlQuery &q) { quantities.insert(q.value(0).toString(), ToMoney(q.value(1))); });
}

CountStockList loadStockListForCount(const Database &firm, const CountPlace &place, const QDate &day,
                                     const StockGroupFilter &groups, bool byCode)
{
    CountStockList out;
    const PlaceMovements m = movementsOf(firm, place, day);
    QVariantList params = m.params;
    QString where = QStringLiteral("s.%1 IS NOT NULL")
                        .arg(byCode ? QStringLiteral("stokkodu") : QStringLiteral("stokismi"));
    QVariantList groupParams;
    if (const QString g = groupCondition(groups, groupParams); !g.isEmpty()) {
        where += QStringLiteral(" AND ") + g;
        params += groupParams;
    }
    const QString sql
        = QStringLiteral("SELECT s.stokkodu, s.barkod1, s.stokismi, b.q FROM stok s LEFT JOIN "
                         "(SELECT %1 AS item, %2 AS q FROM %3 WHERE %4 GROUP BY %1) b ON b.item = "
                         "s.stokkodu WHERE %5")
              .arg(m.item, m.signedQuantity, m.table, m.placeCondition, where);
    QList<CountListCard> cards;
    const QString error = forEachRow(firm, sql, params, [&](const QSqlQuery &q) {
        cards.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), ToMoney(q.value(3))});
    });
    withRowsByName(out, cards, error);
    return out;
}

CountScreenStart countScreenStart(const Database &firm, const QDate &today)
{
    CountScreenStart out;
    QString e
        = forEachRow(firm, QStringLiteral("SELECT bankakodu, bankaadi FROM depotanit ORDER BY bankakodu"), {},
                     [&](const QSqlQuery &q) {
                         out.warehouses.append({q.value(0).toString(), q.value(1).toString()});
                     });
    for (int g = 0; g < 3 && e.isEmpty(); ++g)
        e = forEachRow(
            firm,
            QStringLiteral(
                "SELECT grubu%1 FROM stok WHERE grubu%1 IS NOT NULL GROUP BY grubu%1 ORDER BY grubu%1")
                .arg(g + 1),
            {}, [&](const QSqlQuery &q) { out.groups[g] << q.value(0).toString(); });
    if (e.isEmpty()) {
        const Scalar b9 = firm.scalar(QStringLiteral("SELECT b9 FROM parametre LIMIT 1"));
        e = b9.error;
        out.blind = ToMoney(b9.value) == Money::fromInt(1);
    }
    if (e.isEmpty()) {
        const Scalar y
            = firm.scalar(QStringLiteral("SELECT 1 FROM evrakstok WHERE fisno = ? AND ")
                              + DayRange::condition(QStringLiteral("tarih")) + QStringLiteral(" LIMIT 1"),
                          QVariantList {QStringLiteral("SAYIM")} + dayRange(today.addDays(-1)).params());
        e = y.error;
        out.countedYesterday = y.found;
    }
    out.error = e;
    return out;
}

} // namespace zepo::stock
