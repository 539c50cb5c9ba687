#include "analysis/firms/fuel_reports.h"

#include "analysis/figure_reads.h"
#include "analysis/firms/fuel_family.h"
#include "core/db/params.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

struct FamilyFigures
{
    Money soldLitres, soldAmount, stock;
};

// Every family's litres and amount sold in the period and its stock at the end date, from one
// grouped read of the movements by name.
std::array<FamilyFigures, 4> familyFigures(const Reader &r, const FirmReportContext &c)
{
    const Dialect &d = r.db.dialect();
    const QString period = u"tarih >= ?"_s;
    std::array<FamilyFigures, 4> out {};
    for (const Row &g :
         r.rows(u"SELECT sad, girencikan, %1, %2, %3 FROM evrakstok WHERE tarih < ? AND "
                "girencikan IN (?, ?) GROUP BY sad, girencikan"_s.arg(
                    caseSum(d, period, u"adet"_s), caseSum(d, period, u"tutari"_s), d.sumMoney(u"adet"_s)),
                {dayParam(c.start), dayParam(c.start), dayParam(c.end.addDays(1)), StockIn, StockOut})) {
        const QString name = g.value(0).toString();
        const bool in = g.value(1).toString() == StockIn;
        for (std::size_t f = 0; f < 4; ++f) {
            if (!isFuelFamily(FuelFamilies[f], FuelUse::Litres, {}, name))
                continue;
            FamilyFigures &x = out[f];
            if (in) {
                x.stock += ToMoney(g.value(4));
            } else {
                x.soldLitres += ToMoney(g.value(2));
                x.soldAmount += ToMoney(g.value(3));
                x.stock -= ToMoney(g.value(4));
            }
            break;
        }
    }
    return out;
}

// `asatrpt`: each family's last purchase price and its card's sale prices.
QVariantMap priceRow(const Reader &r, const FirmReportContext &c)
{
    const Dialect &d = r.db.dialect();
    std::array<std::optional<std::pair<Money, Money>>, 4> cards {}; // sale prices 1 and 3
    for (const Row &card :
         r.rows(u"SELECT stokismi, \"satis fiyati1\", \"satis fiyati3\" FROM stok ORDER BY id"_s, {}))
        for (std::size_t f = 0; f < 4; ++f)
            if (!cards[f] && isFuelFamily(FuelFamilies[f], FuelUse::PriceCard, {}, card.value(0).toString()))
                cards[f] = std::pair {ToMoney(card.value(1)), ToMoney(card.value(2))};
    std::array<Money, 4> last {};
    QVariantList params {StockIn, dayParam(c.end.addDays(1))};
    const QString fuel = anyFuelCondition(d, FuelUse::Purchase, u"stokkodu"_s, u"sad"_s, params);
    for (const Row &p :
         r.rows(u"SELECT stokkodu, sad, fiyati FROM evrakstok WHERE girencikan = ? AND fiyati > 0 AND "
                "tarih < ? AND "_s
                    + fuel + u" ORDER BY tarih, id"_s,
                params))
        for (std::size_t f = 0; f < 4; ++f)
            if (isFuelFamily(FuelFamilies[f], FuelUse::Purchase, p.value(0).toString(),
                             p.value(1).toString()))
                last[f] = ToMoney(p.value(2));
    const auto price = [&](std::size_t f) { return cards[f] ? last[f] : Money(); };
    const auto sale = [&](std::size_t f, bool third) {
        return cards[f] ? (third ? cards[f]->second : cards[f]->first) : Money();
    };
    return {{u"cins1"_s, c.label},
            {u"cins2"_s, u"0"_s},
            {u"min1"_s, amount(price(0))},
            {u"max1"_s, amount(sale(0, false))},
            {u"prc1"_s, amount(sale(0, true))},
            {u"safi1"_s, amount(price(1))},
            {u"ttr1"_s, amount(sale(1, false))},
            {u"min2"_s, amount(sale(1, true))},
            {u"max2"_s, amount(price(2))},
            {u"prc2"_s, amount(sale(2, false))},
            {u"safi2"_s, amount(sale(2, true))},
            {u"ttr2"_s, amount(price(3))},
            {u"donem"_s, sale(3, false).format(2)},
            // EURO shows its margin in place of the third price.
            {u"tur"_s, (sale(3, false) - price(3)).format(2)}};
}

} // namespace

ReportRows fuelAccountAnalysis(const Database &db, const FirmReportContext &c, QString &error, bool daily)
{
    const Reader r {db, error};
    const Dialect &d = db.dialect();
    const QVariantList period {dayParam(c.start), dayParam(c.end.addDays(1))};
    const QString within = u" AND tarih >= ? AND tarih < ?"_s;

    const std::array<FamilyFigures, 4> fuel = familyFigures(r, c);
    const QList<Money> shift = r.sums(
        u"SELECT %1, %2, %3, %4, %5, %6 FROM satdetay WHERE tarih >= ? AND tarih < ?"_s.arg(
            caseSum(d, u"islem = ? AND mkod <> ?"_s, u"tutar"_s), caseSum(d, u"islem = ?"_s, u"tutar"_s),
            caseSum(d, u"islem = ?"_s, u"tutar"_s), caseSum(d, u"islem = ? AND mkod = ?"_s, u"tutar"_s),
            caseSum(d, u"islem = ? AND cekno = ?"_s, u"tutar"_s),
            caseSum(d, u"islem = ? AND cekno = ?"_s, u"tutar"_s)),
        QVariantList {u"VERESİYEDEN GELEN ÖDEME"_s, u"V"_s, u"MADENİ YAĞ SATIŞLARI"_s, u"VERESİYE SATIŞLAR"_s,
                      u"VERESİYEDEN GELEN ÖDEME"_s, u"V"_s, u"GELİR-GİDER"_s, u"GİDER"_s, u"GELİR-GİDER"_s,
                      u"GELİR"_s}
            + period,
        6);
    const Money market = r.sums(u"SELECT "_s + d.sumMoney(u"alacak"_s) + u" FROM evraklar WHERE "_s
                                    + d.left(u"ad"_s, u"7"_s) + u" = ?"_s + within,
                                QVariantList {u"MARKET "_s} + period, 1)
                             .first();
    const Money handedIn = daily
        ? r.sums(u"SELECT "_s + d.sumMoney(u"tutar"_s) + u" FROM pkasa WHERE 1 = 1"_s + within, period, 1)
              .first()
        : Money();
    QVariantMap satis, prices;
    if (!daily) {
        const QVariant end = dayParam(c.end);
        const QList<Money> cash
            = r.sums(u"SELECT %1, %2, %3, %4 FROM kasa"_s.arg(
                         caseSum(d, u"tarih < ?"_s, u"giren"_s), caseSum(d, u"tarih < ?"_s, u"cikan"_s),
                         caseSum(d, u"tarih >= ? AND tarih < ?"_s, u"giren"_s),
                         caseSum(d, u"tarih >= ? AND tarih < ?"_s, u"cikan"_s)),
                     QVariantList {end, end} + period + period, 4);
        satis = {{u"mik"_s, amount(cash[0] - cash[1])},
                 {u"fiy"_s, amount(cash[2])},
                 {u"tut"_s, amount(cash[3])},
                 {u"ack"_s, c.label}};
        for (const char *zero : {"fis", "mkod", "mad", "pmp", "tbn", "skod", "sad", "pkod", "islem", "sira",
                                 "vardiye", "tarih", "pad", "nislem"})
            satis.insert(QString::fromLatin1(zero), u"0"_s);
        prices = priceRow(r, c);
    }
    if (!error.isEmpty())
        return {};

    Money total;
    for (const FamilyFigures &f : fuel)
        total += f.soldAmount;
    const Money collections = daily ? shift[0] - market : shift[0];
    QVariantMap row {{u"tarih"_s, periodText(c.start, c.end)},
                     {u"fis"_s, u"-"_s},
                     {u"ack"_s, c.label},
                     {u"miktar"_s, amount(fuel[0].soldLitres)},
                     {u"fiyat"_s, amount(fuel[1].soldLitres)},
                     {u"tutar"_s, amount(fuel[2].soldLitres)},
                     {u"bankac"_s, amount(fuel[3].soldLitres)},
                     {u"stokg"_s, amount(total)},
                     {u"islem"_s, u"-"_s},
                     {u"durum"_s, u"0"_s},
                     {u"stokc"_s, amount(collections)},
                     {u"personelc"_s, amount(daily ? Money() : shift[1])},
                     {u"personelg"_s, amount(shift[2])},
                     {u"odemeg"_s, amount(shift[3])},
                     {u"odemec"_s, amount(shift[4])},
                     {u"bankag"_s, amount(daily ? handedIn : shift[5])},
                     {u"ortakg"_s, amount(market)},
                     {u"masrafg"_s, amount(daily ? fuel[0].stock : Money())},
                     {u"masrafc"_s, amount(daily ? fuel[1].stock : Money())},
                     {u"ortakc"_s, amount(daily ? fuel[2].stock : Money())},
                     {u"hepsig"_s, amount(daily ? fuel[3].stock : Money())},
                     {u"hepsic"_s, amount(Money())}};
    ReportRows out {{u"gislem"_s, {row}}};
    if (!daily) {
        out.append({u"satis"_s, {satis}});
        out.append({u"asatrpt"_s, {prices}});
    }
    return out;
}

} // namespace zepo::analysis
