// Income/expense cards: the code proposal, the save with its defaults and the copies in the
// movements, and the delete that a card with movements refuses.
#include "cash/income_expense/income_expense_cards.h"
#include "income_expense_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using cash::IncomeExpenseCard;
using cash::WorkOutcome;

class IncomeExpenseCardsTest : public ::testing::TestWithParam<bool>
{
protected:
    IncomeExpenseCardsTest()
        : db(GetParam())
    {
    }

    IncomeExpenseDatabases db;
    DialogsScope dialogs;
};

TEST_P(IncomeExpenseCardsTest, TheProposedCodeFollowsTheHighestCodeInTextOrder)
{
    const struct
    {
        QStringList codes;
        QString proposed;
    } cases[] = {
        {{}, u"0001"_s},         {{u"0009"_s, u"KASA"_s}, u"0010"_s}, {{u"0099"_s, u"0012"_s}, u"0100"_s},
        {{u"999"_s}, QString()}, {{u"99"_s, u"100"_s}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codes.join(u',').toStdString());
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM masraflar"_s).ok);
        for (const QString &code : c.codes)
            db.card(code, u"X"_s, u"GİDER"_s);
        const cash::ProposedCode p = cash::proposeIncomeExpenseCode(db.firm());
        EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        EXPECT_EQ(p.code, c.proposed);
    }
    EXPECT_EQ(cash::typedCardCode(u"A-1"_s), u"A_1"_s);
}

TEST_P(IncomeExpenseCardsTest, ANewCardTakesDashesForEmptyBoxesAndADuplicateIsRefused)
{
    IncomeExpenseCard card;
    card.code = u"0001"_s;
    card.name = u"KİRA"_s;
    card.kind = QString();
    card.vat = m("20");
    card.withholding = m("0.5");
    ASSERT_TRUE(cash::SaveIncomeExpenseCard(db.work(), card, true).done());
    const QVariantMap row = db.firm().selectRow(u"masraflar"_s, {{u"masrafkodu"_s, u"0001"_s}}).values;
    expectRow(row,
              {{u"masrafismi"_s, u"KİRA"_s},
               {u"grubu"_s, u"-"_s},
               {u"not"_s, u"-"_s},
               {u"aciklama"_s, u"-"_s},
               {u"b1"_s, u"-"_s},
               {u"b2"_s, u"-"_s},
               {u"tutari"_s, money("0")},
               {u"tutarf"_s, u"0"_s},
               {u"s1"_s, money("20")},
               {u"tev_oran"_s, money("0.5")}});

    const QStringList before = db.snapshot();
    const WorkOutcome again = cash::SaveIncomeExpenseCard(db.work(), card, true);
    EXPECT_EQ(again.kind, WorkOutcome::Kind::Refused);
    EXPECT_EQ(again.message, u"Bu Kod Önceden Tanımlanmış!!!"_s);
    EXPECT_EQ(again.title, u"UYARI"_s);
    EXPECT_EQ(db.snapshot(), before);

    // Silent refusals: no name, the code "0", no right, a locked firm.
    cash::IncomeExpenseWork w = db.work();
    IncomeExpenseCard other = card;
    other.code = u"0002"_s;
    other.name.clear();
    EXPECT_EQ(cash::SaveIncomeExpenseCard(w, other, true).kind, WorkOutcome::Kind::Ignored);
    other.name = u"X"_s;
    other.code = u"0"_s;
    EXPECT_EQ(cash::SaveIncomeExpenseCard(w, other, true).kind, WorkOutcome::Kind::Ignored);
    other.code = u"0002"_s;
    w.rightNewRecord = 0;
    EXPECT_EQ(cash::SaveIncomeExpenseCard(w, other, true).kind, WorkOutcome::Kind::Ignored);
    w = db.work();
    w.firmLocked = 1;
    EXPECT_EQ(cash::SaveIncomeExpenseCard(w, other, true).kind, WorkOutcome::Kind::Ignored);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_P(IncomeExpenseCardsTest, ARenameReachesTheMovementsAndTheKindStaysAsCreated)
{
    db.card(u"K1"_s, u"KİRA"_s, u"GİDER"_s);
    db.movement(u"K1"_s, u"5-5-5-K1"_s, 5, "10");
    db.movement(u"K2"_s, u"6-6-6-K2"_s, 6, "10");
    IncomeExpenseCard card = *cash::loadIncomeExpenseCard(db.firm(), u"K1"_s);
    card.name = u"DEPO KİRASI"_s;
    card.kind = u"GELİR"_s;
    ASSERT_TRUE(cash::SaveIncomeExpenseCard(db.work(), card, false).done());

    EXPECT_EQ(cash::loadIncomeExpenseCard(db.firm(), u"K1"_s)->kind, u"GİDER"_s);
    const Rows moves
        = db.firm().rows(u"SELECT masrafkodu, masrafismi, grubu FROM masrafhareketi ORDER BY masrafkodu"_s);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].value(1).toString(), u"DEPO KİRASI"_s);
    EXPECT_EQ(moves[0].value(2).toString(), u"GİDER"_s);
    EXPECT_EQ(moves[1].value(1).toString(), u"K2"_s);
    EXPECT_EQ(db.logActions(), QStringList {u"DÜZELT"_s});
}

TEST_P(IncomeExpenseCardsTest, ACardWithAMovementIsNotDeletedAndOneWithoutAfterThreeYes)
{
    db.card(u"K1"_s, u"KİRA"_s, u"GİDER"_s);
    db.card(u"K2"_s, u"ELEKTRİK"_s, u"GİDER"_s);
    db.movement(u"K1"_s, u"5-5-5-K1"_s, 5, "10");
    const QStringList before = db.snapshot();
    const WorkOutcome kept = cash::DeleteIncomeExpenseCard(db.work(), u"K1"_s);
    EXPECT_EQ(kept.kind, WorkOutcome::Kind::Refused);
    EXPECT_EQ(kept.message, u"Hesap hareketleri Bulunan Gelir-Gider Kartı Silinemez!"_s);

    // Any No of the three keeps the card; every question defaults to No.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_EQ(cash::DeleteIncomeExpenseCard(db.work(), u"K2"_s).kind, WorkOutcome::Kind::Ignored);
    EXPECT_EQ(db.snapshot(), before);
    for (const auto &e : dialogs->entries) {
        if (e.kind == u"ask"_s) {
            EXPECT_EQ(e.defaultAnswer, Answer::No);
        }
    }

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(cash::DeleteIncomeExpenseCard(db.work(), u"K2"_s).done());
    EXPECT_FALSE(cash::loadIncomeExpenseCard(db.firm(), u"K2"_s));
    EXPECT_EQ(db.logActions(), QStringList {u"SİL"_s});
}

INSTANTIATE_TEST_SUITE_P(Homes, IncomeExpenseCardsTest, ::testing::Bool(), incomeExpenseHome);

} // namespace
} // namespace zepo::test
