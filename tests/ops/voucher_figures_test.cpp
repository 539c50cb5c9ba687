// The figures of a bus-trip voucher: its totals, the stop remainders, what a route brings, the
// trip's start reading and its fuel use.
#include "logistics/routes.h"
#include "ops/vouchers/voucher_figures.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::ops;
using namespace Qt::StringLiterals;

namespace {

Money m(qint64 whole)
{
    return Money::fromInt(whole);
}

VoucherLine line(const QString &kind, qint64 amount, qint64 paid = 0)
{
    VoucherLine l;
    l.kind = kind;
    l.code = u"C1"_s;
    l.amount = m(amount);
    l.paid = m(paid);
    return l;
}

TicketOfficeTakings office(std::initializer_list<std::pair<int, qint64>> values)
{
    TicketOfficeTakings o;
    o.office = u"OTOGAR"_s;
    for (const auto &[col, v] : values)
        o.values[col] = m(v);
    recalcStopRemainders(o);
    return o;
}

TEST(VoucherFigures, TotalsTakeEachPartOfTheVoucherWhereItBelongs)
{
    namespace K = VoucherLineKind;
    using C = TicketOfficeTakings::Column;
    BusTripVoucher fares;
    fares.fares = m(100);
    BusTripVoucher header;
    header.outgoings = m(1);
    header.meals = m(2);
    header.restStops = m(4);
    header.tolls = m(8);
    BusTripVoucher takings;
    takings.offices << office({{C::Cash, 50},
                               {C::Card, 20},
                               {C::Online, 10},
                               {C::Cargo, 5},
                               {C::Commission, 8},
                               {C::ReturnCash, 30},
                               {C::ReturnCargo, 2},
                               {C::ReturnCommission, 3}});
    BusTripVoucher lines;
    for (const QString &kind : K::all())
        lines.lines << line(kind, 10, 4);
    lines.lines << line(u"Başka"_s, 10, 4);
    BusTripVoucher crew;
    crew.crew[0] = {u"P1"_s, u"ALİ"_s, m(100), true};
    crew.crew[1] = {u"P2"_s, u"VELİ"_s, m(60), false};
    crew.crew[3] = {QString(), QString(), m(500), true}; // no name: counts nowhere
    BusTripVoucher estimated;

    const struct
    {
        const char *name;
        BusTripVoucher voucher;
        qint64 estimate, cashIn, cashOut, income, expense;
    } cases[] = {
        {"fares only", fares, 0, 100, 0, 100, 0},
        {"header amounts go out", header, 0, 0, 15, 0, 15},
        // Remainders 50+20+10+5-8 = 77 and 30+2-3 = 29; income adds the commissions back.
        {"takings", takings, 0, 87, 11, 117, 11},
        // Collections 2 x 10 in; payments 2 x 10 out; fuel, maintenance, expense: paid 3 x 4 out,
        // 3 x 10 expense; stock and unknown kinds nowhere.
        {"lines by kind", lines, 0, 20, 32, 0, 30},
        {"crew with and without names, ticked or not", crew, 0, 0, 100, 0, 160},
        {"the estimate in the expense only", estimated, 70, 0, 0, 0, 70},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VoucherTotals t = RecalcVoucherTotals(c.voucher, m(c.estimate));
        EXPECT_EQ(t.cashIn, m(c.cashIn));
        EXPECT_EQ(t.cashOut, m(c.cashOut));
        EXPECT_EQ(t.income, m(c.income));
        EXPECT_EQ(t.expense, m(c.expense));
    }
    EXPECT_EQ(takings.offices.first().at(C::Remainder), m(77));
    EXPECT_EQ(takings.offices.first().at(C::ReturnRemainder), m(29));
}

TEST(VoucherFigures, ShownFiguresRoundIncomeExpenseAndRemainderToWholeUnits)
{
    VoucherTotals t;
    t.cashIn = *Money::parse(u"1500.256");
    t.cashOut = *Money::parse(u"250.5");
    t.income = *Money::parse(u"1234.56");
    t.expense = *Money::parse(u"100.4");
    const VoucherFigures f = shownFigures(t, 2);
    EXPECT_EQ(f.income, m(1235));
    EXPECT_EQ(f.expense, m(100));
    EXPECT_EQ(f.remainder, m(1134)); // 1134.16
    EXPECT_EQ(f.vehicleCash, *Money::parse(u"1249.76"));
    EXPECT_EQ(cashInCaption(f), u"Giren Nakit :1,500.26"_s);
    EXPECT_EQ(cashOutCaption(f), u"Çıkan Nakit :250.50"_s);
    EXPECT_EQ(vehicleCashCaption(f), u"Araç Nakiti :1,249.76"_s);
    EXPECT_EQ(incomeCaption(f), u"Gelir : 1,235"_s);
    EXPECT_EQ(remainderCaption(f), u"Kalan : 1,134"_s);
}

logistics::Route route()
{
    logistics::Route r;
    r.name = u"ANKARA-İZMİR"_s;
    r.breaks = u"5"_s;
    r.breakCost = m(150);
    r.captainFee = m(500);
    r.assistantFee = m(300);
    r.hostFee = m(200);
    r.toll = m(50);
    r.kilometres = m(400);
    r.meals = m(120);
    return r;
}

TEST(VoucherFigures, ARouteBringsItsFeesAmountsStopsAndFuelEstimate)
{
    BusTripVoucher v;
    v.offices << office({{1, 9}});
    const QString info
        = u"Sefer Bilgileri/   Km:400   Şöför:500   Muavin:300   Host:200   Hgs-Ogs:50   Mola:150"_s;

    RouteApplied a = ApplyRouteToVoucher(v, route(), {u"ANKARA"_s, u"ESKİŞEHİR"_s}, std::nullopt, m(7));
    EXPECT_EQ(a.infoLine, info) << "no fuel row: no fuel part";
    EXPECT_EQ(a.fuelCostEstimate, m(7)) << "the estimate as it was";
    EXPECT_EQ(a.restStopLabel, u"5 Adet"_s);
    for (int s : {0, 1, 2})
        EXPECT_EQ(v.crew[s].fee, m(500));
    EXPECT_EQ(v.crew[3].fee, m(300));
    EXPECT_EQ(v.crew[4].fee, m(200));
    EXPECT_EQ(a.cashCaptions[0], u"500"_s);
    EXPECT_FALSE(a.cashCaptions[1]) << "Kaptan 2 keeps its caption";
    EXPECT_FALSE(a.cashCaptions[2]) << "Kaptan 3 keeps its caption";
    EXPECT_EQ(a.cashCaptions[3], u"300"_s);
    EXPECT_EQ(a.cashCaptions[4], u"200"_s);
    EXPECT_EQ(v.meals, m(120));
    EXPECT_EQ(v.restStops, m(150));
    ASSERT_EQ(v.offices.size(), 2) << "the grid rebuilt, the takings typed before gone";
    EXPECT_EQ(v.offices.at(0), (TicketOfficeTakings {u"ANKARA"_s, {}}));
    EXPECT_EQ(v.offices.at(1).office, u"ESKİŞEHİR"_s);

    a = ApplyRouteToVoucher(v, route(), {}, LastFuelRow {m(1000), m(100)}, m(7));
    EXPECT_EQ(a.fuelCostEstimate, m(4000)) << "1000 / 100 litres x 400 km";
    EXPECT_EQ(a.infoLine, info + u"   Yakıt Gideri :4000"_s);
    EXPECT_TRUE(v.offices.isEmpty()) << "a route without stops leaves no takings rows";
}

TEST(VoucherFigures, TheStartReadingPassesOverTheVouchersOwnAndLaterRowsAndLooksAtSeven)
{
    const QDate trip(2025, 3, 10);
    using Kind = StartKm::Kind;
    const auto r = [](qint64 km, const QString &slip, const QDate &d) {
        return FuelReading {m(km), slip, d};
    };
    QList<FuelReading> eightLater {r(900, u"F1"_s, trip.addDays(-1))};
    for (int i = 1; i <= 7; ++i)
        eightLater << r(1000 + i, u"F"_s, trip.addDays(1));
    const struct
    {
        const char *name;
        QList<FuelReading> readings;
        Kind kind;
        qint64 km;
    } cases[] = {
        {"no reading", {}, Kind::None, 0},
        {"the highest", {r(900, u"F1"_s, trip.addDays(-2)), r(1000, u"F2"_s, trip)}, Kind::Found, 1000},
        {"its own posting and a later row passed over",
         {r(900, u"F1"_s, trip.addDays(-2)), r(1000, u"SFR-7"_s, trip), r(1100, u"F3"_s, trip.addDays(2))},
         Kind::Found,
         900},
        {"seven later rows: the label keeps its caption", eightLater, Kind::Kept, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StartKm start = FindTripStartKm(c.readings, 7, trip);
        EXPECT_EQ(start.kind, c.kind);
        EXPECT_EQ(start.km, m(c.km));
    }
}

TEST(VoucherFigures, FuelUseIsLitresPerHundredKilometresFromTheStart)
{
    VoucherLine fuel = line(VoucherLineKind::fuel, 100);
    fuel.km = m(1400);
    fuel.quantity = m(50);
    VoucherLine other = line(VoucherLineKind::expense, 5);
    other.km = m(1500);
    EXPECT_EQ(RecalcFuelPercent({fuel}, m(1300)), m(50));
    EXPECT_EQ(RecalcFuelPercent({fuel, other}, m(1300)), m(25)) << "the highest km of any line";
    EXPECT_EQ(RecalcFuelPercent({fuel}, m(1500)), m(-50)) << "a start above the lines";
    EXPECT_FALSE(RecalcFuelPercent({fuel}, m(1400)));
    EXPECT_FALSE(RecalcFuelPercent({other}, m(1300))) << "no fuel line";
    EXPECT_EQ(fuelPercentCaption(m(25)), u"Yakıt %25.00"_s);
    EXPECT_TRUE(fuelCheckDue(fuel, m(1300)));
    EXPECT_FALSE(fuelCheckDue(fuel, m(1400)));

    const FuelReading last {m(1300), u"F9"_s, QDate(2025, 3, 1)};
    EXPECT_EQ(fuelLineMessage(fuel, last, m(1350)),
              u"01/03/2025 - F9 KM:1300\nYakıt Yüzdesi % 50.00\nEn Yüksek KM : 1,350"_s);
    fuel.km = m(1300);
    EXPECT_EQ(fuelLineMessage(fuel, last, m(1350)), QString()) << "the same reading says nothing";
}

} // namespace
