// The open receipt kept in rkasa: given back line by line as it was, per workstation, never
// touching the timesheet's rows of the same table.
#include "pos/sale_autosave.h"
#include "pos_fixture.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 5, 17);

class SaleAutosaveTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        card(u"S1"_s, u"ELMA"_s, {{u"kdv orani"_s, QVariant::fromValue(m("1"))}});
        card(u"S2"_s, u"SÜT"_s, {{u"kdv orani"_s, QVariant::fromValue(m("10"))}});
        card(u"S3"_s, u"PEYNİR"_s, {{u"kdv orani"_s, QVariant::fromValue(m("10"))}});
        // A period of the timesheet in the same table.
        insert(u"rkasa"_s, {{u"mkod"_s, u"PER1"_s}, {u"islem"_s, u"-"_s}, {u"fis"_s, u"0"_s}});
    }
    static SaleReceipt lines(const QList<std::pair<const char *, const char *>> &items)
    {
        SaleReceipt r;
        for (const auto &[code, quantity] : items)
            r.AddLine({QString::fromLatin1(code), u"?"_s, m(quantity), m("12.35"), m("1"), {}},
                      u"09:00:00"_s);
        return r;
    }
    QStringList timesheet() { return dumpTables(db(), {}, {u"rkasa"_s}).filter(u"PER1"_s); }
};

TEST_F(SaleAutosaveTest, LinesComeBackWithTheirQuantityAndPrice)
{
    SaleReceipt open = lines({{"S1", "2"}, {"S2", "1"}, {"S3", "0.5"}, {"S1", "2.5"}});
    open.setValue(1, LineField::Price, m("7.99")); // typed over
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, open, kDay), QString());

    SaleReceipt back;
    const RestoredSale restored = restoreAutosave(db(), u"KASA1"_s, &back, u"10:00:00"_s);
    ASSERT_TRUE(restored.ok()) << restored.error.toStdString();
    ASSERT_EQ(back.itemCount(), 4);
    const char *quantities[] = {"2", "1", "0.5", "2.5"};
    const char *prices[] = {"12.35", "7.99", "12.35", "12.35"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back.line(i).quantity, m(quantities[i])) << i;
        EXPECT_EQ(back.line(i).price, m(prices[i])) << i;
        EXPECT_EQ(back.line(i).amount, open.line(i).amount) << i;
    }
    EXPECT_EQ(back.line(1).name, u"SÜT"_s) << "name and VAT from the card";
    EXPECT_EQ(back.line(1).vatRate, m("10"));
}

TEST_F(SaleAutosaveTest, TimesheetRowsSurviveEveryChange)
{
    const QStringList before = timesheet();
    ASSERT_EQ(before.size(), 1);
    SaleReceipt open = lines({{"S1", "1"}, {"S2", "1"}});
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, open, kDay), QString());
    open.RemoveSaleGridLine(0);
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, open, kDay), QString());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa WHERE islem = '0'"_s).toInt(), 1);
    ASSERT_EQ(clearAutosave(db(), u"KASA1"_s), QString());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa WHERE islem = '0'"_s).toInt(), 0);
    EXPECT_EQ(timesheet(), before);
}

TEST_F(SaleAutosaveTest, EachWorkstationKeepsItsOwnSale)
{
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, lines({{"S1", "1"}}), kDay), QString());
    ASSERT_EQ(rewriteAutosave(db(), u"KASA2"_s, lines({{"S2", "3"}, {"S3", "1"}}), kDay), QString());
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, lines({{"S1", "4"}}), kDay), QString());
    SaleReceipt one, two;
    ASSERT_TRUE(restoreAutosave(db(), u"KASA1"_s, &one, {}).ok());
    ASSERT_TRUE(restoreAutosave(db(), u"KASA2"_s, &two, {}).ok());
    ASSERT_EQ(one.itemCount(), 1);
    EXPECT_EQ(one.line(0).quantity, m("4"));
    ASSERT_EQ(two.itemCount(), 2);
    EXPECT_EQ(two.line(0).stockCode, u"S2"_s);
    ASSERT_EQ(clearAutosave(db(), u"KASA2"_s), QString());
    SaleReceipt again;
    ASSERT_TRUE(restoreAutosave(db(), u"KASA1"_s, &again, {}).ok());
    EXPECT_EQ(again.itemCount(), 1) << "clearing one till leaves the other's sale";
}

TEST_F(SaleAutosaveTest, AFailedRewriteKeepsTheLastCopy)
{
    ASSERT_EQ(rewriteAutosave(db(), u"KASA1"_s, lines({{"S1", "1"}, {"S2", "1"}}), kDay), QString());
    const QStringList before = dumpTables(db(), {}, {u"rkasa"_s});
    ASSERT_TRUE(refuseCommitsWriting(db(), u"rkasa"_s));
    const ExpectedSqlFailures expected;
    EXPECT_FALSE(rewriteAutosave(db(), u"KASA1"_s, lines({{"S3", "9"}}), kDay).isEmpty());
    EXPECT_EQ(dumpTables(db(), {}, {u"rkasa"_s}), before);
}

} // namespace
