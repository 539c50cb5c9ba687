// The shift details screen's three prints: the grid by kind, the selected credit voucher and the
// vouchers of a date range, read back from the report table.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fuel/shift/shift_detail_prints.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift/shift_save.h"
#include "shift_details_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using K = ShiftDetailKind;
const QDate day(2025, 3, 5);

class ShiftPrintTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        installResources();
        session().rightReports = 1;
        session().firmName = u"DENEME PETROL"_s;
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            shown << doc.title();
            return true;
        };
        screen.header = {u"SABAH"_s, u"P1"_s, u"ALİ VELİ"_s, day};
    }
    // One grid line of `kind` from a stored row's values.
    void line(K kind, const StoredShiftRow &row)
    {
        screen.state.currentKind = kind;
        screen.rows << shiftRowCells(row, kind, 2);
    }
    static StoredShiftRow sale(const QString &voucher, const QString &plate = u"34 AB 12"_s)
    {
        StoredShiftRow r;
        r.kind = kindText(K::CreditSale);
        r.voucher = voucher;
        r.code = u"120"_s;
        r.name = u"ÖZ NAKLİYAT"_s;
        r.plate = plate;
        r.nozzle = u"T1"_s;
        r.stockCode = u"MOT"_s;
        r.stockName = u"MOTORİN"_s;
        r.quantity = ToMoney(u"12.5"_s);
        r.price = Money::fromInt(40);
        r.amount = Money::fromInt(500);
        return r;
    }
    // fis|mkod|mad|pmp|tbn|skod|sad|mik|fiy|tut|ack|islem|nislem|sira|vardiye|tarih|pkod|pad
    static QStringList printed()
    {
        QStringList out;
        for (const QVariantMap &r : reports::readReportTable(u"satis"_s)) {
            QStringList cells;
            for (const char *c : {"fis", "mkod", "mad", "pmp", "tbn", "skod", "sad", "mik", "fiy", "tut",
                                  "ack", "islem", "nislem", "sira", "vardiye", "tarih", "pkod", "pad"}) {
                const QString column = QString::fromLatin1(c);
                const QVariant v = r.value(column);
                cells << (QStringList {u"mik"_s, u"fiy"_s, u"tut"_s}.contains(column) ? ToMoney(v).format(2)
                                                                                      : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }

    ServicesScope services;
    QStringList shown;
    ShiftScreen screen;
};

TEST_F(ShiftPrintTest, TheGridPrintsByItsKind)
{
    struct Case
    {
        K kind;
        StoredShiftRow row;
        QString printed, report;
    };
    StoredShiftRow paidOut;
    paidOut.kind = kindText(K::CashPaidOut);
    paidOut.code = u"320"_s;
    paidOut.name = u"YAKIT A.Ş."_s;
    paidOut.paymentKind = u"NAKİT"_s;
    paidOut.amount = Money::fromInt(75);
    StoredShiftRow staff;
    staff.kind = kindText(K::Staff);
    staff.voucher = u"7"_s;
    staff.code = u"P2"_s;
    staff.name = u"AYŞE"_s;
    staff.note = u"AVANS"_s;
    staff.amount = Money::fromInt(30);
    StoredShiftRow collected = paidOut;
    collected.kind = kindText(K::Collection);
    collected.paymentKind = u"ÇEK"_s;
    collected.note = u"MART"_s;
    collected.stockName = u"X"_s;
    const QString header = u"|SABAH|05/03/2025|0|ALİ VELİ"_s;
    const QList<Case> cases = {
        {K::CreditSale, sale(u""_s, u""_s),
         u"0|120|ÖZ NAKLİYAT|-|T1|MOT|MOTORİN|12.50|40.00|500.00|-|VERESİYE SATIŞLAR|0|0"_s + header,
         u"VARDİYA SATIŞ FİŞLERİ"_s},
        {K::CashPaidOut, paidOut,
         u"0|320|YAKIT A.Ş.|0|0|0|0|0.00|0.00|75.00|-|NAKİT VERİLEN ÖDEME|NAKİT|0"_s + header,
         u"VARDİYA ÖDEMELERİ"_s},
        {K::Staff, staff, u"7|P2|AYŞE|PERSONEL|0|0|0|0.00|0.00|30.00|AVANS|PERSONEL|0|0"_s + header,
         u"VARDİYA GİDERLERİ"_s},
        {K::All, collected,
         u"0|320|YAKIT A.Ş.|0|0|0|0|0.00|0.00|75.00|ÇEK - X-MART|VERESİYEDEN GELEN ÖDEME|VERESİYEDEN GELEN "
         "ÖDEME|0"_s
             + header,
         u"VARDİYA DETAYLARI"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        screen.rows.clear();
        shown.clear();
        line(c.kind, c.row);
        ASSERT_TRUE(PrintShiftGrid(session(), screen));
        EXPECT_EQ(printed(), QStringList {c.printed});
        EXPECT_EQ(shown, QStringList {c.report});
    }
}

TEST_F(ShiftPrintTest, NothingPrintsInAModeOrWithoutTheRight)
{
    line(K::CreditSale, sale(u"12"_s));
    screen.state.newEntryMode = true;
    EXPECT_FALSE(PrintShiftGrid(session(), screen));
    screen.state.newEntryMode = false;
    screen.state.editMode = true;
    EXPECT_FALSE(PrintShiftGrid(session(), screen));
    screen.state.editMode = false;
    session().rightReports = 0;
    EXPECT_FALSE(PrintShiftGrid(session(), screen));
    EXPECT_FALSE(PrintSelectedVoucher(session(), screen));
    EXPECT_FALSE(PrintVoucherRange(session(), {day, day, false}));
    EXPECT_TRUE(shown.isEmpty());
    // The screen's print command goes the same way.
    session().rightReports = 1;
    ShiftSaveWork work(session());
    screen.state.newEntryMode = true;
    work.print(screen);
    EXPECT_TRUE(shown.isEmpty());
    screen.state.newEntryMode = false;
    work.print(screen);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(ShiftPrintTest, TheSelectedVoucherTakesEveryLineOfItsNumber)
{
    for (const char *v : {"12", "13", "12"})
        line(K::CreditSale, sale(QString::fromLatin1(v)));
    screen.currentRow = 2;
    ASSERT_TRUE(PrintSelectedVoucher(session(), screen));
    const QStringList rows = printed();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(u"12|"_s) && rows[1].startsWith(u"12|"_s));
    screen.state.currentKind = K::LubeOilSale;
    EXPECT_FALSE(PrintSelectedVoucher(session(), screen));
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(ShiftPrintTest, TheRangeTakesCreditSalesAndCashPaidOut)
{
    const auto add = [&](const QDate &d, K kind, const QString &voucher, const QString &slip) {
        addDetail(1, voucher.toInt(), kindText(kind),
                  {{u"tarih"_s, QDateTime(d, QTime(18, 30))},
                   {u"fis"_s, voucher},
                   {u"mkod"_s, u"120"_s},
                   {u"mad"_s, u"ÖZ NAKLİYAT LİMİTED ŞİRKETİ VE ORTAKLARI"_s},
                   {u"sube"_s, slip},
                   {u"odenecekyer"_s, u"YK-1"_s},
                   {u"vadetrh"_s, dayParam(QDate(2025, 4, 1))},
                   {u"tutar"_s, moneyParam(Money::fromInt(100))}});
    };
    add(day, K::CreditSale, u"21"_s, u"0"_s);
    add(day, K::CashPaidOut, u"20"_s, u"55"_s);
    add(day.addDays(-1), K::CreditSale, u"30"_s, u"77"_s);
    add(day.addDays(1), K::CreditSale, u"40"_s, u"88"_s);
    add(day, K::Collection, u"22"_s, u"99"_s);
    add(day, K::LubeOilSale, u"23"_s, u"99"_s);
    add(day.addDays(-2), K::CreditSale, u"50"_s, u"99"_s);

    ASSERT_TRUE(PrintVoucherRange(session(), {day.addDays(-1), day, false}));
    QStringList rows = printed();
    ASSERT_EQ(rows.size(), 3);
    const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(rows[0],
              u"30|120|ÖZ NAKLİYAT LİMİTED ŞİRKETİ VE|-|-|-|-|0.00|0.00|100.00|-|VERESİYE SATIŞLAR|"
              "01/04/2025|77|YK-1|"_s
                  + today + u"|04/03/2025|04/03/2025 - 05/03/2025"_s);
    EXPECT_TRUE(rows[1].startsWith(u"20|"_s) && rows[1].contains(u"|VERESİYE SATIŞLAR|"_s));
    EXPECT_TRUE(rows[2].startsWith(u"21|"_s));

    ASSERT_TRUE(PrintVoucherRange(session(), {day.addDays(-1), day.addDays(1), true}));
    rows = printed();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(u"30|"_s) && rows[1].startsWith(u"40|"_s));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"fisler.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(u"DENEME PETROL"_s, u"psstok"_s, {u"satis"_s}, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
