#include "stock/depot_reports.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/turkish_order.h"

#include <algorithm>
#include <numeric>

namespace zepo::stock {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

// The columns every warehouse print leaves at zero.
QVariantMap zeroColumns(const QStringList &texts, const QStringList &amounts)
{
    QVariantMap m;
    for (const QString &t : texts)
        m.insert(t, QStringLiteral("0"));
    for (const QString &a : amounts)
        m.insert(a, amount(Money()));
    return m;
}

QString directionSums(const Dialect &dl)
{
    const QString letter = dl.left(QStringLiteral("belge"), QStringLiteral("1"));
    return dl.sumMoney(QStringLiteral("CASE WHEN %1 = 'Ç' THEN bakiye ELSE 0 END").arg(letter))
        + QStringLiteral(", ")
        + dl.sumMoney(QStringLiteral("CASE WHEN %1 = 'G' THEN bakiye ELSE 0 END").arg(letter));
}

const QString nameOfItem
    = QStringLiteral("(SELECT s.stokismi FROM stok s WHERE s.stokkodu = d.sube LIMIT 1)");

} // namespace

DepotStockList ListDepotStock(const Database &firm, const QString &warehouseCode)
{
    DepotStockList out;
    const Rows rows
        = firm.rows(QStringLiteral("SELECT d.sube, %1, %2 FROM depohareket d WHERE d.bankakodu = ? "
                                   "GROUP BY d.sube")
                        .arg(directionSums(firm.dialect()), nameOfItem),
                    {warehouseCode});
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    QList<DepotStockRow> found;
    for (const Row &r : rows) {
        DepotStockRow d {r.value(0).toString(), r.value(3).toString(), ToMoney(r.value(1)),
                         ToMoney(r.value(2))};
        if (!d.left().isZero())
            found << d;
    }
    QStringList names;
    for (const DepotStockRow &d : std::as_const(found))
        names << d.stockName;
    const TurkishSortKeys keys(names);
    std::vector<qsizetype> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
    for (qsizetype i : order)
        out.rows << found[i];
    return out;
}

QList<QVariantMap> depotStockPrintRows(const DepotCard &warehouse, const QList<DepotStockRow> &rows)
{
    QList<QVariantMap> out;
    const QVariantMap zeros
        = zeroColumns({QStringLiteral("adres"), QStringLiteral("sehir"), QStringLiteral("tel1"),
                       QStringLiteral("tel2"), QStringLiteral("tel3"), QStringLiteral("tarih")},
                      {QStringLiteral("dalacak"), QStringLiteral("dborc"), QStringLiteral("dbakiye"),
                       QStringLiteral("sbakiye")});
    for (int i = 0; i < rows.size(); ++i) {
        QVariantMap m = zeros;
        m.insert(QStringLiteral("kod"), warehouse.code);
        m.insert(QStringLiteral("ad"), warehouse.name);
        m.insert(QStringLiteral("firma"), warehouse.keeper);
        m.insert(QStringLiteral("fis"), rows[i].stockCode);
        m.insert(QStringLiteral("ack"), rows[i].stockName);
        m.insert(QStringLiteral("miktar"), amount(rows[i].in));
        m.insert(QStringLiteral("borc"), amount(rows[i].out));
        m.insert(QStringLiteral("alacak"), amount(rows[i].left()));
        // One template prints both lists: its quantity column holds what is left here too.
        m.insert(QStringLiteral("qmik"), amount(rows[i].left()));
        m.insert(QStringLiteral("bakiye"), amount(Money::fromInt(i + 1)));
        out << m;
    }
    return out;
}

AllDepotStock allDepotStockPrintRows(const Database &firm)
{
    AllDepotStock out;
    const Dialect &dl = firm.dialect();
    const Rows rows
        = firm.rows(QStringLiteral("SELECT d.sube, %1, %2, %3, %4 FROM depohareket d GROUP BY d.sube "
                                   "ORDER BY d.sube")
                        .arg(directionSums(dl), dl.sumMoney(QStringLiteral("d.cekilen")),
                             dl.sumMoney(QStringLiteral("d.yatan")), nameOfItem));
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    const QString all = QStringLiteral("TÜMÜ");
    const QVariantMap zeros
        = zeroColumns({QStringLiteral("adres"), QStringLiteral("sehir"), QStringLiteral("tel1"),
                       QStringLiteral("tel2"), QStringLiteral("tel3"), QStringLiteral("tarih")},
                      {QStringLiteral("dalacak"), QStringLiteral("dborc"), QStringLiteral("dbakiye"),
                       QStringLiteral("sbakiye")});
    int n = 0;
    for (const Row &r : rows) {
        if (r.value(5).isNull())
            out.missing << r.value(0).toString();
        const Money amountOut = ToMoney(r.value(3));
        const Money amountIn = ToMoney(r.value(4));
        QVariantMap m = zeros;
        m.insert(QStringLiteral("kod"), all);
        m.insert(QStringLiteral("ad"), all);
        m.insert(QStringLiteral("firma"), all);
        m.insert(QStringLiteral("fis"), r.value(0).toString());
        m.insert(QStringLiteral("ack"), r.value(5).toString());
        m.insert(QStringLiteral("qmik"), amount(ToMoney(r.value(1)) - ToMoney(r.value(2))));
        // In and out in the columns where the one-warehouse list has them.
        m.insert(QStringLiteral("miktar"), amount(amountIn));
        m.insert(QStringLiteral("borc"), amount(amountOut));
        m.insert(QStringLiteral("alacak"), amount(amountIn - amountOut));
        m.insert(QStringLiteral("bakiye"), amount(Money::fromInt(++n)));
        out.rows << m;
    }
    return out;
}

DepotSlipPrint depotSlipPrintRows(const Database &firm, const DepotCard &warehouse,
                                  const DepotLedgerLine &line)
{
    DepotSlipPrint out;
    const DayRange day = dayRange(line.date);
    const Rows rows = firm.rows(
        QStringLiteral(
            "SELECT d.sube, d.tarih, d.belge, d.kom, d.evrakno, d.aciklama, d.bakiye, d.cekilen, "
            "d.yatan, %1 FROM depohareket d WHERE %2 AND d.evrakno = ? AND d.bankakodu = ? ORDER BY d.kno")
            .arg(nameOfItem, DayRange::condition(QStringLiteral("d.tarih"))),
        day.params() + QVariantList {line.documentNo, warehouse.code});
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const QString date = dateOf(r.value(1)).toString(QStringLiteral("dd/MM/yyyy"));
        const Money price = ToMoney(r.value(3));
        const QString name = r.value(9).isNull() ? QStringLiteral("-") : r.value(9).toString();
        const bool in = r.value(2).toString().startsWith(DepotLineCode::letter(DepotDirection::In));
        out.rows << QVariantMap {
            {QStringLiteral("ad"), warehouse.code},
            {QStringLiteral("firma"), warehouse.name},
            {QStringLiteral("adres"), name},
            {QStringLiteral("kod"), r.value(0).toString()},
            {QStringLiteral("sehir"), date},
            {QStringLiteral("tel1"), r.value(0).toString()},
            {QStringLiteral("tel2"), date},
            {QStringLiteral("tel3"), depotSlipKindText(in ? DepotSlipKind::Receipt : DepotSlipKind::Issue)},
            {QStringLiteral("dalacak"), amount(price)},
            {QStringLiteral("dborc"), amount(Money())},
            {QStringLiteral("dbakiye"), amount(Money())},
            {QStringLiteral("fis"), r.value(4).toString()},
            {QStringLiteral("tarih"), date},
            {QStringLiteral("ack"), r.value(5).toString()},
            {QStringLiteral("qmik"), amount(ToMoney(r.value(6)))},
            {QStringLiteral("miktar"), amount(price)},
            {QStringLiteral("borc"), amount(ToMoney(r.value(7)) + ToMoney(r.value(8)))},
            {QStringLiteral("alacak"), amount(ToMoney(r.value(8)))},
            {QStringLiteral("bakiye"), amount(Money())},
            {QStringLiteral("sbakiye"), amount(price)},
        };
    }
    return out;
}

QList<QVariantMap> depotLedgerPrintRows(const DepotCard &warehouse, const QList<DepotLedgerLine> &lines,
                                        const QDate &from, const QDate &to, Money onHand)
{
    QList<QVariantMap> out;
    const QString dash = QStringLiteral("-");
    Money running;
    for (const DepotLedgerLine &l : lines) {
        const bool in = l.direction == DepotDirection::In;
        running += in ? l.quantity : -l.quantity;
        if (l.date < from || l.date > to)
            continue;
        out << QVariantMap {
            {QStringLiteral("kod"), dash},
            {QStringLiteral("ad"), warehouse.code},
            {QStringLiteral("firma"), warehouse.name},
            {QStringLiteral("adres"), warehouse.keeper},
            {QStringLiteral("sehir"), dash},
            {QStringLiteral("tel1"), dash},
            {QStringLiteral("tel2"), dash},
            {QStringLiteral("tel3"), dash},
            {QStringLiteral("dalacak"), amount(Money())},
            {QStringLiteral("dborc"), amount(Money())},
            {QStringLiteral("dbakiye"), amount(Money())},
            {QStringLiteral("tarih"), l.date.toString(QStringLiteral("dd/MM/yyyy"))},
            {QStringLiteral("sbakiye"), amount(onHand)},
            {QStringLiteral("fis"), in ? QStringLiteral("Giriş") : QStringLiteral("Çıkış")},
            {QStringLiteral("ack"), l.stockCode + QLatin1Char(' ') + l.stockName},
            {QStringLiteral("qmik"), amount(in ? l.quantity : Money())},
            {QStringLiteral("miktar"), amount(in ? Money() : l.quantity)},
            {QStringLiteral("borc"), amount(l.price)},
            {QStringLiteral("alacak"), amount(l.amountIn + l.amountOut)},
            {QStringLiteral("bakiye"), amount(running)},
        };
    }
    return out;
}

bool printDepotReport(const QString &firmName, const QString &reportName, const QList<QVariantMap> &rows)
{
    QString error;
    if (!reports::fillReportTable(QStringLiteral("hrkrpt"), rows, &error)) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + error, Icon::Critical, QStringLiteral("UYARI"));
        return false;
    }
    return reports::PrintReport(firmName, reportName, {QStringLiteral("hrkrpt")});
}

} // namespace zepo::stock
