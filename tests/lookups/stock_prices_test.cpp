// Sale prices changed from the stock list: one item, a group rise or discount, and the push of
// one item's prices into the firms of a working year.
#include "core/db/server.h"
#include "lookups/stock_prices.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::LookupsTest;

namespace {

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

ItemPrices pricesOf(const Database &firm, const QString &code)
{
    const StoredPrices p = readItemPrices(firm, code);
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_TRUE(p.found) << code.toStdString();
    return p.prices;
}

class StockPricesTest : public LookupsTest
{
protected:
    void priced(const QString &code, const char *g1, const char *g2, const char *g3, const char *p1,
                const char *p2 = "0", const char *p3 = "0") const
    {
        QVariantMap row {{u"satis fiyati1"_s, amount(p1)},
                         {u"satis fiyati2"_s, amount(p2)},
                         {u"satis fiyati3"_s, amount(p3)}};
        const std::pair<const char *, const char *> groups[]
            = {{"grubu1", g1}, {"grubu2", g2}, {"grubu3", g3}};
        for (const auto &[column, value] : groups)
            if (value)
                row.insert(QString::fromLatin1(column), QString::fromUtf8(value));
        item(code, code, row);
    }
};

} // namespace

TEST(StockPriceFigures, APercentageRisesByTheRiseInFourDecimals)
{
    const struct
    {
        const char *price, *percent, *expected;
    } cases[] = {
        {"12.3456", "10", "13.5802"}, // 1.23456 -> 1.2346
        {"12.3456", "-10", "11.111"}, // lowered the same way
        {"0.0005", "10", "0.0006"}, // 0.00005: half goes away from zero
        {"-5", "10", "-5.5"},         {"100", "0.0001", "100.0001"}, {"0", "25", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(raisedByPercent(m(c.price), m(c.percent)), m(c.expected)) << c.price << " " << c.percent;

    const struct
    {
        GroupPriceChange change;
        GroupChangeCheck expected;
    } checks[] = {
        {{m("0"), m("0"), {}, {}, {}, true}, GroupChangeCheck::NoFigure},
        {{m("5"), m("2"), {}, {}, {}, true}, GroupChangeCheck::BothFigures},
        {{m("5"), m("0")}, GroupChangeCheck::NoPriceTicked},
        {{m("0"), m("-2"), {}, {}, {}, false, false, true}, GroupChangeCheck::Ready},
    };
    for (const auto &c : checks)
        EXPECT_EQ(checkGroupPriceChange(c.change), c.expected);
}

TEST_F(StockPricesTest, AGroupChangeTouchesOnlyTheGroupAndTheTickedPrices)
{
    priced(u"AXC"_s, "A", "X", "C", "12.3456", "20", "30");
    priced(u"AYC"_s, "A", "Y", "C", "1", "2", "3");
    priced(u"AC0"_s, "A", nullptr, "C", "1");
    priced(u"ABD"_s, "A", "X", "D", "5", "5", "5"); // another grubu3
    priced(u"aXC"_s, "a", "X", "C", "5"); // the group in other letters
    priced(u"A00"_s, "A", nullptr, nullptr, "5"); // no grubu3

    GroupPriceChange rise {m("10"), {}, u"A"_s, {}, u"C"_s, true, false, true};
    GroupChangeResult done = applyGroupPriceChange(firm.db(), rise);
    ASSERT_TRUE(done.ok()) << done.error.toStdString();
    EXPECT_EQ(done.items, 3);
    EXPECT_EQ(pricesOf(firm.db(), u"AXC"_s), (ItemPrices {m("13.5802"), m("20"), m("33")}));
    EXPECT_EQ(pricesOf(firm.db(), u"AYC"_s), (ItemPrices {m("1.1"), m("2"), m("3.3")}));
    EXPECT_EQ(pricesOf(firm.db(), u"AC0"_s), (ItemPrices {m("1.1"), m("0"), m("0")}));
    for (const QString &untouched : {u"ABD"_s, u"aXC"_s, u"A00"_s})
        EXPECT_EQ(pricesOf(firm.db(), untouched).price1, m("5")) << untouched.toStdString();

    // An amount of -2 over every item (no group given) goes below zero where it must.
    done = applyGroupPriceChange(firm.db(), {{}, m("-2"), {}, {}, {}, false, true, false});
    ASSERT_TRUE(done.ok()) << done.error.toStdString();
    EXPECT_EQ(done.items, 6);
    EXPECT_EQ(pricesOf(firm.db(), u"AC0"_s), (ItemPrices {m("1.1"), m("-2"), m("0")}));
    EXPECT_EQ(pricesOf(firm.db(), u"AXC"_s).price2, m("18"));

    // A change that may not run reads and writes nothing.
    done = applyGroupPriceChange(firm.db(), {m("10"), m("1"), {}, {}, {}, true, true, true});
    EXPECT_EQ(done.items, 0);
    EXPECT_EQ(pricesOf(firm.db(), u"AXC"_s).price1, m("13.5802"));
}

TEST_F(StockPricesTest, OneItemsPricesAreWrittenAndReadBack)
{
    priced(u"S1"_s, nullptr, nullptr, nullptr, "1", "2", "3");
    priced(u"S2"_s, nullptr, nullptr, nullptr, "7");
    ASSERT_TRUE(saveItemPrices(firm.db(), u"S1"_s, {m("4.5"), m("0"), m("6.1234")}).isEmpty());
    EXPECT_EQ(pricesOf(firm.db(), u"S1"_s), (ItemPrices {m("4.5"), m("0"), m("6.1234")}));
    EXPECT_EQ(pricesOf(firm.db(), u"S2"_s).price1, m("7"));
    EXPECT_TRUE(saveItemPrices(firm.db(), u"YOK"_s, {m("1"), m("1"), m("1")}).isEmpty());
    EXPECT_FALSE(readItemPrices(firm.db(), u"YOK"_s).found);
}

namespace {

// A firm register and the firm databases of two years' firms; of the 2025 firms one has no
// database, one a code that names no database and one no stock table.
class PricePushTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"firma"_s)));
        master.db().exec(u"DELETE FROM firma"_s);
        for (const QString &code : {u"0125"_s, u"0124"_s, u"0225"_s, u"0325"_s, u"../0425"_s, u"125"_s})
            insert(master.db(), u"firma"_s, {{u"firkod"_s, code}});
        for (test::FreshDatabase *db : {&firm0125, &firm0124, &firm0225})
            ASSERT_TRUE(schema::ensureTable(db->db(), schema::table(u"stok"_s)));
        for (test::FreshDatabase *db : {&firm0125, &firm0124})
            insert(db->db(), u"stok"_s,
                   {{u"stokkodu"_s, u"S1"_s},
                    {u"satis fiyati1"_s, amount("1")},
                    {u"satis fiyati3"_s, amount("3")}});
        insert(firm0225.db(), u"stok"_s, {{u"stokkodu"_s, u"BAŞKA"_s}, {u"satis fiyati1"_s, amount("9")}});
    }

    test::FreshDatabase master {masterDatabaseName()};
    test::FreshDatabase firm0125 {firmDatabaseName(u"0125"_s)};
    test::FreshDatabase firm0124 {firmDatabaseName(u"0124"_s)};
    test::FreshDatabase firm0225 {firmDatabaseName(u"0225"_s)};
    test::FreshDatabase firm125 {firmDatabaseName(u"125"_s)}; // no stock table
};

} // namespace

TEST_F(PricePushTest, ReachesOnlyTheFirmsOfTheYearAndNamesThoseThatFailed)
{
    YearFirms year = yearFirms(master.db(), u"2025"_s);
    year.codes.sort(); // the engine's own order of the codes
    EXPECT_EQ(year.codes, (QStringList {u"../0425"_s, u"0125"_s, u"0225"_s, u"0325"_s, u"125"_s}));

    const ItemPrices prices {m("10.5"), m("0"), m("30.25")};
    PricePushResult result;
    {
        test::ExpectedSqlFailures expected; // 125 has no stok table
        result = pushPricesToYearFirms(master.db(), u"2025"_s, u"S1"_s, prices);
    }
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(pricesOf(firm0125.db(), u"S1"_s), prices);
    EXPECT_EQ(pricesOf(firm0124.db(), u"S1"_s), (ItemPrices {m("1"), m("0"), m("3")})) << "another year";
    EXPECT_EQ(pricesOf(firm0225.db(), u"BAŞKA"_s).price1, m("9"));
    EXPECT_EQ(result.firmsOfYear, 5);
    EXPECT_EQ(result.firmsReached, 2);
    EXPECT_EQ(result.firmsChanged, 1);
    EXPECT_EQ(result.itemsChanged, 1);
    QStringList failed;
    for (const FirmFailure &f : result.failures)
        failed << f.firmCode;
    failed.sort();
    EXPECT_EQ(failed, (QStringList {u"../0425"_s, u"0325"_s, u"125"_s}))
        << "no database, a code that is no name, no stok";

    const Report said = pricePushReport(result);
    EXPECT_EQ(said.icon, Icon::Warning);
    EXPECT_TRUE(said.text.startsWith(u"Fiyatlar Güncellendi.\n1 Firmada 1 Stok Kartı Güncellendi.\n"
                                     u"Bu Stok Kartı 1 Firmada Bulunamadı.\nGüncellenemeyen Firmalar:\n"_s))
        << said.text.toStdString();
    for (const QString &firm : {u"\n../0425: "_s, u"\n0325: "_s, u"\n125: "_s})
        EXPECT_TRUE(said.text.contains(firm)) << firm.toStdString();

    // A year without firms changes nothing and says so.
    result = pushPricesToYearFirms(master.db(), u"2030"_s, u"S1"_s, prices);
    EXPECT_EQ(result.firmsOfYear, 0);
    EXPECT_EQ(pricePushReport(result).text,
              u"Bu Çalışma Yılına Ait Firma Bulunamadı! Hiçbir Fiyat Güncellenmedi."_s);
}

TEST_F(PricePushTest, LeavesLockedFirmsAloneAndNamesThem)
{
    master.db().exec(u"UPDATE firma SET s1 = 1 WHERE firkod IN ('0125', '0325')"_s);
    const ItemPrices prices {m("10.5"), m("0"), m("30.25")};
    PricePushResult result;
    {
        test::ExpectedSqlFailures expected; // 125 has no stok table
        result = pushPricesToYearFirms(master.db(), u"2025"_s, u"S1"_s, prices);
    }
    EXPECT_EQ(pricesOf(firm0125.db(), u"S1"_s), (ItemPrices {m("1"), m("0"), m("3")})) << "locked";
    EXPECT_EQ(result.firmsOfYear, 5);
    EXPECT_EQ(result.lockedFirms, (QStringList {u"0125"_s, u"0325"_s}));
    EXPECT_EQ(result.firmsChanged, 0);
    for (const FirmFailure &f : result.failures)
        EXPECT_NE(f.firmCode, u"0325"_s) << "a locked firm is not even opened";

    const Report said = pricePushReport(result);
    EXPECT_EQ(said.icon, Icon::Warning);
    EXPECT_TRUE(said.text.contains(u"\nKilitli Olduğu İçin Güncellenmeyen Firmalar: 0125, 0325\n"_s))
        << said.text.toStdString();
    PricePushResult onlyLocked;
    onlyLocked.firmsOfYear = 1;
    onlyLocked.lockedFirms = {u"0125"_s};
    EXPECT_EQ(pricePushReport(onlyLocked).text,
              u"Hiçbir Firmada Fiyat Güncellenmedi.\nKilitli Olduğu İçin Güncellenmeyen Firmalar: 0125"_s);
}

TEST(PricePushReport, SaysWhatChanged)
{
    PricePushResult all;
    all.firmsOfYear = all.firmsReached = all.firmsChanged = 3;
    all.itemsChanged = 3;
    EXPECT_EQ(pricePushReport(all).text, u"Fiyatlar Güncellendi.\n3 Firmada 3 Stok Kartı Güncellendi."_s);
    EXPECT_EQ(pricePushReport(all).icon, Icon::Information);
    PricePushResult none;
    none.firmsOfYear = none.firmsReached = 2;
    EXPECT_EQ(pricePushReport(none).text,
              u"Hiçbir Firmada Fiyat Güncellenmedi.\nBu Stok Kartı 2 Firmada Bulunamadı."_s);
    EXPECT_EQ(pricePushReport(none).icon, Icon::Warning);
}
