#include "analysis/firms/fuel_stock_reports.h"

#include "analysis/figure_reads.h"
#include "analysis/firms/fuel_family.h"
#include "core/db/params.h"
#include "core/routines.h"

#include <QLocale>
#include <map>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString FuelGroup = u"AKARYAKIT"_s;

QVariantMap listRow(const QString &kod, const QString &firma, const QString &ad, const QString &cep,
                    const QString &bak)
{
    return {{u"kod"_s, kod}, {u"firma"_s, firma}, {u"ad"_s, ad}, {u"cep"_s, cep}, {u"bak"_s, bak}};
}

// The outgoing litres from 11 days before the end date on, with no upper bound, over 10 days.
QString dailySale(const Dialect &d)
{
    return u"(SELECT "_s + d.sumMoney(u"e.adet"_s)
        + u" FROM evrakstok e WHERE e.stokkodu = c.stokkodu AND e.girencikan = ? AND e.tarih >= ?)"_s;
}

QString averageText(const QVariant &litres)
{
    return QString::number(ToMoney(litres).toDouble() / 10);
}

// The litres sold per card and month of the start's year, from its month to the end's month
// number: "01-Mart" rows where above 0.
ReportRows byMonth(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const Dialect &d = db.dialect();
    const int year = c.start.year(), first = c.start.month(), last = c.end.month();
    std::map<std::pair<QString, int>, Money> litres;
    for (const Row &g :
         r.rows(u"SELECT stokkodu, %1, %2 FROM evrakstok WHERE girencikan = ? AND tarih >= ? AND "
                "tarih < ? GROUP BY 1, 2"_s.arg(d.month(u"tarih"_s), d.sumMoney(u"adet"_s)),
                {StockOut, dayParam(QDate(year, 1, 1)), dayParam(QDate(year + 1, 1, 1))}))
        litres[{g.value(0).toString(), g.value(1).toInt()}] += ToMoney(g.value(2));
    const QString day = formatLongDate(c.end);
    const QLocale turkish(QLocale::Turkish);
    QList<QVariantMap> rows;
    for (const Row &card :
         r.rows(u"SELECT stokkodu, stokismi FROM stok WHERE grubu1 = ? ORDER BY id"_s, {FuelGroup}))
        for (int m = first; m <= last; ++m) {
            const Money sold = litres[{card.value(0).toString(), m}];
            if (sold > Money())
                rows << listRow(fuelListName(card.value(1).toString()),
                                u"%1-%2"_s.arg(m - first + 1, 2, 10, QLatin1Char('0'))
                                    .arg(turkish.monthName(m, QLocale::LongFormat)),
                                day, c.label, sold.format(c.amountDecimals));
        }
    return {{u"muslist"_s, rows}};
}

} // namespace

QString fuelListName(const QString &name)
{
    return name.left(9) == u"KURŞUNSUZ" ? u"KURŞUNSUZ"_s : name;
}

ReportRows fuelStockReport(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const Dialect &d = db.dialect();
    const QString upTo = u"(SELECT "_s + d.sumMoney(u"e.adet"_s)
        + u" FROM evrakstok e WHERE e.stokkodu = c.stokkodu AND e.girencikan = ? AND e.tarih < ?)"_s;
    const QVariant end = dayParam(c.end.addDays(1));
    const QString day = formatLongDate(c.end), caption = c.label + u"\r\nGünlük Satış\r\nKalan Gün"_s;
    QList<QVariantMap> rows;
    for (const Row &card :
         r.rows(u"SELECT c.stokismi, %1, %2, %3 FROM stok c WHERE c.grubu1 = ? ORDER BY c.id"_s.arg(
                    dailySale(d), upTo, upTo),
                {StockOut, dayParam(c.end.addDays(-11)), StockIn, end, StockOut, end, FuelGroup}))
        rows << listRow(fuelListName(card.value(0).toString()), averageText(card.value(1)), day, caption,
                        (ToMoney(card.value(2)) - ToMoney(card.value(3))).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

ReportRows fuelPriceReport(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const Dialect &d = db.dialect();
    const QString caption = c.label + u"\r\nSat.\r\nAlş.\r\nFark\r\nGün.Lit"_s;
    QList<QVariantMap> rows;
    // The last purchase of every date, the ones after the end date too.
    for (const Row &card : r.rows(u"SELECT c.stokismi, c.\"satis fiyati1\", %1, (SELECT e.fiyati FROM "
                                  u"evrakstok e WHERE e.stokkodu = "
                                  "c.stokkodu AND e.girencikan = ? ORDER BY e.tarih DESC, e.kayitno DESC, "
                                  "e.id DESC LIMIT 1) FROM stok c "
                                  "WHERE c.grubu1 = ? ORDER BY c.id"_s.arg(dailySale(d)),
                                  {StockOut, dayParam(c.end.addDays(-11)), StockIn, FuelGroup}))
        rows << listRow(fuelListName(card.value(0).toString()), ToMoney(card.value(3)).format(4),
                        averageText(card.value(2)), caption, ToMoney(card.value(1)).format(4));
    return {{u"muslist"_s, rows}};
}

ReportRows fuelSalesByDay(const Database &db, const FirmReportContext &c, QString &error)
{
    if (c.monthly)
        return byMonth(db, c, error);
    const Reader r {db, error};
    std::map<std::pair<QString, QDate>, Money> litres;
    for (const Row &g :
         r.rows(u"SELECT stokkodu, tarih, "_s + db.dialect().sumMoney(u"adet"_s)
                    + u" FROM evrakstok WHERE girencikan = ? AND tarih >= ? AND tarih < ? GROUP BY 1, 2"_s,
                {StockOut, dayParam(c.start), dayParam(c.end)}))
        litres[{g.value(0).toString(), dateOf(g.value(1))}] += ToMoney(g.value(2));
    const QString day = formatLongDate(c.end);
    QList<QVariantMap> rows;
    for (const Row &card :
         r.rows(u"SELECT stokkodu, stokismi FROM stok WHERE grubu1 = ? ORDER BY id"_s, {FuelGroup}))
        for (QDate t = c.start; t < c.end; t = t.addDays(1)) {
            const Money sold = litres[{card.value(0).toString(), t}];
            if (sold > Money())
                rows << listRow(fuelListName(card.value(1).toString()), t.toString(u"dd/MM/yyyy"_s), day,
                                c.label, sold.format(c.amountDecimals));
        }
    return {{u"muslist"_s, rows}};
}

ReportRows groupedFuelSales(const Database &db, const FirmReportContext &c, QString &error)
{
    if (c.monthly)
        return byMonth(db, c, error);
    // Every option groups by the unit price: the others name no sum the movements can give.
    const Reader r {db, error};
    const QString day = formatLongDate(c.end);
    QList<QVariantMap> rows;
    for (const Row &g :
         r.rows(u"SELECT tarih, fiyatf, "_s + db.dialect().sumMoney(u"tutari"_s)
                    + u" FROM evrakstok WHERE girencikan = ? AND tarih >= ? AND tarih < ? GROUP BY 1, 2 "
                      "ORDER BY 1, 2"_s,
                {StockOut, dayParam(c.start), dayParam(c.end.addDays(1))}))
        rows << listRow(g.value(1).toString(), dateOf(g.value(0)).toString(u"dd/MM/yyyy"_s), day, c.label,
                        ToMoney(g.value(2)).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

ReportRows averageFuelPrices(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const Dialect &d = db.dialect();
    const QString sums
        = u"(SELECT %1 FROM evrakstok e WHERE e.stokkodu = c.stokkodu AND e.girencikan = ? AND "
          "e.tarih >= ? AND e.tarih < ?)"_s;
    const QVariant s = dayParam(c.start), e1 = dayParam(c.end.addDays(1));
    const Rows cards
        = r.rows(u"SELECT c.stokismi, %1, %2, %3, %4, (SELECT e.fiyati FROM evrakstok e WHERE e.stokkodu = "
                 u"c.stokkodu AND "
                 "e.girencikan = ? AND e.fiyati > 0 AND e.tarih < ? ORDER BY e.tarih DESC, e.id DESC LIMIT "
                 "1) FROM stok c "
                 "WHERE c.grubu1 = ? ORDER BY c.id"_s.arg(
                     sums.arg(d.sumMoney(u"e.adet"_s)), sums.arg(d.sumMoney(u"e.tutari"_s)),
                     sums.arg(d.sumMoney(u"e.adet"_s)), sums.arg(d.sumMoney(u"e.tutari"_s))),
                 {StockIn, s, e1, StockIn, s, e1, StockOut, s, e1, StockOut, s, e1, StockIn, e1, FuelGroup});
    QVariantMap row {{u"cins1"_s, c.label},
                     {u"cins2"_s, u"0"_s},
                     {u"donem"_s, periodText(c.start, c.end)},
                     {u"tur"_s, u"0"_s},
                     {u"safi2"_s, QVariant::fromValue(Money())},
                     {u"ttr2"_s, QVariant::fromValue(Money())}};
    // The purchase and sale columns of each family, and whether a family without a purchase in the
    // period shows its last purchase price; a family without a card leaves its columns empty or 0.
    const struct
    {
        FuelFamily family;
        const char *purchase, *sale;
        bool lastPrice, emptyWithoutCard;
    } families[] {{FuelFamily::Kursunsuz, "min1", "max1", true, true},
                  {FuelFamily::Motorin, "prc1", "safi1", false, true},
                  {FuelFamily::Euro, "ttr1", "min2", true, false},
                  {FuelFamily::Lpg, "max2", "prc2", false, false}};
    const auto average = [](const QVariant &quantity, const QVariant &amount) -> std::optional<Money> {
        const double q = ToMoney(quantity).toDouble();
        if (q <= 0)
            return std::nullopt;
        return Money::fromDouble(ToMoney(amount).toDouble() / q);
    };
    for (const auto &f : families) {
        const Row *card = nullptr;
        for (const Row &c2 : cards)
            if (isFuelFamily(f.family, FuelUse::AverageCard, {}, c2.value(0).toString())) {
                card = &c2;
                break;
            }
        if (!card) {
            if (!f.emptyWithoutCard) {
                row.insert(QString::fromLatin1(f.purchase), QVariant::fromValue(Money()));
                row.insert(QString::fromLatin1(f.sale), QVariant::fromValue(Money()));
            }
            continue;
        }
        const Money purchase = average(card->value(1), card->value(2))
                                   .value_or(f.lastPrice ? ToMoney(card->value(5)) : Money());
        row.insert(QString::fromLatin1(f.purchase), QVariant::fromValue(purchase));
        row.insert(QString::fromLatin1(f.sale),
                   QVariant::fromValue(average(card->value(3), card->value(4)).value_or(Money())));
    }
    return {{u"asatrpt"_s, {row}}};
}

} // namespace zepo::analysis
