// Warehouse cards: codes, saving, deleting a card with its lines and emptying a warehouse.
#include "depot_fixture.h"
#include "stock/depot_cards.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class DepotCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.card(u"A1"_s, u"Elma"_s);
        db.warehouse(u"D01"_s);
        db.warehouse(u"D02"_s, u"YAN DEPO"_s);
        for (const char *w : {"D01", "D02"}) {
            DepotSlip s
                = db.slip(DepotSlipKind::Receipt, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "2", "1")},
                          QString::fromLatin1(w));
            ASSERT_TRUE(db.save(s).saved());
        }
    }
    int linesOf(const QString &code)
    {
        return db.count(u"SELECT count(*) FROM depohareket WHERE bankakodu = ?"_s, {code});
    }

    DepotDatabases db {false};
    DialogsScope dialogs;
};

} // namespace

TEST_F(DepotCardTest, ACodeIsTypedWithoutDashesAndNeverTheCentralStore)
{
    EXPECT_EQ(depotCodeTyped(u"D-01"_s), u"D_01"_s);
    const int before = db.count(u"SELECT count(*) FROM depotanit"_s);
    for (const QString &code : {QString(), u"MERKEZ"_s, u"D01"_s}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(SaveDepotCard(db.session(), {code, u"X"_s}, QString()), DepotCardSave::FocusCode);
    }
    EXPECT_EQ(db.count(u"SELECT count(*) FROM depotanit"_s), before);
    EXPECT_EQ(loadDepotCard(db.firm(), u"D01"_s)->name, u"ANA DEPO"_s)
        << "the card of that code is untouched";
}

TEST_F(DepotCardTest, ANewCardKeepsDashesForWhatWasLeftEmptyAndACorrectionChangesTheLoadedOne)
{
    ASSERT_EQ(SaveDepotCard(db.session(), {u"D-9"_s, u"Şube Depo"_s}, QString()), DepotCardSave::Saved);
    const std::optional<DepotCard> saved = loadDepotCard(db.firm(), u"D_9"_s);
    ASSERT_TRUE(saved);
    const QString d = u"-"_s;
    EXPECT_EQ(*saved, (DepotCard {u"D_9"_s, u"Şube Depo"_s, d, d, d, d, d, d}));
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT bakiye FROM depotanit WHERE bankakodu = 'D_9'"_s).value),
              Money());

    ASSERT_EQ(SaveDepotCard(db.session(), {u"D_9"_s, u"Yeni Ad"_s, u"İzmir"_s}, u"D_9"_s),
              DepotCardSave::Saved);
    EXPECT_EQ(loadDepotCard(db.firm(), u"D_9"_s)->city, u"İzmir"_s);
    EXPECT_EQ(db.count(u"SELECT count(*) FROM depotanit WHERE bankakodu = 'D_9'"_s), 1);
}

TEST_F(DepotCardTest, DeletingACardTakesItsLinesAndLeavesTheirMirrors)
{
    const QStringList movements = db.movements();
    dialogs->answers = {Answer::No};
    EXPECT_EQ(DeleteDepotCard(db.session(), u"D01"_s), DepotCardDelete::Declined);
    EXPECT_EQ(linesOf(u"D01"_s), 1);

    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(DeleteDepotCard(db.session(), u"D01"_s), DepotCardDelete::Deleted);
    EXPECT_FALSE(loadDepotCard(db.firm(), u"D01"_s));
    EXPECT_EQ(linesOf(u"D01"_s), 0);
    EXPECT_EQ(linesOf(u"D02"_s), 1);
    EXPECT_EQ(db.movements(), movements);
}

TEST_F(DepotCardTest, ResettingAWarehouseNeedsThreeYesAndTheDeleteRight)
{
    for (int noAt = 0; noAt < 3; ++noAt) {
        dialogs->answers = QList<Answer>(noAt, Answer::Yes) << Answer::No;
        EXPECT_EQ(ResetDepotAccount(db.session(), u"D01"_s), DepotCardDelete::Declined);
        EXPECT_EQ(linesOf(u"D01"_s), 1);
    }
    const QStringList asked {u"Seçilen Deponun Tüm hareketleri Silinecektir! Onaylıyor Musunuz?"_s,
                             u"Seçilen Deponun Hesabı Sıfırlanacaktır! Onaylıyor Musunuz?"_s};
    EXPECT_EQ(dialogs->entries.first().text, asked[0]);
    EXPECT_EQ(dialogs->entries.last().text, asked[1]);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);

    StockSession noDelete = db.session();
    noDelete.rightDelete = false;
    dialogs->entries.clear();
    EXPECT_EQ(ResetDepotAccount(noDelete, u"D01"_s), DepotCardDelete::Nothing);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    ASSERT_TRUE(db.firm().exec(u"UPDATE depotanit SET bakiye = 5"_s).ok);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(ResetDepotAccount(db.session(), u"D01"_s), DepotCardDelete::Deleted);
    EXPECT_TRUE(dialogs->said(u"Tamam"_s));
    EXPECT_EQ(linesOf(u"D01"_s), 0);
    EXPECT_EQ(linesOf(u"D02"_s), 1);
    EXPECT_TRUE(loadDepotCard(db.firm(), u"D01"_s));
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT bakiye FROM depotanit WHERE bankakodu = 'D01'"_s).value),
              Money());
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT bakiye FROM depotanit WHERE bankakodu = 'D02'"_s).value),
              money("5"));
}
