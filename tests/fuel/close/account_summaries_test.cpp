// The two-date and monthly summaries of the shift accounts, their print and the two-date
// workbook: what is summed, what is left out, and where the blocks land.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/excel.h"
#include "fuel/close/account_summaries.h"
#include "fuel/close/period_workbook.h"
#include "shift_account_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using K = ShiftDetailKind;
using F = AccountFigure;

const QDate first(2025, 3, 1), last(2025, 3, 10);

class AccountSummaryTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        addCard(u"YAG"_s, u"MADENİ YAĞ 1L"_s, u"MADENİ YAĞ"_s);
        addCard(u"SU"_s, u"SU"_s, u"MARKET"_s);
    }
    void reading(const QDate &date, const QString &product, const QString &litres, const QString &amount)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"totdetay"_s,
                                   {{u"tarih"_s, dayParam(date)},
                                    {u"ad"_s, product},
                                    {u"mik"_s, moneyParam(ToMoney(litres))},
                                    {u"tut"_s, moneyParam(ToMoney(amount))}})
                        .ok);
    }
    void sale(const QDate &date, K kind, const QString &product, const QString &quantity,
              const QString &amount)
    {
        addRow(1, date, kindText(kind), {{u"sad"_s, product}, {u"miktar"_s, quantity}, {u"tutar"_s, amount}});
    }
    void promotions(const QDate &date, const QString &given, const QString &paid)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"totana"_s,
                                   {{u"tarih"_s, dayParam(date)},
                                    {u"vardiye"_s, u"SABAH"_s},
                                    {u"kno"_s, moneyParam(ToMoney(given))},
                                    {u"belge"_s, paid}})
                        .ok);
    }
    // A summary row: every figure `each`, tp2 and tp3 stored as given.
    void closed(const QDate &date, const QString &each, const QString &tp2, const QString &tp3, int kno = 0)
    {
        QVariantMap row {{u"tarih"_s, dayParam(date)}, {u"kno"_s, moneyParam(Money::fromInt(kno))}};
        for (const QString &c : accountFigureColumns())
            row.insert(c, moneyParam(ToMoney(c == u"tp2"_s ? tp2 : c == u"tp3"_s ? tp3 : each)));
        ASSERT_TRUE(firm().insertRow(u"ozet"_s, row).ok);
    }
    static QStringList fuel(const AccountSummary &s)
    {
        QStringList out;
        for (const SummaryFuelLine &f : s.fuel)
            out << u"%1 %2/%3 %4/%5 %6/%7"_s.arg(f.name, f.cashLitres().format(2), f.cashAmount().format(2),
                                                 f.creditLitres.format(2), f.creditAmount.format(2),
                                                 f.litres.format(2), f.amount.format(2));
        return out;
    }
    static QStringList items(const AccountSummary &s)
    {
        QStringList out;
        for (const SummaryItemLine &i : s.items)
            out << u"%1 %2 %3 %4"_s.arg(i.name, i.quantity.format(2), i.price().format(2),
                                        i.amount.format(2));
        return out;
    }
    static QStringList figures(const AccountSummary &s)
    {
        QStringList out;
        for (const Money &m : s.account.figures)
            out << m.format(2);
        return out;
    }
    // Rows of other uses sharing the tables, in the period: none of them may count.
    void strangers(const QDate &date)
    {
        addRow(1, date, u"GİRİŞ"_s,
               {{u"sad"_s, u"MADENİ YAĞ 1L"_s}, {u"miktar"_s, u"50"_s}, {u"tutar"_s, u"500"_s}});
        addRow(1, date, u"ÇIKIŞ"_s,
               {{u"sad"_s, u"MOTORİN"_s}, {u"miktar"_s, u"5"_s}, {u"tutar"_s, u"200"_s}});
        addHeader(u"SABAH"_s, date, 99, u"S"_s);
        closed(date, u"1000"_s, u"1000"_s, u"1000"_s, 1);
    }
};

TEST_F(AccountSummaryTest, PeriodSumsProductsPromotionsAndClosedShifts)
{
    // Two shifts of one day, the second still open: meters, credit and items of both count.
    const QDate day(2025, 3, 4);
    reading(day, u"MOTORİN"_s, u"1000"_s, u"40000"_s);
    reading(day, u"MOTORİN"_s, u"500.555"_s, u"20000"_s);
    reading(first, u"BENZİN"_s, u"100"_s, u"5000"_s);
    reading(day, u"ADBLUE"_s, u"10"_s, u"100"_s); // no fuel card of that name
    reading(last.addDays(1), u"MOTORİN"_s, u"999"_s, u"9999"_s);
    sale(day, K::CreditSale, u"MOTORİN"_s, u"200"_s, u"8000.50"_s);
    sale(last, K::CreditSale, u"LPG"_s, u"30"_s, u"600"_s); // credit but no meter litres
    sale(day, K::CreditSale, u"MADENİ YAĞ 1L"_s, u"1"_s, u"100"_s);
    sale(day, K::LubeOilSale, u"MADENİ YAĞ 1L"_s, u"3"_s, u"350"_s);
    sale(day, K::OtherSale, u"SU"_s, u"2"_s, u"20"_s);
    sale(day, K::OtherSale, u"SU"_s, u"-2"_s, u"5"_s); // sums to no quantity
    promotions(day, u"10"_s, u"7.5"_s);
    promotions(day, u"5"_s, u""_s);
    promotions(last.addDays(1), u"100"_s, u"100"_s);
    closed(day, u"10"_s, u"999"_s, u"999"_s);
    closed(last, u"1"_s, u"999"_s, u"999"_s);
    const AccountSummary before = ComputePeriodSummary(firm(), first, last);
    strangers(day);

    const AccountSummary s = ComputePeriodSummary(firm(), first, last);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_TRUE(s.computed);
    EXPECT_EQ(fuel(s),
              (QStringList {u"MOTORİN 1,300.56/51,999.50 200.00/8,000.50 1,500.56/60,000.00"_s,
                            u"BENZİN 100.00/5,000.00 0.00/0.00 100.00/5,000.00"_s}));
    EXPECT_EQ(items(s), (QStringList {u"MADENİ YAĞ 1L 4.00 112.50 450.00"_s}));
    EXPECT_EQ(s.promotionsGiven.format(2), u"15.00"_s);
    EXPECT_EQ(s.promotionsPaid.format(2), u"7.50"_s);
    // Thirteen stored sums; tp2 the six deductions, tp3 delivered less due.
    EXPECT_EQ(figures(s),
              (QStringList {u"11.00"_s, u"11.00"_s, u"11.00"_s, u"11.00"_s, u"11.00"_s, u"11.00"_s,
                            u"11.00"_s, u"11.00"_s, u"11.00"_s, u"11.00"_s, u"11.00"_s, u"66.00"_s,
                            u"11.00"_s, u"11.00"_s, u"0.00"_s}));
    EXPECT_EQ(figures(before), figures(s));
    EXPECT_EQ(fuel(before), fuel(s));
    EXPECT_EQ(items(before), items(s));

    // The monthly twin keeps the stored tp2 and tp3, fuel without the split, items without credit.
    const AccountSummary m = ComputeMonthlySummary(firm(), day);
    ASSERT_TRUE(m.error.isEmpty());
    EXPECT_EQ(m.account[F::tp2].format(2), u"1,998.00"_s);
    EXPECT_EQ(m.account[F::tp3].format(2), u"1,998.00"_s);
    EXPECT_EQ(m.account[F::ast].format(2), u"11.00"_s);
    EXPECT_EQ(fuel(m),
              (QStringList {u"MOTORİN 2,499.56/69,999.00 0.00/0.00 2,499.56/69,999.00"_s,
                            u"BENZİN 100.00/5,000.00 0.00/0.00 100.00/5,000.00"_s}));
    EXPECT_EQ(items(m), (QStringList {u"MADENİ YAĞ 1L 3.00 116.67 350.00"_s}));
    EXPECT_EQ(m.promotionsGiven.format(2), u"115.00"_s);
}

TEST_F(AccountSummaryTest, ALastDayBeforeTheFirstListsTheCardsAndComputesNothing)
{
    reading(first, u"MOTORİN"_s, u"10"_s, u"400"_s);
    closed(first, u"10"_s, u"0"_s, u"0"_s);
    const AccountSummary s = ComputePeriodSummary(firm(), last, first);
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_FALSE(s.computed);
    EXPECT_EQ(fuel(s).size(), 3);
    EXPECT_EQ(items(s), (QStringList {u"MADENİ YAĞ 1L 0.00 0.00 0.00"_s, u"SU 0.00 0.00 0.00"_s}));
    EXPECT_EQ(s.account[F::ast], Money());
    EXPECT_FALSE(PrintPeriodSummary(session(), s, last, first));
}

TEST_F(AccountSummaryTest, MonthlyCountsOnlyDatedRowsOfTheMonth)
{
    struct Case
    {
        QDate month;
        QString litres;
    };
    reading(QDate(2024, 2, 29), u"MOTORİN"_s, u"29"_s, u"290"_s);
    reading(QDate(2024, 3, 1), u"MOTORİN"_s, u"1"_s, u"10"_s);
    reading(QDate(2024, 1, 31), u"MOTORİN"_s, u"31"_s, u"310"_s);
    ASSERT_TRUE(
        firm()
            .insertRow(u"totdetay"_s, {{u"ad"_s, u"MOTORİN"_s}, {u"mik"_s, moneyParam(Money::fromInt(7))}})
            .ok);
    closed(QDate(2024, 2, 29), u"2"_s, u"2"_s, u"2"_s);
    ASSERT_TRUE(firm()
                    .insertRow(u"ozet"_s,
                               {{u"kno"_s, moneyParam(Money())}, {u"ast"_s, moneyParam(Money::fromInt(5))}})
                    .ok);
    for (const Case &c : QList<Case> {{QDate(2024, 2, 10), u"29.00"_s}, {QDate(2024, 1, 1), u"31.00"_s}}) {
        SCOPED_TRACE(c.month.toString().toStdString());
        const AccountSummary m = ComputeMonthlySummary(firm(), c.month);
        ASSERT_EQ(m.fuel.size(), 1);
        EXPECT_EQ(m.fuel.first().litres.format(2), c.litres);
    }
    EXPECT_EQ(ComputeMonthlySummary(firm(), QDate(2024, 2, 1)).account[F::ast].format(2), u"2.00"_s);
}

TEST_F(AccountSummaryTest, PrintsReadBack)
{
    installResources();
    ServicesScope services;
    QStringList shown;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        shown << doc.plainText();
        return true;
    };
    reading(first, u"MOTORİN"_s, u"100"_s, u"4000"_s);
    sale(first, K::LubeOilSale, u"MADENİ YAĞ 1L"_s, u"2"_s, u"250"_s);
    promotions(first, u"3"_s, u"4"_s);
    closed(first, u"10"_s, u"0"_s, u"0"_s);
    const auto printed = [] {
        QStringList out;
        for (const QVariantMap &r : reports::readReportTable(u"gislem"_s))
            out << QStringList {r.value(u"tarih"_s).toString(),
                                r.value(u"fis"_s).toString(),
                                r.value(u"ack"_s).toString(),
                                r.value(u"islem"_s).toString(),
                                ToMoney(r.value(u"miktar"_s)).format(2),
                                ToMoney(r.value(u"fiyat"_s)).format(2),
                                ToMoney(r.value(u"tutar"_s)).format(2),
                                r.value(u"durum"_s).toString(),
                                ToMoney(r.value(u"hepsig"_s)).format(2),
                                ToMoney(r.value(u"ortakc"_s)).format(2),
                                ToMoney(r.value(u"odemeg"_s)).format(2)}
                       .join(u'|');
        return out;
    };
    const AccountSummary s = ComputePeriodSummary(firm(), first, last);
    ASSERT_TRUE(PrintPeriodSummary(session(), s, first, last));
    const QString from = formatLongDate(first), to = formatLongDate(last);
    EXPECT_EQ(printed(),
              (QStringList {
                  from + u"|"_s + to + u"|MOTORİN|AKARYAKIT|100.00|40.00|4,000.00|0|10.00|3.00|4.00"_s,
                  from + u"|"_s + to + u"|MADENİ YAĞ 1L|DİĞER SAT.|2.00|125.00|250.00|0|10.00|3.00|4.00"_s}));
    ASSERT_TRUE(PrintMonthlySummary(session(), ComputeMonthlySummary(firm(), first), first));
    EXPECT_TRUE(printed().first().startsWith(u"Mart & 2025|0|MOTORİN|"_s)) << printed().first().toStdString();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().contains(u"MOTORİN"_s));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ozet.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(u"DENEME"_s, u"phesap"_s, {u"gislem"_s}, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(AccountSummaryTest, WorkbookBlocksFollowTheLines)
{
    installResources();
    AccountSummary s;
    s.computed = true;
    s.fuel << SummaryFuelLine {u"MOTORİN"_s, Money::fromInt(100), Money::fromInt(4000), Money::fromInt(10),
                               Money::fromInt(400)};
    s.account[F::tp3] = Money::fromInt(-5);
    s.account[F::kog] = Money::fromInt(12);
    for (int items : {0, 2}) {
        SCOPED_TRACE(items);
        s.items.clear();
        for (int i = 0; i < items; ++i)
            s.items << SummaryItemLine {u"YAĞ %1"_s.arg(i), Money::fromInt(2), Money::fromInt(50)};
        const auto book = OpenExcelTemplate(u"vardiya_detay.xlsx"_s, OpenFailureText::Short);
        ASSERT_TRUE(book);
        fillPeriodWorkbook(*book, s, first, last, 2);
        const auto at = [&](int row, const char *column) {
            return book->cellText(row, Workbook::columnNumber(QString::fromLatin1(column)));
        };
        EXPECT_EQ(at(3, "B"), u"Tarih Aralığı"_s);
        EXPECT_EQ(at(7, "C"), u"90.00"_s);
        EXPECT_EQ(at(7, "D"), u"10.00"_s);
        EXPECT_EQ(at(7, "F"), u"40.00"_s);
        EXPECT_EQ(at(8, "B"), u"Toplamlar"_s);
        const int account = items == 0 ? 10 : 8 + 5 + items;
        EXPECT_EQ(at(account, "B"), u"Akaryakıt Satış Toplamı"_s);
        EXPECT_EQ(at(account + 14, "B"), u"Hesaplanan Nakit"_s);
        EXPECT_EQ(at(account + 14, "D"), u"12.00"_s);
        EXPECT_EQ(at(account + 16, "E"), u"Eksik"_s);
        EXPECT_EQ(at(4, "I"), QString());
        if (items > 0) {
            EXPECT_EQ(at(11, "B"), u"Ürün İsmi"_s);
        }
    }
}

} // namespace
