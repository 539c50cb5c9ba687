// The quick correction of stock cards: one value into one field of the marked cards.
#include "stock/quick_card_edit.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class QuickCardEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = db.session();
        session.rightCardEdit = true;
        const QVariantMap rates {{u"kdv orani"_s, amountOf("8")},
                                 {u"ambalaj durumu"_s, u"8"_s},
                                 {u"satis fiyati1"_s, amountOf("5")},
                                 {u"depo"_s, u"3"_s},
                                 {u"grubu1"_s, u"ESKİ"_s}};
        db.card(u"S1"_s, u"VİDA"_s, rates);
        db.card(u"S2"_s, u"ÇİVİ"_s, rates);
        db.card(u"S3"_s, u"AHŞAP"_s, rates);
    }
    QVariant value(const QString &code, const QString &column)
    {
        return db.firm()
            .scalar(u"SELECT %1 FROM stok WHERE stokkodu = ?"_s.arg(db.firm().dialect().quote(column)),
                    {code})
            .value;
    }
    QuickEditOutcome apply(const QString &field, const QString &value, const QStringList &codes)
    {
        dialogs->answers = {Answer::Yes};
        return ApplyQuickCardEdit(session, field, value, codes);
    }

    StockDatabases db {false};
    StockSession session;
    DialogsScope dialogs;
};

} // namespace

TEST_F(QuickCardEditTest, TheListIsEveryCardByName)
{
    const QuickEditList list = FillQuickEditList(db.firm());
    ASSERT_EQ(list.cards.size(), 3);
    EXPECT_EQ(list.cards[0].name, u"AHŞAP"_s);
    EXPECT_EQ(list.cards[0].code, u"S3"_s);
    EXPECT_EQ(list.cards[0].vatRate, money("8"));
    EXPECT_EQ(list.cards[0].price1, money("5"));
    EXPECT_EQ(list.cards[0].minimum, u"3"_s);
    EXPECT_EQ(list.cards[1].name, u"ÇİVİ"_s) << "Ç comes after C, before V";
}

TEST_F(QuickCardEditTest, AVatRateSetsBothRatesOfTheMarkedCardsOnly)
{
    ASSERT_EQ(apply(u"KDV ORANI"_s, u"20"_s, {u"S1"_s, u"S3"_s}), QuickEditOutcome::Applied);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"Seçilen Stok Kartlarında KDV ORANI Bilgisi Değişecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    for (const char16_t *code : {u"S1", u"S3"}) {
        EXPECT_EQ(ToMoney(value(QString::fromUtf16(code), u"kdv orani"_s)), money("20"));
        EXPECT_EQ(value(QString::fromUtf16(code), u"ambalaj durumu"_s).toString(), u"20"_s);
    }
    EXPECT_EQ(ToMoney(value(u"S2"_s, u"kdv orani"_s)), money("8"));
}

TEST_F(QuickCardEditTest, TextThatIsNoNumberWritesZeroIntoANumberField)
{
    struct Case
    {
        QString field;
        QString column;
    };
    const Case cases[] = {
        {u"SATIŞ FİYATI 1"_s, u"satis fiyati1"_s}, {u"SATIŞ FİYATI 2"_s, u"satis fiyati2"_s},
        {u"SATIŞ FİYATI 3"_s, u"satis fiyati3"_s}, {u"KDV ORANI"_s, u"kdv orani"_s},
        {u"KDV ORANI"_s, u"ambalaj durumu"_s},     {u"MİN.MİKTAR"_s, u"depo"_s},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(apply(u"SATIŞ FİYATI 1"_s, u"5"_s, {u"S1"_s}), QuickEditOutcome::Applied);
        ASSERT_EQ(apply(c.field, u"abc"_s, {u"S1"_s}), QuickEditOutcome::Applied);
        EXPECT_EQ(ToMoney(value(u"S1"_s, c.column)), Money()) << c.column.toStdString();
        EXPECT_FALSE(value(u"S1"_s, c.column).isNull());
    }
    ASSERT_EQ(apply(u"SATIŞ FİYATI 2"_s, u"12.75"_s, {u"S1"_s}), QuickEditOutcome::Applied);
    EXPECT_EQ(ToMoney(value(u"S1"_s, u"satis fiyati2"_s)), money("12.75"));
}

TEST_F(QuickCardEditTest, AGroupIsCopiedIntoEveryMovementOfTheItem)
{
    db.movement(u"S1"_s, Direction::In, "10", "2", 1, QDate(2024, 1, 2), u"ALIŞ"_s);
    db.movement(u"S1"_s, Direction::Out, "4", "3", 2, QDate(2024, 2, 2), u"SATIŞ"_s);
    db.movement(u"S2"_s, Direction::In, "1", "1", 3, QDate(2024, 2, 2), u"ALIŞ"_s);
    ASSERT_TRUE(
        db.firm().exec(u"UPDATE evrakstok SET fiyatf = 'ESKİ', tutarf = 'G2' WHERE kayitno = 1"_s).ok);

    ASSERT_EQ(apply(u"GRUP1"_s, u"HIRDAVAT"_s, {u"S1"_s, u"YOK"_s}), QuickEditOutcome::Applied);
    EXPECT_EQ(value(u"S1"_s, u"grubu1"_s).toString(), u"HIRDAVAT"_s);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'S1' AND fiyatf = 'HIRDAVAT'"_s), 2);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'S2' AND fiyatf = 'HIRDAVAT'"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE tutarf = 'G2'"_s), 1);

    ASSERT_EQ(apply(u"GRUP2"_s, u"VİDALAR"_s, {u"S1"_s}), QuickEditOutcome::Applied);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'S1' AND tutarf = 'VİDALAR'"_s), 2);
    ASSERT_EQ(apply(u"GRUP3"_s, u"G3"_s, {u"S1"_s}), QuickEditOutcome::Applied);
    EXPECT_EQ(value(u"S1"_s, u"grubu3"_s).toString(), u"G3"_s);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE stokkodu = 'S1' AND fiyatf = 'HIRDAVAT'"_s), 2);
}

TEST_F(QuickCardEditTest, NoAtTheQuestionAnEmptyBoxATooLongGroupOrAMissingRightChangeNothing)
{
    dialogs->answers = {Answer::No};
    EXPECT_EQ(ApplyQuickCardEdit(session, u"GRUP1"_s, u"YENİ"_s, {u"S1"_s}), QuickEditOutcome::Declined);
    EXPECT_EQ(ApplyQuickCardEdit(session, QString(), u"YENİ"_s, {u"S1"_s}), QuickEditOutcome::Nothing);
    EXPECT_EQ(ApplyQuickCardEdit(session, u"GRUP1"_s, QString(), {u"S1"_s}), QuickEditOutcome::Nothing);
    EXPECT_EQ(ApplyQuickCardEdit(session, u"GRUP1"_s, QString(31, u'X'), {u"S1"_s}),
              QuickEditOutcome::Refused);
    EXPECT_EQ(dialogs->entries.last().text, u"Veri En Fazla 30 Karakter Olabilir!"_s);
    StockSession noRight = session;
    noRight.rightCardEdit = false;
    StockSession locked = session;
    locked.firmLocked = true;
    EXPECT_EQ(ApplyQuickCardEdit(noRight, u"GRUP1"_s, u"YENİ"_s, {u"S1"_s}), QuickEditOutcome::Nothing);
    EXPECT_EQ(ApplyQuickCardEdit(locked, u"GRUP1"_s, u"YENİ"_s, {u"S1"_s}), QuickEditOutcome::Nothing);
    EXPECT_EQ(value(u"S1"_s, u"grubu1"_s).toString(), u"ESKİ"_s);
    EXPECT_EQ(dialogs->entries.size(), 2);

    // With no marked card the question is still asked, and nothing is written.
    EXPECT_EQ(apply(u"GRUP1"_s, u"YENİ"_s, {}), QuickEditOutcome::Applied);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE grubu1 = 'YENİ'"_s), 0);
}
