// Production runs: the product in at the run's cost, the recipe's lines out by the made share,
// all under one block of numbers and in one unit over both databases.
#include "stock/item_movement_delete.h"
#include "stock/item_movements.h"
#include "stock/production.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ProductionTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"uretim"_s)));
        db.card(u"P"_s, u"MASA"_s);
        db.card(u"A"_s, u"TAHTA"_s);
        db.card(u"B"_s, u"VİDA"_s);
    }
    void line(qint64 number, const QString &code, const char *ratio, const char *price, const char *base,
              const QString &product = u"P"_s)
    {
        const Money value = money(ratio) * money(price);
        db.insert(u"uretim"_s,
                  {{u"evr"_s, QVariant::fromValue(Money::fromInt(number))},
                   {u"kod"_s, code},
                   {u"ad"_s, code},
                   {u"oran"_s, amountOf(ratio)},
                   {u"fiyat"_s, amountOf(price)},
                   {u"tutar"_s, QVariant::fromValue(value)},
                   {u"skod"_s, product},
                   {u"kno"_s, QVariant::fromValue(Money::fromInt(++lines))},
                   {u"belge"_s, QString::fromLatin1(base)}});
    }
    ProductionResult run(const Recipe &recipe, const char *quantity,
                         const std::function<QString()> &hook = {})
    {
        ProductionRun r;
        r.recipeNo = recipe.number;
        r.date = QDate(2024, 5, 17);
        r.voucher = u"Ü1"_s;
        r.quantity = money(quantity);
        r.cost = ProposeProductionCost(recipe.value, r.quantity, Money(), Money(), recipe.baseQuantity);
        return RunProduction(db.session(), r, hook);
    }
    // "code direction quantity value kayitno belge" per journal row.
    QStringList journal()
    {
        QStringList out;
        for (const Row &r : db.firm().rows(u"SELECT stokkodu, girencikan, adet, tutari, kayitno, belge, "
                                           u"fiyati, ilgilikisi FROM evrakstok ORDER BY kayitno"_s))
            out << u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(
                r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)).toPlainString(),
                ToMoney(r.value(3)).toPlainString(), ToMoney(r.value(4)).toPlainString(),
                r.value(5).toString(), ToMoney(r.value(6)).toPlainString(), r.value(7).toString());
        return out;
    }

    StockDatabases db {GetParam()};
    qint64 lines = 0;
};

TEST_P(ProductionTest, ARunPostsTheProductInAndTheLinesOutByTheMadeShare)
{
    line(1, u"A"_s, "2", "5", "1");
    line(1, u"B"_s, "0.5", "6", "1");
    const Recipe recipe = LoadRecipe(db.firm(), u"P"_s);
    ASSERT_EQ(recipe.lines.size(), 2);
    EXPECT_EQ(recipe.value, money("13"));
    const Money before = db.counter(db.shared());

    const ProductionResult r = run(recipe, "3");
    ASSERT_EQ(r.outcome, ProductionResult::Outcome::Posted) << r.error.toStdString();
    const qint64 f = before.wholePart() + 1;
    EXPECT_EQ(r.productPostingNo, f);
    EXPECT_EQ(db.counter(db.shared()), before + money("3"));
    EXPECT_EQ(journal(),
              (QStringList {u"P GİREN 3 39 %1 S-ÜRET-%1 13 ÜRETİLDİ"_s.arg(f),
                            u"A ÇIKAN 6 30 %1 S-ÜRETİM-%2 5 MASA ÜRETİMİ İÇİN"_s.arg(f + 1).arg(f),
                            u"B ÇIKAN 1.5 9 %1 S-ÜRETİM-%2 6 MASA ÜRETİMİ İÇİN"_s.arg(f + 2).arg(f)}));
    EXPECT_EQ(db.cardTotals(u"P"_s), totals(money("3"), money("39"), {}, {}, money("3"), money("39")));
    EXPECT_EQ(db.cardTotals(u"A"_s), totals({}, {}, money("6"), money("30"), money("-6"), money("-30")));
    EXPECT_EQ(db.cardTotals(u"B"_s), totals({}, {}, money("1.5"), money("9"), money("-1.5"), money("-9")));
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT \"son alis fiyati\" FROM stok WHERE stokkodu = 'P'"_s).value),
              money("13"));
    for (const char *code : {"P", "A", "B"})
        EXPECT_EQ(db.recalculated(QString::fromLatin1(code)), db.cardTotals(QString::fromLatin1(code)))
            << code;
}

TEST_P(ProductionTest, TheShareIsRoundedToFourDecimalsAndABaseOfZeroConsumesNothing)
{
    struct Case
    {
        const char *base, *quantity, *aQuantity, *aValue;
    };
    for (const Case &c : {Case {"3", "1", "0.6666", "3.333"}, Case {"0", "2", "0", "0"}}) {
        SCOPED_TRACE(c.base);
        db.firm().exec(u"DELETE FROM uretim"_s);
        db.firm().exec(u"DELETE FROM evrakstok"_s);
        line(7, u"A"_s, "2", "5", c.base);
        const Recipe recipe = LoadRecipe(db.firm(), u"P"_s);
        ASSERT_EQ(run(recipe, c.quantity).outcome, ProductionResult::Outcome::Posted);
        const Rows a = db.firm().rows(u"SELECT adet, tutari FROM evrakstok WHERE stokkodu = 'A'"_s);
        ASSERT_EQ(a.size(), 1);
        EXPECT_EQ(ToMoney(a[0].value(0)), money(c.aQuantity));
        EXPECT_EQ(ToMoney(a[0].value(1)), money(c.aValue));
    }
}

TEST_P(ProductionTest, TheProposalAddsLabourAndFreightOnce)
{
    EXPECT_EQ(ProposeProductionCost(money("13"), money("3"), money("6"), money("3"), money("1")),
              money("48"));
    EXPECT_EQ(ProposeProductionCost(money("13"), money("3"), money("6"), money("3"), money("2")),
              money("24"));
    EXPECT_EQ(ProposeProductionCost(money("13"), money("3"), money("6"), money("3"), Money()), money("48"));
}

TEST_P(ProductionTest, TheLatestOfTwoRecipesIsShownAndRun)
{
    line(1, u"A"_s, "1", "5", "1");
    line(4, u"B"_s, "1", "6", "1");
    const Recipe recipe = LoadRecipe(db.firm(), u"P"_s);
    EXPECT_EQ(recipe.number, 4);
    EXPECT_EQ(recipe.value, money("6"));
    ASSERT_EQ(run(recipe, "1").outcome, ProductionResult::Outcome::Posted);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'A'"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'B'"_s), 1);
}

TEST_P(ProductionTest, AFailureAfterTheProductRowLeavesBothDatabasesAsTheyWere)
{
    line(1, u"A"_s, "2", "5", "1");
    const Recipe recipe = LoadRecipe(db.firm(), u"P"_s);
    const Money before = db.counter(db.shared());
    const ProductionResult r = run(recipe, "3", [] { return u"broken"_s; });
    EXPECT_EQ(r.outcome, ProductionResult::Outcome::Failed);
    EXPECT_EQ(db.counter(db.shared()), before);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.cardTotals(u"P"_s), totals({}, {}, {}, {}, {}, {}));
    EXPECT_TRUE(
        db.firm().scalar(u"SELECT \"son alis fiyati\" FROM stok WHERE stokkodu = 'P'"_s).value.isNull()
        || ToMoney(db.firm().scalar(u"SELECT \"son alis fiyati\" FROM stok WHERE stokkodu = 'P'"_s).value)
               .isZero());
}

TEST_P(ProductionTest, DeletingTheRunsProductRowTakesItsMaterials)
{
    line(1, u"A"_s, "2", "5", "1");
    line(1, u"B"_s, "0.5", "6", "1");
    const ProductionResult r = run(LoadRecipe(db.firm(), u"P"_s), "3");
    ASSERT_EQ(r.outcome, ProductionResult::Outcome::Posted);

    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const ItemMovements listed = ShowItemMovements(db.firm(), {u"P"_s, std::nullopt, QString()});
    ASSERT_EQ(listed.rows.size(), 1);
    const MovementDeleteResult deleted
        = DeleteStockMovement(db.session(), u"P"_s, u"MASA"_s, &listed.rows[0]);
    ASSERT_EQ(deleted.outcome, MovementDeleteOutcome::Deleted);
    EXPECT_EQ(deleted.removed, 3);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.cardTotals(u"A"_s), totals({}, {}, {}, {}, {}, {}));
}

TEST_P(ProductionTest, ASaveDrawsTheRecipeAndLineNumbersAndAnEditReplacesItsRows)
{
    auto counters = [&] {
        const Rows r = db.shared().rows(u"SELECT ftkno, ftdkno FROM kno"_s);
        return std::pair {ToMoney(r[0].value(0)).wholePart(), ToMoney(r[0].value(1)).wholePart()};
    };
    const auto [recipes, lines] = counters();
    const QList<RecipeLine> grid {
        {u"A"_s, u"TAHTA"_s, u"AD"_s, money("2"), money("5"), money("10"), money("7.5")},
        {QString(), QString(), QString(), money("1"), money("1"), money("1")},
        {u"B"_s, u"VİDA"_s, u"AD"_s, money("0.5"), money("6"), money("3")}};
    QString error;
    const qint64 first = SaveRecipe(db.session(), u"P"_s, u"1"_s, grid, 0, &error);
    ASSERT_EQ(error, QString());
    EXPECT_EQ(first, recipes + 1);
    EXPECT_EQ(counters(), std::pair(recipes + 1, lines + 4));
    const Recipe saved = LoadRecipe(db.firm(), u"P"_s);
    EXPECT_EQ(saved.lines.size(), 2);
    EXPECT_EQ(saved.value, money("13"));
    EXPECT_EQ(saved.lines[0].amount, money("7.5")) << "the free figure is kept";
    EXPECT_EQ(saved.lines[1].unit, u"AD"_s);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim WHERE kno = ?"_s,
                       {QVariant::fromValue(Money::fromInt(lines + 2))}),
              1);

    const qint64 edited = SaveRecipe(db.session(), u"P"_s, u"2"_s, grid.mid(0, 1), first, &error);
    EXPECT_EQ(edited, first + 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim"_s), 1);
    EXPECT_EQ(LoadRecipe(db.firm(), u"P"_s).baseQuantity, money("2"));
}

TEST_P(ProductionTest, ARecipeIsDeletedOnlyOnAYesWithTheRightAndAnOpenFirm)
{
    line(1, u"A"_s, "2", "5", "1");
    line(1, u"B"_s, "0.5", "6", "1");
    line(2, u"A"_s, "1", "5", "1", u"B"_s);
    struct Case
    {
        const char *name;
        bool right, locked;
        QList<Answer> answers;
        RecipeDeleteOutcome outcome;
        int left;
    };
    for (const Case &c : {Case {"no right", false, false, {}, RecipeDeleteOutcome::Nothing, 3},
                          Case {"locked", true, true, {}, RecipeDeleteOutcome::Nothing, 3},
                          Case {"no", true, false, {Answer::No}, RecipeDeleteOutcome::Declined, 3},
                          Case {"yes", true, false, {Answer::Yes}, RecipeDeleteOutcome::Deleted, 1}}) {
        SCOPED_TRACE(c.name);
        DialogsScope dialogs;
        dialogs->answers = c.answers;
        StockSession s = db.session();
        s.rightDelete = c.right;
        s.firmLocked = c.locked;
        EXPECT_EQ(DeleteRecipe(s, 1), c.outcome);
        EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim"_s), c.left);
        ASSERT_EQ(dialogs->entries.size(), c.answers.size());
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(dialogs->entries[0].text, u"BU ÜRETİM KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s);
            EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
        }
    }
    EXPECT_EQ(LoadRecipe(db.firm(), u"B"_s).number, 2);
}

TEST_P(ProductionTest, NoRecipeNoRun)
{
    const Recipe recipe = LoadRecipe(db.firm(), u"P"_s);
    EXPECT_FALSE(recipe.loaded());
    EXPECT_EQ(run(recipe, "3").outcome, ProductionResult::Outcome::NotRun);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
}

INSTANTIATE_TEST_SUITE_P(Counters, ProductionTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace
