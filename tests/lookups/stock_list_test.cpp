// The stock list's rows by code or name, by groups and by reference.
#include "lookups/stock_list.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::LookupsTest;

namespace {

class StockListTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        const auto groups = [](const char *g1, const char *g2, const char *g3) {
            QVariantMap m;
            const std::pair<const char *, const char *> all[]
                = {{"grubu1", g1}, {"grubu2", g2}, {"grubu3", g3}};
            for (const auto &[column, value] : all)
                if (value)
                    m.insert(QString::fromLatin1(column), QString::fromUtf8(value));
            return m;
        };
        item(u"A-1"_s, u"ELMA"_s, groups("MEYVE", "KIRMIZI", "YERLİ"));
        item(u"AB1"_s, u"ARMUT"_s, groups("MEYVE", nullptr, "YERLİ"));
        item(u"A-2"_s, u"İNCİR"_s, groups("MEYVE", "KIRMIZI", "İTHAL"));
        item(u"B100"_s, u"ıspanak"_s, groups("SEBZE", nullptr, nullptr));
        item(u"C%1"_s, u"XABY ürün"_s, {});
        item(u"CX1"_s, u"çilek"_s, {});
    }

    static QStringList codes(const StockRows &found)
    {
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QStringList out;
        for (const StockListRow &r : found.rows)
            out << r.code;
        return out;
    }
};

} // namespace

TEST_F(StockListTest, SearchesByCodeOrName)
{
    const struct
    {
        const char *what;
        StockSearch search;
        QStringList expected;
    } cases[] = {
        {"an empty text lists every item",
         {u""_s, 0, false},
         {u"A-1"_s, u"AB1"_s, u"A-2"_s, u"B100"_s, u"C%1"_s, u"CX1"_s}},
        {"a code search: _ (a typed -) is any one character", {u"A_1"_s, 0, false}, {u"A-1"_s, u"AB1"_s}},
        {"a code search: % is itself", {u"C%"_s, 0, false}, {u"C%1"_s}},
        {"a name search: i finds İ", {u"i"_s, 1, false}, {u"A-2"_s}},
        {"a name search: ı finds I", {u"ı"_s, 1, false}, {u"B100"_s}},
        {"Turkish capitals of other letters", {u"ÇİL"_s, 1, false}, {u"CX1"_s}},
        {"a name from its start only", {u"ab"_s, 1, false}, {}},
        {"inside names", {u"ab"_s, 1, true}, {u"C%1"_s}},
        {"inside codes", {u"1"_s, 0, true}, {u"A-1"_s, u"AB1"_s, u"B100"_s, u"C%1"_s, u"CX1"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(stockListRows(firm.db(), c.search)), c.expected) << c.what;
}

TEST_F(StockListTest, GroupsNarrowAndOrderByName)
{
    const struct
    {
        const char *what;
        StockGroups groups;
        StockSearch search;
        QStringList expected;
    } cases[] = {
        {"grubu1, by name in Turkish order", {u"MEYVE"_s, {}, {}}, {}, {u"AB1"_s, u"A-1"_s, u"A-2"_s}},
        {"grubu1 and grubu3 with grubu2 empty", {u"MEYVE"_s, {}, u"YERLİ"_s}, {}, {u"AB1"_s, u"A-1"_s}},
        {"all three", {u"MEYVE"_s, u"KIRMIZI"_s, u"YERLİ"_s}, {}, {u"A-1"_s}},
        {"grubu2 and grubu3", {{}, u"KIRMIZI"_s, u"İTHAL"_s}, {}, {u"A-2"_s}},
        {"with a code", {u"MEYVE"_s, {}, {}}, {u"A_1"_s, 0, false}, {u"AB1"_s, u"A-1"_s}},
        {"with a name", {u"MEYVE"_s, {}, {}}, {u"e"_s, 1, false}, {u"A-1"_s}},
        {"no group: the text alone, by name",
         {},
         {u""_s, 1, false},
         {u"AB1"_s, u"CX1"_s, u"A-1"_s, u"B100"_s, u"A-2"_s, u"C%1"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(stockListByGroups(firm.db(), c.groups, c.search)), c.expected) << c.what;

    const StockGroupLists lists = stockGroupLists(firm.db());
    EXPECT_EQ(lists.group1, (QStringList {u"MEYVE"_s, u"SEBZE"_s}));
    EXPECT_EQ(lists.group2, QStringList {u"KIRMIZI"_s});
    EXPECT_EQ(lists.group3, (QStringList {u"İTHAL"_s, u"YERLİ"_s})) << "in Turkish order";
}

TEST_F(StockListTest, ReferencesFindItemsAndListTheirCodes)
{
    for (const auto &[code, ref] :
         {std::pair {u"AB1"_s, u"R-9"_s}, std::pair {u"A-1"_s, u"R-9"_s}, std::pair {u"A-1"_s, u"R-1"_s}})
        insert(firm.db(), u"stok_referanslar"_s, {{u"stokkodu"_s, code}, {u"kod"_s, ref}});
    StockRows found = stockListByReference(firm.db(), u"R-9"_s);
    EXPECT_EQ(codes(found), (QStringList {u"A-1"_s, u"AB1"_s}));
    EXPECT_TRUE(stockListByReference(firm.db(), u"R-%"_s).rows.isEmpty());

    QString error;
    ASSERT_TRUE(addStockReferences(firm.db(), found.rows, &error)) << error.toStdString();
    EXPECT_EQ(found.rows[0].references, u"R-1, R-9, "_s);
    EXPECT_EQ(found.rows[1].references, u"R-9, "_s);
}

TEST_F(StockListTest, RowsCarryPricesAndQuantities)
{
    firm.db().exec(
        u"UPDATE stok SET \"satis fiyati1\" = ?, \"kalan mik\" = ?, \"toplam giran mik\" = ? WHERE stokkodu = 'B100'"_s,
        {amount("12.5"), amount("-3"), amount("7.25")});
    const StockRows found = stockListRows(firm.db(), {u"B1"_s, 0, false});
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_EQ(found.rows[0].name, u"ıspanak"_s);
    EXPECT_EQ(found.rows[0].price1, ToMoney(u"12.5"_s));
    EXPECT_EQ(found.rows[0].quantityLeft, Money::fromInt(-3));
    EXPECT_EQ(found.rows[0].quantityIn, ToMoney(u"7.25"_s));
}
