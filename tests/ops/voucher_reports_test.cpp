// What the vouchers print, list and sum: a voucher's print rows, the list with its details read
// from the postings, and the period's sums per ticket office, each over voucher rows only.
#include "ops/vouchers/voucher_posting.h"
#include "ops/vouchers/voucher_reports.h"
#include "ops_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *amount)
{
    return *Money::parse(QString::fromLatin1(amount));
}

TEST(VoucherPrintRows, TheHeaderCrewAndLinesAsTheScreenShowsThem)
{
    BusTripVoucher v;
    v.number = 501;
    v.date = QDate(2025, 3, 10);
    v.departure = u"08:30"_s;
    v.plate = u"34 AB 12"_s;
    v.route = u"ANKARA-İZMİR"_s;
    v.description = QString(120, u'A');
    v.crew[0] = {u"P1"_s, u"ALİ"_s, m("500"), true};
    v.crew[1] = {QString(), QString(), m("300"), true}; // ticked without a name
    const VoucherFigures f = shownFigures(RecalcVoucherTotals(v, Money()), 2);

    VoucherPrint p = VoucherPrintRows(v, f, u"Yakıt %"_s, 2);
    EXPECT_EQ(p.header.value(u"kod"_s).toString(), u"10/03/2025 08:30 / 34 AB 12 / 501"_s);
    EXPECT_EQ(p.header.value(u"adres"_s).toString(), QString(100, u'A'))
        << "no third captain: the description";
    EXPECT_EQ(p.header.value(u"tel1"_s).toString(), u"ALİ - 500.00 (Nakit)"_s);
    EXPECT_EQ(p.header.value(u"tel2"_s).toString(), u" - 300.00 (Nakit)"_s);
    EXPECT_EQ(p.header.value(u"firma"_s).toString(), u" - 0.00"_s);
    EXPECT_TRUE(p.offices.isEmpty()) << "grids of their headers only";
    EXPECT_TRUE(p.lines.isEmpty());
    EXPECT_EQ(p.totals.value(u"kod"_s).toString(), u"Gelir : 0\r\nGider : 500\r\nKalan : -500"_s);

    v.description = u"GECE"_s;
    v.crew[2] = {QString(), u"X"_s, m("1"), true}; // one character: none, yet paid in cash
    p = VoucherPrintRows(v, f, u"Yakıt %"_s, 2);
    EXPECT_EQ(p.header.value(u"adres"_s).toString(), u"GECE (Nakit)"_s);
    v.crew[2].name = u"VELİ"_s;
    EXPECT_EQ(VoucherPrintRows(v, f, {}, 2).header.value(u"adres"_s).toString(), u"VELİ - 1.00 (Nakit)"_s);

    VoucherLine fuel;
    fuel.kind = VoucherLineKind::fuel;
    v.lines << fuel << VoucherLine {}; // an empty line prints too
    v.offices << TicketOfficeTakings {u"ANKARA"_s, {}};
    v.offices.first().values[TicketOfficeTakings::ReturnRemainder] = m("7");
    p = VoucherPrintRows(v, f, u"Yakıt %12.50"_s, 2);
    ASSERT_EQ(p.lines.size(), 2);
    for (const QVariantMap &l : p.lines)
        EXPECT_EQ(l.value(u"ack"_s).toString(), u"Yakıt %12.50"_s) << "every line the same fuel caption";
    ASSERT_EQ(p.offices.size(), 1);
    EXPECT_EQ(p.offices.first().value(u"ack"_s).toString(), u"ANKARA"_s);
    EXPECT_EQ(ToMoney(p.offices.first().value(u"fiyat"_s)), m("7"));
}

class VoucherReportsTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        voucherTables();
        staff(u"P1"_s, u"ALİ"_s);
    }
    // A voucher saved with one stop's takings.
    void voucher(qint64 number, const QDate &date, const QString &plate, const QString &route,
                 const char *outbound = "0", const char *back = "0", const QString &office = u"OTOGAR"_s)
    {
        BusTripVoucher v;
        v.number = number;
        v.date = date;
        v.plate = plate;
        v.route = route;
        v.fares = m("100");
        v.crew[0] = {QString(), u"ALİ"_s, m("40"), true};
        TicketOfficeTakings o {office, {}};
        o.values[TicketOfficeTakings::Cash] = m(outbound);
        o.values[TicketOfficeTakings::ReturnCash] = m(back);
        recalcStopRemainders(o);
        v.offices << o;
        ASSERT_TRUE(SaveBusTripVoucher(session(), v, VoucherMode::New,
                                       shownFigures(RecalcVoucherTotals(v, Money()), 2))
                        .saved);
    }
    // A posted vehicle-ledger row of a voucher.
    void posted(qint64 number, const QString &plate, const QString &kind, const char *amount,
                const char *litres = "0", const char *km = "0")
    {
        insertRow(firm(), u"arachareket"_s,
                  {{u"fis"_s, u"SFR-"_s + QString::number(number)},
                   {u"plaka"_s, plate},
                   {u"islem"_s, kind},
                   {u"tutar"_s, money(amount)},
                   {u"miktar"_s, money(litres)},
                   {u"s1"_s, money(km)},
                   {u"tarih"_s, dayParam(day())}});
    }
    DialogsScope dialogs;
};

TEST_F(VoucherReportsTest, TheListReadsVoucherHeadersAndTheirDetails)
{
    voucher(501, day(), u"34 AB 12"_s, u"R1"_s, "300", "200");
    voucher(502, day().addDays(1), u"34 AB 12"_s, u"R1"_s);
    voucher(503, day().addDays(2), u"34 AB 12"_s, u"R1"_s); // the day after the range
    insertRow(firm(), u"ozet"_s,
              {{u"evr"_s, money("501")},
               {u"kno"_s, money("0")},
               {u"mas"_s, money("999")},
               {u"tarih"_s, dayParam(day())}}); // a shift's summary
    operation(u"77"_s, "5"); // a day operation of the period
    // The first fuel posting of the plate: the whole reading; the next from the one before.
    posted(501, u"34 AB 12"_s, u"Yakıt"_s, "1000", "40", "1000");
    posted(502, u"34 AB 12"_s, u"Yakıt"_s, "500", "30", "1200");
    posted(502, u"34 AB 12"_s, u"Stok"_s, "25");
    posted(502, u"34 AB 12"_s, u"Bakım"_s, "60");
    firm().exec(u"UPDATE arac_operasyon SET kira_kod = 'SFR' WHERE fis = '502'"_s);

    QString error;
    QList<VoucherListRow> rows = VoucherList(firm(), day(), day().addDays(1), {}, true, &error);
    ASSERT_EQ(error, QString());
    ASSERT_EQ(rows.size(), 2) << "vouchers only, the last date in, the next day out";
    EXPECT_EQ(rows[0].number, u"501"_s);
    EXPECT_EQ(rows[0].sales, m("500")) << "both legs of the voucher's offices, no shift summary";
    EXPECT_EQ(rows[0].road, m("100"));
    EXPECT_EQ(rows[0].fuelPercent, m("4")) << "40 litres over the whole 1000 km";
    EXPECT_EQ(rows[0].catering, Money());
    EXPECT_FALSE(rows[0].posted);
    EXPECT_EQ(rows[1].sales, Money()) << "no takings: 0";
    EXPECT_EQ(rows[1].fuelPercent, m("15")) << "30 litres over 1200 - 1000";
    EXPECT_EQ(rows[1].catering, m("25"));
    EXPECT_EQ(rows[1].maintenance, m("60"));
    EXPECT_TRUE(rows[1].posted);
    EXPECT_EQ(rows[0].cashIn, m("600")) << "the stored text read as an amount";
    EXPECT_EQ(rows[0].cashOut, m("40"));

    rows = VoucherList(firm(), day(), day().addDays(1), u"34 AB 12"_s, false);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0].sales);
    EXPECT_FALSE(rows[0].fuelPercent);
    EXPECT_TRUE(VoucherList(firm(), day(), day(), u"06 X 1"_s, true).isEmpty());

    const VoucherListTotals totals = voucherListTotals(rows, 2);
    const QString line = voucherListCashLine(totals, 2);
    EXPECT_EQ(line, u"Toplam Giren Nkt: 700.00  Toplam Çıkan Nkt: 80.00"_s);
    const QList<QVariantMap> printed
        = voucherListPrintRows(rows, day().addDays(1), day().addDays(1), u"R"_s, line, 2);
    ASSERT_EQ(printed.size(), 1) << "only the rows in range";
    EXPECT_EQ(ToMoney(printed.first().value(u"qmik"_s)), m("2")) << "its place in the list";
    EXPECT_EQ(printed.first().value(u"ack"_s).toString(), line) << "the whole list's totals";
}

TEST_F(VoucherReportsTest, TheReportSumsVoucherRowsByPrefixesAndOffices)
{
    voucher(501, day(), u"34 AB 12"_s, u"ANKARA-İZMİR"_s, "100", "10", u"AFYON"_s);
    voucher(502, day(), u"34 CD 34"_s, u"ANKARA-BURSA"_s, "50", "5", u"AFYON"_s); // one stop on two routes
    voucher(503, day(), u"06 EF 56"_s, u"ANKARA-İZMİR"_s, "20", "0", u"ESKİŞEHİR"_s);
    voucher(504, day(), u"%"_s, u"R%"_s, "7", "0", u"YÜZDE"_s);
    insertRow(firm(), u"ozet"_s,
              {{u"pad"_s, u"VARDİYA"_s},
               {u"kno"_s, money("0")},
               {u"mas"_s, money("9")},
               {u"pkod"_s, u"34 AB 12"_s},
               {u"vardiye"_s, u"ANKARA-İZMİR"_s},
               {u"tarih"_s, dayParam(day())}});
    operation(u"77"_s, "5"); // a day operation of plate 34 AB 12

    const struct
    {
        const char *name;
        QString plate, route;
        qint64 vouchers;
        QStringList offices;
    } cases[] = {
        {"two digits of the plate", u"34"_s, {}, 2, {u"AFYON"_s}},
        {"empty filters", {}, {}, 4, {u"AFYON"_s, u"ESKİŞEHİR"_s, u"YÜZDE"_s}},
        {"a route prefix", {}, u"ANKARA-İ"_s, 2, {u"AFYON"_s, u"ESKİŞEHİR"_s}},
        {"\"%\" matches itself", u"%"_s, {}, 1, {u"YÜZDE"_s}},
        {"\"_\" matches itself", u"34_"_s, {}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VoucherReport r = VoucherReportOf(firm(), day(), day(), c.plate, c.route);
        ASSERT_EQ(r.error, QString());
        EXPECT_EQ(r.fares, Money::fromInt(100 * c.vouchers));
        QStringList offices;
        for (const TicketOfficeTakings &o : r.offices)
            offices << o.office;
        EXPECT_EQ(offices, c.offices);
    }
    const VoucherReport all = VoucherReportOf(firm(), day(), day(), u"34"_s, {});
    ASSERT_EQ(all.offices.size(), 1);
    EXPECT_EQ(all.offices.first().at(TicketOfficeTakings::Cash), m("150"));
    EXPECT_EQ(all.offices.first().at(TicketOfficeTakings::Remainder), m("150"));
    EXPECT_EQ(all.offices.first().at(TicketOfficeTakings::ReturnRemainder), m("15"));

    const VoucherReport reversed = VoucherReportOf(firm(), day().addDays(1), day(), {}, {});
    EXPECT_EQ(reversed.fares, Money());
    EXPECT_TRUE(reversed.offices.isEmpty());
}

} // namespace
