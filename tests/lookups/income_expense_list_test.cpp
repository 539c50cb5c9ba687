// The income/expense list's data: totals brought in line with the movements, kinds and names,
// the list's totals and its print.
#include "lookups/income_expense_list.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::LookupsTest;

namespace {

class IncomeExpenseListTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        ensureTables(firm.db(), {"masraflar", "masrafhareketi"});
        card(u"G1"_s, u"KİRA GELİRİ"_s, u"GELİR"_s, "99"); // stale total
        card(u"E1"_s, u"ELEKTRİK"_s, u"GİDER"_s, "99"); // no movements
        card(u"E2"_s, u"AKARYAKIT"_s, u"GİDER"_s, nullptr);
        card(u"D1"_s, u"BAĞIŞ"_s, u"DİĞER"_s, nullptr);
        for (const auto &[code, amount] : {std::pair {"G1", "1000.005"}, std::pair {"G1", "250"},
                                           std::pair {"E2", "10.004"}, std::pair {"D1", "5"}})
            movement(QString::fromLatin1(code), amount);
    }
    void card(const QString &code, const QString &name, const QString &group, const char *total) const
    {
        insert(firm.db(), u"masraflar"_s,
               {{u"masrafkodu"_s, code},
                {u"masrafismi"_s, name},
                {u"grubu"_s, group},
                {u"tutari"_s, total ? amount(total) : QVariant()}});
    }
    void movement(const QString &code, const char *total) const
    {
        insert(firm.db(), u"masrafhareketi"_s, {{u"masrafkodu"_s, code}, {u"tutari"_s, amount(total)}});
    }
    static QStringList codes(const IncomeExpenseRows &found)
    {
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QStringList out;
        for (const IncomeExpenseRow &r : found.rows)
            out << r.code;
        return out;
    }
};

} // namespace

TEST_F(IncomeExpenseListTest, TotalsAreRecomputedFromTheMovements)
{
    ASSERT_TRUE(recomputeIncomeExpenseTotals(firm.db()).isEmpty());
    const Rows totals = firm.db().rows(u"SELECT masrafkodu, tutari FROM masraflar ORDER BY masrafkodu"_s);
    ASSERT_TRUE(totals.ok()) << totals.error.toStdString();
    const QStringList expected {u"D1=5"_s, u"E1=0"_s, u"E2=10"_s, u"G1=1250.01"_s};
    QStringList got;
    for (const Row &r : totals)
        got << r.value(0).toString() + u'=' + ToMoney(r.value(1)).toPlainString();
    EXPECT_EQ(got, expected) << "two decimals; a card without movements gets 0";
}

TEST_F(IncomeExpenseListTest, KindsAndNamesNarrowTheCardsAndTheirTotals)
{
    ASSERT_TRUE(recomputeIncomeExpenseTotals(firm.db()).isEmpty());
    const struct
    {
        const char *what;
        IncomeExpenseQuery query;
        QStringList expected;
        const char *income, *expense;
    } cases[] = {
        {"every card by name, another group as an expense",
         {u"TÜM LİSTE"_s},
         {u"E2"_s, u"D1"_s, u"E1"_s, u"G1"_s},
         "1250.01",
         "15"},
        {"expenses", {u"GİDER"_s}, {u"E2"_s, u"E1"_s}, "0", "10"},
        {"income", {u"GELİR"_s}, {u"G1"_s}, "1250.01", "0"},
        {"a name's start in any case", {u"TÜM LİSTE"_s, u"ele"_s}, {u"E1"_s}, "0", "0"},
        {"inside a name", {u"TÜM LİSTE"_s, u"GEL"_s, true}, {u"G1"_s}, "1250.01", "0"},
        {"not inside without the tick", {u"TÜM LİSTE"_s, u"GEL"_s}, {}, "0", "0"},
        {"a kind not in the box", {u"KASA"_s}, {}, "0", "0"},
    };
    for (const auto &c : cases) {
        const IncomeExpenseRows found = incomeExpenseRows(firm.db(), c.query);
        EXPECT_EQ(codes(found), c.expected) << c.what;
        EXPECT_EQ(found.incomeTotal, ToMoney(QString::fromLatin1(c.income))) << c.what;
        EXPECT_EQ(found.expenseTotal, ToMoney(QString::fromLatin1(c.expense))) << c.what;
    }
}

TEST_F(IncomeExpenseListTest, PrintRowsPutIncomeAndExpenseApart)
{
    const QList<QVariantMap> rows
        = incomeExpensePrintRows({{u"G1"_s, u"KİRA GELİRİ"_s, u"1,250.01"_s, QString(), u"GELİR"_s},
                                  {u"E2"_s, u"AKARYAKIT"_s, QString(), u"10.00"_s, u"GİDER"_s}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"gtop"_s).value<Money>(), ToMoney(u"1250.01"_s));
    EXPECT_EQ(rows[0].value(u"fiyat"_s).value<Money>(), Money());
    EXPECT_EQ(rows[0].value(u"adres"_s), u"GELİR"_s);
    EXPECT_EQ(rows[1].value(u"gtop"_s).value<Money>(), Money());
    EXPECT_EQ(rows[1].value(u"fiyat"_s).value<Money>(), Money::fromInt(10));
}
