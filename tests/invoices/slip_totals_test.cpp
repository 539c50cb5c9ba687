#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/slip_totals.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::invoices;

namespace {

Money money(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

class SlipTotals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(QStringLiteral("evraklar"))));
    }

    // A slip of account C1 in January 2025, on the side its code gives.
    void slip(const QString &code, int day, const QString &item, const QString &itemCode, const char *amount,
              const char *quantity, qint64 invoiceKey = 0, const QVariantMap &more = {})
    {
        const bool sale = code.startsWith(u'Ç');
        QVariantMap row {{QStringLiteral("musterikodu"), QStringLiteral("C1")},
                         {QStringLiteral("tarih"), dayParam(QDate(2025, 1, day))},
                         {QStringLiteral("belge"), code},
                         {QStringLiteral("stokismi"), item},
                         {QStringLiteral("stokkodu"), itemCode},
                         {QStringLiteral("borc"), moneyParam(sale ? money(amount) : Money())},
                         {QStringLiteral("alacak"), moneyParam(sale ? Money() : money(amount))},
                         {QStringLiteral("miktar"), moneyParam(money(quantity))},
                         {QStringLiteral("iskonto"), 0},
                         {QStringLiteral("fatura_kno"), invoiceKey}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        const ExecResult r = shared.db().insertRow(QStringLiteral("evraklar"), row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    DiscountBaseInput input(DocumentMode mode, QList<ItemDiscount> items = {}) const
    {
        DiscountBaseInput in;
        in.shared = shared.db();
        in.accountCode = QStringLiteral("C1");
        in.mode = mode;
        in.from = QDate(2025, 1, 1);
        in.to = QDate(2025, 1, 31);
        in.items = std::move(items);
        return in;
    }

    test::ProgramDir home; // a database name of its own beside parallel test processes
    mutable test::FreshDatabase shared;
};

// The same slips read from either side: sales from the debit column and "Ç-" codes,
// purchases from the credit column and "G-" codes.
TEST_F(SlipTotals, ItemLinesEarnRateAndPerUnitDiscountByNamePrefixInBothDirections)
{
    for (const DocumentMode mode : {DocumentMode::Sales, DocumentMode::Purchase}) {
        SCOPED_TRACE(letterOf(mode).toStdString());
        ASSERT_TRUE(shared.db().exec(QStringLiteral("DELETE FROM evraklar")).ok);
        const QString side = mode == DocumentMode::Sales ? QStringLiteral("Ç-") : QStringLiteral("G-");
        const QString other = mode == DocumentMode::Sales ? QStringLiteral("G-") : QStringLiteral("Ç-");
        slip(side + QStringLiteral("ST-1-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"),
             "600", "18");
        // A longer name of the same item, already invoiced: both count per item.
        slip(side + QStringLiteral("ST-2-0-0-0-0-0-0"), 4, QStringLiteral("ELMA KIRMIZI"),
             QStringLiteral("E1"), "400", "12", 77);
        // Outside the period, the other direction, another account: none counts.
        slip(side + QStringLiteral("ST-3-0-0-0-0-0-0"), 1, QStringLiteral("ELMA"), QStringLiteral("E1"),
             "900", "9", 0, {{QStringLiteral("tarih"), dayParam(QDate(2025, 2, 1))}});
        slip(other + QStringLiteral("ST-4-0-0-0-0-0-0"), 5, QStringLiteral("ELMA"), QStringLiteral("E1"),
             "500", "5");
        slip(side + QStringLiteral("ST-5-0-0-0-0-0-0"), 5, QStringLiteral("ELMA"), QStringLiteral("E1"),
             "500", "5", 0, {{QStringLiteral("musterikodu"), QStringLiteral("C2")}});
        slip(side + QStringLiteral("GG-6-0-0-0-0-0-0"), 31, QStringLiteral("ARMUT"), QStringLiteral("A1"),
             "33.335", "1");

        const DiscountBase per = ComputeDiscountBase(
            input(mode,
                  {{QStringLiteral("ELMA"), QStringLiteral("E1"), money("10"), money("2")},
                   {QStringLiteral("ARMUT"), QStringLiteral("A1"), Money(), Money()},
                   {QStringLiteral("KİRAZ"), QStringLiteral("K1"), money("5"), money("1")}}));
        ASSERT_TRUE(per.ok()) << per.error.toStdString();
        EXPECT_EQ(per.itemAmounts, (QList<Money> {money("1000"), money("33.34"), Money()}));
        EXPECT_EQ(per.itemQuantities, (QList<Money> {money("30"), money("1"), Money()}));
        // The base sums the amounts as shown, rounded to two places.
        EXPECT_EQ(per.base, money("1033.34"));
        EXPECT_EQ(per.discount, money("160")); // 10 % of 1000 and 2 TL x 30

        // Without lines only slips not yet invoiced count.
        const DiscountBase whole = ComputeDiscountBase(input(mode));
        ASSERT_TRUE(whole.ok()) << whole.error.toStdString();
        EXPECT_EQ(whole.base, money("633.34"));
        EXPECT_FALSE(whole.discount.has_value());
        EXPECT_TRUE(whole.itemAmounts.isEmpty());
    }
}

TEST_F(SlipTotals, BranchSituationDecidesWhichSlipsCount)
{
    slip(QStringLiteral("Ç-ST-1-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"), "100", "1", 0,
         {{QStringLiteral("b2"), QStringLiteral("ŞUBE1")}});
    slip(QStringLiteral("Ç-ST-2-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"), "200", "1", 0,
         {{QStringLiteral("b2"), QStringLiteral("ŞUBE2")}});
    // A goods slip with a discount of its own, an income slip and a slip of another code.
    slip(QStringLiteral("Ç-ST-3-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"), "400", "1", 0,
         {{QStringLiteral("b2"), QStringLiteral("ŞUBE1")}, {QStringLiteral("iskonto"), 5}});
    slip(QStringLiteral("Ç-GG-4-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"), "800", "1", 0,
         {{QStringLiteral("b2"), QStringLiteral("ŞUBE1")}});
    slip(QStringLiteral("Ç-ST-5-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E9"), "1600", "1",
         0, {{QStringLiteral("b2"), QStringLiteral("ŞUBE1")}});

    struct Case
    {
        const char *name;
        bool chooser;
        QString branch;
        QString firmBranch;
        const char *amount;
    };
    const QList<Case> cases {
        {"one branch chosen: its goods without own discount", true, QStringLiteral("ŞUBE1"),
         QStringLiteral("-"), "1700"},
        {"all branches: goods without own discount", true, allBranches(), QStringLiteral("-"), "1900"},
        {"firm with branch, no chooser: every kind", false, QString(), QStringLiteral("MERKEZ"), "3100"},
        {"firm without branch: the item's own code", false, QString(), QStringLiteral("-"), "1500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DiscountBaseInput in = input(DocumentMode::Sales,
                                     {{QStringLiteral("ELMA"), QStringLiteral("E1"), money("10"), Money()}});
        in.branchChooserShown = c.chooser;
        in.chosenBranch = c.branch;
        in.firmBranch = c.firmBranch;
        const DiscountBase out = ComputeDiscountBase(in);
        ASSERT_TRUE(out.ok()) << out.error.toStdString();
        EXPECT_EQ(out.base, money(c.amount));
        EXPECT_EQ(out.discount, money(c.amount) / Money::fromInt(10));
    }
}

TEST_F(SlipTotals, MarkedSlipsStandAsTheBaseAndNothingMatchingGivesZero)
{
    slip(QStringLiteral("Ç-ST-1-0-0-0-0-0-0"), 3, QStringLiteral("ELMA"), QStringLiteral("E1"), "100", "1");
    DiscountBaseInput marked
        = input(DocumentMode::Sales, {{QStringLiteral("ELMA"), QStringLiteral("E1"), money("10"), Money()}});
    marked.markedTotal = money("250.456");
    const DiscountBase m = ComputeDiscountBase(marked);
    EXPECT_EQ(m.base, money("250.46"));
    EXPECT_TRUE(m.itemAmounts.isEmpty());
    EXPECT_FALSE(m.discount.has_value());

    DiscountBaseInput none = input(DocumentMode::Purchase,
                                   {{QStringLiteral("ELMA"), QStringLiteral("E1"), money("10"), money("3")}});
    const DiscountBase n = ComputeDiscountBase(none);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n.itemAmounts, QList<Money> {Money()});
    EXPECT_EQ(n.base, Money());
    EXPECT_EQ(n.discount, Money());
    EXPECT_EQ(ComputeDiscountBase(input(DocumentMode::Purchase)).base, Money());
}

} // namespace
