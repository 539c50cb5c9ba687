#include "stock/reports/stock_status_lists.h"

#include "core/db/database.h"

#include <QSet>

namespace zepo::stock {

MissingStockList FillMissingStockList(const Database &firm)
{
    MissingStockList out;
    QList<MissingStockRow> rows;
    // The minimum is a text column: read as an amount, never compared as text.
    const QString error = forEachRow(
        firm,
        QStringLiteral(
            "SELECT stokkodu, stokismi, \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", depo "
            "FROM stok"),
        {}, [&](const QSqlQuery &q) {
            const Money left = ToMoney(q.value(4));
            const Money minimum = ToMoney(q.value(5));
            if (!(left < minimum || left <= Money()))
                return;
            rows << MissingStockRow {q.value(0).toString(), q.value(1).toString(), ToMoney(q.value(2)),
                                     ToMoney(q.value(3)), left};
        });
    return withRowsByName(out, rows, error);
}

namespace {

struct Retail
{
    Money quantity, amount;
};

// The retail lines of today and yesterday, by code, of the days that have no day end yet.
QString openRetailSales(const Database &firm, const QDate &today, QHash<QString, Retail> &sales)
{
    const QDate yesterday = today.addDays(-1);
    QSet<QDate> closed;
    QString error = forEachRow(
        firm, QStringLiteral("SELECT tarih FROM barozet WHERE tarih >= ? AND tarih < ?"),
        {yesterday, today.addDays(1)}, [&](const QSqlQuery &q) { closed.insert(dateOf(q.value(0))); });
    const Dialect &d = firm.dialect();
    const QString sql
        = QStringLiteral("SELECT kod, %1, %2 FROM barkod WHERE tarih >= ? AND tarih < ? GROUP BY kod")
              .arg(d.sumMoney(QStringLiteral("mik")), d.sumMoney(QStringLiteral("tut")));
    for (const QDate &day : {today, yesterday}) {
        if (!error.isEmpty() || closed.contains(day))
            continue;
        error = forEachRow(firm, sql, {day, day.addDays(1)}, [&](const QSqlQuery &q) {
            Retail &r = sales[q.value(0).toString()];
            r.quantity += ToMoney(q.value(1));
            r.amount += ToMoney(q.value(2));
        });
    }
    return error;
}

} // namespace

StockStatusReport FillStockStatusReport(const Database &firm, const StockStatusOptions &options)
{
    StockStatusReport out;
    QHash<QString, Retail> retail;
    QString error;
    if (options.takeOffRetail)
        error = openRetailSales(firm, options.today, retail);
    QList<StockStatusRow> rows;
    if (error.isEmpty()) {
        error = readCards(
            firm,
            QStringLiteral(
                "stokkodu, stokismi, \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", "
                "\"toplam giren tut\", \"toplam cikan tut\", \"kalan tut\", grubu1, grubu2, grubu3"),
            options.groups, [&](const QSqlQuery &q) {
                StockStatusRow r;
                r.code = q.value(0).toString();
                r.name = q.value(1).toString();
                const Retail sold = retail.value(r.code);
                r.inQuantity = ToMoney(q.value(2));
                r.outQuantity = ToMoney(q.value(3)) + sold.quantity;
                r.leftQuantity = ToMoney(q.value(4)) - sold.quantity;
                r.inValue = ToMoney(q.value(5));
                r.outValue = ToMoney(q.value(6)) + sold.amount;
                r.leftValue = ToMoney(q.value(7)) - sold.amount;
                r.group1 = q.value(8).toString();
                r.group2 = q.value(9).toString();
                r.group3 = q.value(10).toString();
                rows << std::move(r);
            });
    }
    return withRowsByName(out, rows, error);
}

} // namespace zepo::stock
