// A year's profit and loss month by month, its grid print and the annual summary by line, over a
// firm database and its separate shared database holding rows of two years.

#include "analysis/monthly_profit_loss.h"
#include "analysis_fixture.h"
#include "core/resources.h"
#include "core/routines.h"
#include "screen_driver.h"

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Y = 2025;

QDate day(int month, int d)
{
    return QDate(Y, month, d);
}

class MonthlyProfitLossTest : public ::testing::Test
{
protected:
    MonthlyProfitLossTest()
    {
        // January: 10 at 5 last year, 10 at 6 on the month's last day; 12 sold that day, 8 left:
        // 2 at 6 and 10 at 5.
        db.bought(u"A"_s, QDate(2024, 12, 15), "10", "50", "5");
        db.bought(u"A"_s, day(1, 31), "10", "60", "6");
        db.sold(u"A"_s, day(1, 31), "12", "100");
        // March: the newer layer is exactly the stock left, the older one is costed.
        db.bought(u"E"_s, QDate(2024, 3, 1), "5", "10", "2");
        db.bought(u"E"_s, day(3, 1), "5", "20", "4");
        db.sold(u"E"_s, day(3, 2), "5", "50");
        // April: 3 bought, 6 sold: their average for the whole sale.
        db.bought(u"F"_s, day(4, 1), "3", "30", "10");
        db.sold(u"F"_s, day(4, 2), "6", "90");
        // May: sold at a loss; June: given away.
        db.bought(u"G"_s, day(5, 1), "1", "100", "100");
        db.sold(u"G"_s, day(5, 2), "1", "40");
        db.bought(u"H"_s, day(6, 1), "2", "20", "10");
        db.sold(u"H"_s, day(6, 2), "2", "0");
        // December: bought and sold on its last day; a purchase of the next year's first day is
        // not a layer of it.
        db.bought(u"D"_s, day(12, 31), "1", "10", "10");
        db.bought(u"D"_s, QDate(Y + 1, 1, 1), "1", "1", "1");
        db.sold(u"D"_s, day(12, 31), "1", "25");
    }
    void vehicle(int number, const QDate &on, const QString &kind, const char *amount) const
    {
        db.write(db.firm(), u"arachareket"_s,
                 {{u"ano"_s, number}, {u"tarih"_s, on}, {u"islem"_s, kind}, {u"tutar"_s, money(amount)}});
    }
    void staff(const QString &code, const QDate &on, const QString &kind, const QString &voucher,
               const QString &document, const char *amount, const QString &group = u"-"_s) const
    {
        db.write(db.shared(), u"personelhareket"_s,
                 {{u"kod"_s, code},
                  {u"tarih"_s, on},
                  {u"islem"_s, kind},
                  {u"fis"_s, voucher},
                  {u"belge"_s, document},
                  {u"alacak"_s, money(amount)},
                  {u"tutar"_s, money(amount)},
                  {u"grup"_s, group}});
    }
    void bank(const QString &code, const QDate &on, const QString &kind, const char *charge,
              const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"bankahareket"_s,
                 {{u"bankakodu"_s, code},
                  {u"tarih"_s, on},
                  {u"islem"_s, kind},
                  {u"bakiye"_s, money(charge)},
                  {u"b1"_s, branch}});
    }
    void loan(int id, const QString &bankCode, const QDate &due, const char *interest) const
    {
        db.write(db.shared(), u"kredi_cari"_s, {{u"id"_s, id}, {u"bankakodu"_s, bankCode}});
        db.write(db.shared(), u"kredi_taksitler"_s,
                 {{u"kredi_id"_s, id},
                  {u"vade_tarihi"_s, due},
                  {u"faiz"_s, money(interest)},
                  {u"tutar"_s, money("1000")}});
    }
    void discount(const QString &account, const QDate &on, const char *amount,
                  const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"evraklar"_s,
                 {{u"musterikodu"_s, account},
                  {u"fad"_s, u"Firma "_s + account},
                  {u"tarih"_s, on},
                  {u"nevi1"_s, u"İSK"_s},
                  {u"alacak"_s, money(amount)},
                  {u"b2"_s, branch}});
    }
    MonthlyResult grid(const QString &branch = u"-"_s, int year = Y) const
    {
        const MonthlyResult r = MonthlyProfitLoss(db.work(branch), year);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r;
    }

    AnalysisDatabases db;
};

TEST_F(MonthlyProfitLossTest, TheStockProfitOfEachMonthIsCostedFromTheLayersBeforeTheStockLeft)
{
    const MonthlyResult r = grid();
    QList<Money> profits;
    for (int m = 0; m < 12; ++m)
        profits << r.rows[m].stockProfit;
    const Money january = (m("100") - (m("62") / m("12")) * m("12")).rounded(2);
    EXPECT_EQ(profits,
              (QList<Money> {january, Money(), m("40"), m("30"), m("-60"), Money(), Money(), Money(), Money(),
                             Money(), Money(), m("15")}));
    EXPECT_EQ(r.rows[12].stockProfit, january + m("25"));
}

TEST_F(MonthlyProfitLossTest, IncomeExpensesStaffBanksAndDiscountsByMonthTheBranchOnlyWhereItApplies)
{
    db.entry(u"G1"_s, u"GELİR"_s, day(2, 28), "100");
    db.entry(u"M1"_s, u"YAKIT"_s, day(2, 1), "40");
    db.entry(u"0"_s, u"TAHSİLAT"_s, day(2, 1), "1000");
    db.entry(u"0"_s, u"GELİR"_s, day(2, 1), "1000");
    vehicle(1, day(2, 3), u"GELİR"_s, "50");
    vehicle(1, day(2, 3), u"NAKLİYE"_s, "5");
    vehicle(2, day(7, 3), u"YAKIT"_s, "30");
    staff(u"P1"_s, day(8, 1), u"PUANTAJ"_s, u"-"_s, u"-"_s, "70", u"ŞUBE"_s);
    staff(u"P2"_s, day(8, 1), u"-"_s, u"MAAŞ"_s, u"-"_s, "20", u"MERKEZ"_s);
    staff(u"P3"_s, day(8, 1), u"-"_s, u"AVANS"_s, u"-"_s, "99", u"ŞUBE"_s);
    bank(u"B1"_s, day(9, 1), u"Komisyon"_s, "5", u"ŞUBE"_s);
    bank(u"B1"_s, day(9, 1), u"Komisyon"_s, "6", u"MERKEZ"_s);
    loan(1, u"B1"_s, day(9, 30), "7");
    discount(u"C1"_s, day(10, 1), "9", u"ŞUBE"_s);
    discount(u"C2"_s, day(10, 1), "4", u"MERKEZ"_s);

    const struct
    {
        QString branch;
        const char *staff, *bank, *discounts;
    } cases[] {{u"ŞUBE"_s, "70", "12", "9"}, {u"MERKEZ"_s, "90", "18", "13"}, {u"-"_s, "90", "18", "13"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.branch.toStdString());
        const MonthlyResult r = grid(c.branch);
        EXPECT_EQ(r.rows[1].income, m("155"));
        EXPECT_EQ(r.rows[1].expenses, m("40"));
        EXPECT_EQ(r.rows[1].net, m("115"));
        EXPECT_EQ(r.rows[6].expenses, m("30"));
        EXPECT_EQ(r.rows[6].net, m("-30"));
        EXPECT_EQ(r.rows[7].staff, m(c.staff));
        EXPECT_EQ(r.rows[8].bankAndInterest, m(c.bank));
        EXPECT_EQ(r.rows[9].discounts, m(c.discounts));
        EXPECT_EQ(r.rows[12].income, m("155"));
        EXPECT_EQ(r.rows[12].stockProfit, r.rows[0].stockProfit + m("25"));
    }
}

TEST_F(MonthlyProfitLossTest, AYearWithoutMovementsIsZeroAndABadYearIsRefused)
{
    const MonthlyResult r = grid(u"-"_s, 2031);
    for (const MonthFigures &f : r.rows)
        for (Money v : {f.stockProfit, f.income, f.expenses, f.staff, f.bankAndInterest, f.discounts, f.net})
            EXPECT_EQ(v, Money());
    EXPECT_EQ(MonthlyProfitLoss(db.work(), 0).error, u"Yıl Hatalı!"_s);
    EXPECT_FALSE(AnnualSummaryReport(db.work(), 0).error.isEmpty());
}

TEST_F(MonthlyProfitLossTest, TheGridPrintsThirteenRowsUnderTheYear)
{
    ServicesScope services;
    services->now = [] { return QDateTime(day(7, 1), QTime(10, 0)); };
    const QList<QVariantMap> empty = monthlyGridRows({}, Y);
    ASSERT_EQ(empty.size(), 13);
    EXPECT_EQ(empty[0].value(u"ack"_s), u"Ocak 2025"_s);
    EXPECT_EQ(empty[12].value(u"ack"_s), u"Toplamlar 2025"_s);
    EXPECT_EQ(ToMoney(empty[12].value(u"personelc"_s)), m("13"));
    EXPECT_EQ(ToMoney(empty[4].value(u"ortakg"_s)), Money());
    EXPECT_EQ(empty[0].value(u"tarih"_s), formatLongDate(day(7, 1)));

    const QList<QVariantMap> shown = monthlyGridRows(
        {{u"1,000.50"_s, u"2.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"1,002.50"_s}}, Y);
    EXPECT_EQ(ToMoney(shown[0].value(u"odemeg"_s)), m("1000.5"));
    EXPECT_EQ(ToMoney(shown[0].value(u"ortakg"_s)), m("1002.5"));
}

TEST_F(MonthlyProfitLossTest, TheAnnualSummaryListsEachLineWithItsMonths)
{
    db.card(u"A"_s, u"ÇAY"_s);
    db.bought(u"UZUNKODLU-ÜRÜN-1"_s, QDate(2023, 1, 1), "1", "1", "1");
    db.write(db.firm(), u"masraflar"_s,
             {{u"masrafkodu"_s, u"G1"_s}, {u"masrafismi"_s, u"KİRA GELİRİ"_s}, {u"grubu"_s, u"GELİR"_s}});
    db.entry(u"G1"_s, u"GELİR"_s, day(2, 28), "100");
    db.entry(u"M9"_s, u"YAKIT"_s, day(3, 1), "40");
    db.entry(u"0"_s, u"TAHSİLAT"_s, day(2, 1), "1000");
    db.write(db.firm(), u"arac"_s, {{u"no"_s, 2}, {u"plaka"_s, u"34 ABC 12"_s}});
    vehicle(2, day(7, 3), u"YAKIT"_s, "30");
    vehicle(2, day(8, 3), u"GELİR"_s, "80");
    db.write(db.shared(), u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"AYŞE"_s}});
    staff(u"P1"_s, day(8, 1), u"-"_s, u"MAAŞ"_s, u"G-1"_s, "70");
    staff(u"P2"_s, day(8, 1), u"-"_s, u"MAAŞ"_s, u"Ç-1"_s, "20");
    db.write(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"ZİRAAT"_s}});
    bank(u"B1"_s, day(9, 1), u"Komisyon"_s, "5");
    bank(u"B3"_s, day(9, 1), u"HAVALE"_s, "1");
    loan(1, u"B1"_s, day(9, 30), "7");
    loan(2, u"B2"_s, day(10, 30), "11");
    discount(u"C1"_s, day(10, 1), "9");
    db.write(db.shared(), u"evraklar"_s,
             {{u"musterikodu"_s, u"C1"_s}, {u"fad"_s, u"Sonraki Ad"_s}, {u"tarih"_s, day(11, 1)}});

    const PrintTables t = AnnualSummaryReport(db.work(u"ŞUBE"_s), Y);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    const QList<QVariantMap> rows = t.tables.value(0).second;
    QStringList lines;
    for (const QVariantMap &r : rows)
        lines << r.value(u"tarih"_s).toString() + u'|' + r.value(u"durum"_s).toString() + u'|'
                + r.value(u"islem"_s).toString() + u'|' + r.value(u"ack"_s).toString() + u'|'
                + r.value(u"fis"_s).toString();
    EXPECT_EQ(lines,
              (QStringList {
                  u"GELIRLER|1-STOK GELİRLERİ|A|ÇAY| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|D|D| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|E|E| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|F|F| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|G|G| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|H|H| STOKLAR"_s,
                  u"GELIRLER|1-STOK GELİRLERİ|UZUNKODLU-|UZUNKODLU-ÜRÜN-1| STOKLAR"_s,
                  u"GELIRLER|2-GELİR KARTLARI|G1|KİRA GELİRİ|KİRA GELİRİ"_s,
                  u"GIDERLER|1-GİDER KARTLARI|M9|M9|M9"_s,
                  u"GELIRLER|3-ARAÇ KAR-ZARAR DURUMU|2|34 ABC 12|34 ABC 12"_s,
                  u"GIDERLER|2-PERSONEL MAAŞLARI|P1|AYŞE|AYŞE"_s,
                  u"GIDERLER|3-BANKA GİDERLERİ|B1|ZİRAAT|ZİRAAT"_s,
                  u"GIDERLER|3-BANKA GİDERLERİ|B2|B2|B2"_s,
                  u"GIDERLER|4-CARİ İSKONTOLAR|C1|Firma C1|Firma C1"_s,
              }));
    const auto month = [&](int line, const char *column) {
        return ToMoney(rows[line].value(QString::fromLatin1(column)));
    };
    EXPECT_EQ(month(0, "odemeg"), (m("100") - (m("62") / m("12")) * m("12")));
    EXPECT_EQ(month(6, "odemeg"), Money()) << "bought in an earlier year only: zeros";
    EXPECT_EQ(month(4, "masrafg"), m("-60"));
    EXPECT_EQ(month(7, "odemec"), m("100"));
    EXPECT_EQ(month(9, "ortakg"), m("-30"));
    EXPECT_EQ(month(9, "ortakc"), m("80"));
    EXPECT_EQ(month(10, "ortakc"), m("70"));
    EXPECT_EQ(month(11, "hepsig"), m("12"));
    EXPECT_EQ(month(12, "hepsic"), m("11"));
    EXPECT_EQ(month(13, "hepsic"), m("9"));
    EXPECT_EQ(month(13, "personelc"), Money());
}

TEST_F(MonthlyProfitLossTest, ThePrintsReadBackThroughTheirTemplates)
{
    ServicesScope services;
    services->now = [] { return QDateTime(day(7, 1), QTime(10, 0)); };
    installResources();
    db.card(u"A"_s, u"ÇAY"_s);
    expectPrinted(u"yilanlz"_s, {{{u"gislem"_s, monthlyGridRows({{u"1,000.50"_s}}, Y)}}, {}},
                  {u"Ocak 2025"_s, u"Toplamlar 2025"_s, u"1,000.50"_s});
    expectPrinted(u"yillikozet"_s, AnnualSummaryReport(db.work(), Y), {u"ÇAY"_s, u"1-STOK GELİRLERİ"_s});
}

} // namespace
