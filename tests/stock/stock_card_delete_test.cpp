// Deleting a stock card: its refusals, the three questions, and what goes in one transaction.
#include "stock/stock_card_delete.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString question = u"SEÇİLEN STOK KARTI VE İŞLEMLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s;

class StockCardDeleteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.card(u"S1"_s, u"ÇİVİ"_s);
        db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"A-1"_s}});
        db.insert(u"stok_referanslar"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"R-1"_s}});
        db.insert(u"efatura_eslestirme"_s,
                  {{u"kod"_s, u"S1"_s}, {u"kart"_s, u"STK"_s}, {u"aciklama"_s, u"CIVI"_s}});
        // An expense card's match of the same code, and another item's codes.
        db.insert(u"efatura_eslestirme"_s,
                  {{u"kod"_s, u"S1"_s}, {u"kart"_s, u"GG"_s}, {u"aciklama"_s, u"NAKLIYE"_s}});
        db.card(u"S2"_s, u"VİDA"_s);
        db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"S2"_s}, {u"kod"_s, u"A-2"_s}});
    }
    // Rows of the item in each table it has rows in.
    QList<int> itemRows()
    {
        return {db.count(u"SELECT COUNT(*) FROM stok WHERE stokkodu = 'S1'"_s),
                db.count(u"SELECT COUNT(*) FROM stok_altkod WHERE stokkodu = 'S1'"_s),
                db.count(u"SELECT COUNT(*) FROM stok_referanslar WHERE stokkodu = 'S1'"_s),
                db.count(u"SELECT COUNT(*) FROM efatura_eslestirme WHERE kod = 'S1'"_s)};
    }

    StockDatabases db {false};
    DialogsScope dialogs;
};

} // namespace

TEST_F(StockCardDeleteTest, AnItemThatWasUsedIsRefusedBeforeAnyQuestion)
{
    struct Case
    {
        const char16_t *table;
        QVariantMap row;
        QString message;
    };
    const Case cases[] = {
        {u"evrakstok",
         {{u"stokkodu"_s, u"S1"_s}, {u"girencikan"_s, u"GİREN"_s}},
         u"İşlem Yapılan Stok Silinemez!"_s},
        {u"barkod",
         {{u"kod"_s, u"S1"_s}, {u"mik"_s, amountOf("1")}},
         u"Barkodlu Satış Hareketi Olan Stok Silinemez!"_s},
        // An invoice's warehouse line.
        {u"depohareket",
         {{u"sube"_s, u"S1"_s},
          {u"evrakno"_s, u"FTR-12"_s},
          {u"belge"_s, u"G-5-5-5-D1"_s},
          {u"bakiye"_s, amountOf("2")}},
         u"İşlem Yapılan Stok Silinemez!"_s},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromUtf16(c.table);
        db.insert(table, c.row);
        dialogs->entries.clear();
        EXPECT_EQ(DeleteStockCard(db.session(), u"S1"_s, u"ÇİVİ"_s), StockCardDeleteOutcome::Refused);
        ASSERT_EQ(dialogs->entries.size(), 1) << table.toStdString();
        EXPECT_EQ(dialogs->entries[0].text, c.message);
        EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
        EXPECT_EQ(itemRows(), (QList<int> {1, 1, 1, 2})) << table.toStdString();
        EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM %1"_s.arg(table)), 1) << "the use stays";
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM %1"_s.arg(table)).ok);
    }
}

TEST_F(StockCardDeleteTest, ANoAtAnyOfTheThreeQuestionsLeavesEverything)
{
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_EQ(DeleteStockCard(db.session(), u"S1"_s, u"ÇİVİ"_s), StockCardDeleteOutcome::Declined);
    ASSERT_EQ(dialogs->entries.size(), 3);
    for (const auto &e : dialogs->entries) {
        EXPECT_EQ(e.text, question);
        EXPECT_EQ(e.title, u"UYARI"_s);
        EXPECT_EQ(e.defaultAnswer, Answer::No);
        EXPECT_EQ(e.icon, Icon::Warning);
    }
    EXPECT_EQ(itemRows(), (QList<int> {1, 1, 1, 2}));
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM user_log"_s), 0);
}

TEST_F(StockCardDeleteTest, ThreeYesesDeleteTheCardWithItsCodesAndMatchesAndLogIt)
{
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteStockCard(db.session(), u"S1"_s, u"ÇİVİ"_s), StockCardDeleteOutcome::Deleted);
    EXPECT_EQ(itemRows(), (QList<int> {0, 0, 0, 1}));
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM efatura_eslestirme WHERE kod = 'S1' AND kart = 'GG'"_s), 1)
        << "the expense card's match stays";
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE stokkodu = 'S2'"_s), 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok_altkod WHERE stokkodu = 'S2'"_s), 1);
    const Rows log = db.firm().rows(u"SELECT kod, sayfa, islem_ack, islem_tipi, islem_kodu FROM user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], (Row {u"ali"_s, u"STOK KART"_s, u"ÇİVİ"_s, u"SİL"_s, u"S1"_s}));
}

TEST_F(StockCardDeleteTest, WithoutTheRightOrOnALockedFirmNothingIsAsked)
{
    StockSession noRight = db.session();
    noRight.rightDelete = false;
    StockSession locked = db.session();
    locked.firmLocked = true;
    EXPECT_EQ(DeleteStockCard(noRight, u"S1"_s, u"ÇİVİ"_s), StockCardDeleteOutcome::Nothing);
    EXPECT_EQ(DeleteStockCard(locked, u"S1"_s, u"ÇİVİ"_s), StockCardDeleteOutcome::Nothing);
    EXPECT_EQ(DeleteStockCard(db.session(), QString(), QString()), StockCardDeleteOutcome::Nothing);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(itemRows(), (QList<int> {1, 1, 1, 2}));
}
