// The shift's detailed workbook: where the products, the account and the detail sections land.
#include "core/resources.h"
#include "core/workbook/excel.h"
#include "fuel/close/shift_workbook.h"
#include "shift_account_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);

class ShiftWorkbookTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        installResources();
        book = OpenExcelTemplate(u"vardiya_detay.xlsx"_s, OpenFailureText::Short);
        ASSERT_TRUE(book);
    }
    static ComputedShiftAccount account(int fuel, int items, const QString &difference)
    {
        ComputedShiftAccount a;
        a.name = u"SABAH"_s;
        a.date = day;
        for (int i = 0; i < fuel; ++i)
            a.fuel << FuelSaleLine {u"F%1"_s.arg(i),    u"YAKIT %1"_s.arg(i), Money::fromInt(100),
                                    Money::fromInt(10), Money::fromInt(4000), Money::fromInt(40)};
        for (int i = 0; i < items; ++i)
            a.items << ItemSaleLine {u"Y%1"_s.arg(i), u"YAĞ %1"_s.arg(i), Money::fromInt(2),
                                     Money::fromInt(50)};
        a.account[AccountFigure::tp3] = ToMoney(difference);
        return a;
    }
    QString at(int row, const QString &column) { return book->cellText(row, Workbook::columnNumber(column)); }

    std::unique_ptr<Workbook> book;
};

TEST_F(ShiftWorkbookTest, TheBlocksFollowTheNumberOfProducts)
{
    struct Case
    {
        int fuel, items;
        QString difference;
        int totalsRow, accountRow;
        QString differenceMark;
    };
    const QList<Case> cases = {{3, 1, u"10"_s, 10, 16, u"Fazla"_s},
                               {3, 0, u"-5"_s, 10, 12, u"Eksik"_s},
                               {0, 0, u"0"_s, 7, 9, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fuel * 10 + c.items);
        book = OpenExcelTemplate(u"vardiya_detay.xlsx"_s, OpenFailureText::Short);
        ASSERT_TRUE(fillShiftWorkbook(*book, firm(), account(c.fuel, c.items, c.difference), 2));
        EXPECT_EQ(book->cell(3, 3).toDate(), day);
        EXPECT_EQ(at(3, u"E"_s), u"SABAH"_s);
        EXPECT_EQ(at(6, u"B"_s), u"Ürün İsmi"_s) << "the template's header";
        EXPECT_EQ(at(c.totalsRow, u"B"_s), u"Toplamlar"_s);
        EXPECT_EQ(at(c.totalsRow, u"E"_s), Money::fromInt(100 * c.fuel).format(2));
        EXPECT_EQ(at(c.totalsRow, u"F"_s), QString());
        EXPECT_EQ(at(c.accountRow, u"B"_s), u"Akaryakıt Satış Toplamı"_s);
        EXPECT_EQ(at(c.accountRow + 16, u"B"_s), u"Fark"_s);
        EXPECT_EQ(at(c.accountRow + 16, u"D"_s), ToMoney(c.difference).format(2));
        EXPECT_EQ(at(c.accountRow + 16, u"E"_s), c.differenceMark);
        EXPECT_EQ(at(7, u"G"_s), c.fuel > 0 ? u"4,000.00"_s : u"0.00"_s);
        if (c.items > 0) {
            EXPECT_EQ(at(c.totalsRow + 2, u"B"_s), u"Madeni Yağ ve Diğer Ürünler"_s);
            EXPECT_EQ(at(c.totalsRow + 3, u"E"_s), u"Tutar"_s);
            EXPECT_EQ(at(c.totalsRow + 4, u"B"_s), u"YAĞ 0"_s);
            EXPECT_EQ(at(c.totalsRow + 4, u"D"_s), u"25.00"_s);
        } else {
            EXPECT_EQ(at(c.totalsRow + 2, u"B"_s), u"Akaryakıt Satış Toplamı"_s);
        }
    }
}

TEST_F(ShiftWorkbookTest, DetailRowsBySectionOnTheRight)
{
    const QString in = kindText(ShiftDetailKind::Collection), credit = kindText(ShiftDetailKind::CreditSale);
    addRow(7, day, in, {{u"mkod"_s, u"C1"_s}, {u"mad"_s, u"ALİ"_s}, {u"tutar"_s, u"30"_s}});
    addRow(7, day, in,
           {{u"mkod"_s, u"V"_s}, {u"mad"_s, u"POS"_s}, {u"aciklama"_s, u"POS 1"_s}, {u"tutar"_s, u"70"_s}});
    for (const char *amount : {"10", "20", "30"})
        addRow(7, day, credit, {{u"mad"_s, u"VELİ"_s}, {u"tutar"_s, QString::fromLatin1(amount)}});
    addRow(7, day, credit, {{u"mad"_s, u"AHMET"_s}, {u"tutar"_s, u"5"_s}});
    addRow(7, day.addDays(1), in, {{u"mkod"_s, u"C9"_s}, {u"mad"_s, u"ERTESİ GÜN"_s}, {u"tutar"_s, u"1"_s}});
    addDetail(7, 99, in, {{u"vardiye"_s, u"AKŞAM"_s}, {u"tarih"_s, dayParam(day)}, {u"mad"_s, u"AKŞAMCI"_s}});

    ASSERT_TRUE(fillShiftWorkbook(*book, firm(), account(1, 0, u"0"_s), 2));
    QStringList right;
    for (int row = 1; row <= 20; ++row)
        if (!at(row, u"I"_s).isEmpty())
            right << u"%1 %2 %3"_s.arg(row).arg(at(row, u"I"_s), at(row, u"J"_s));
    EXPECT_EQ(
        right,
        (QStringList {u"6 CARİ TAHSİLATLAR "_s, u"7 ALİ 30.00"_s, u"9 VADELİ SATIŞLAR "_s, u"10 AHMET 5.00"_s,
                      u"11 VELİ 60.00"_s, u"13 BANKA/POS "_s, u"14 POS 1 70.00"_s}));
}

} // namespace
