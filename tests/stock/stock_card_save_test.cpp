// Saving a stock card: the two presses, the opening movement, the counters, the refusals.
#include "stock/stock_card_save.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = StockCardSaveResult::Outcome;

// Each case runs with the counters in the firm database and in a separate shared database.
class StockCardSaveTest : public ::testing::TestWithParam<bool>
{
protected:
    StockCardInput input(const QString &code, const QString &name, const char *quantity = "",
                         const char *cost = "")
    {
        StockCardInput in;
        in.code = code;
        in.name = name;
        in.date = QDate(2024, 1, 2);
        in.openingQuantity = QString::fromLatin1(quantity);
        in.openingCost = QString::fromLatin1(cost);
        return in;
    }
    // Both presses, as the screen makes them.
    StockCardSaveResult save(StockCardMode mode, const StockCardInput &in, StockSession session)
    {
        const StockCardFirstPress first = openStockCardSave(session, mode, in);
        EXPECT_EQ(first.outcome, StockCardFirstPress::Outcome::PanelShown);
        return SaveStockCard(session, mode, in, first.opening);
    }
    StockCardSaveResult save(StockCardMode mode, const StockCardInput &in)
    {
        return save(mode, in, db.session());
    }

    // The card's opening rows: kayitno, adet, fiyati, ilgilikisi.
    Rows openingRows(const QString &code)
    {
        return db.firm().rows(
            u"SELECT kayitno, adet, fiyati, ilgilikisi, tarih, belge, fiyatf, tutarf FROM evrakstok "
            "WHERE stokkodu = ? AND ilgilikisi IN ('DÖNEM BAŞI MEVCUT', 'DEVREDEN STOK') ORDER BY id"_s,
            {code});
    }
    QVariant cardValue(const QString &code, const QString &column)
    {
        return db.firm().scalar(
            u"SELECT %1 FROM stok WHERE stokkodu = ?"_s.arg(db.firm().dialect().quote(column)), {code});
    }
    // A movement of another document beside the card's opening row.
    void movement(const QString &code, Direction direction, const char *quantity, const char *price,
                  qint64 number, const QString &description = u"MÜŞTERİ"_s)
    {
        db.movement(code, direction, quantity, price, number, QDate(2024, 2, 1), description);
    }

    StockDatabases db {GetParam()};
};

} // namespace

TEST_P(StockCardSaveTest, ANewCardWithAnOpeningQuantityDrawsOneNumberFromTheSharedCounters)
{
    const Money before = db.counter(db.shared());
    if (db.separateShared()) { // the firm's own counters row is not the one
        ASSERT_TRUE(db.firm().exec(u"UPDATE kno SET mhkno = 500"_s).ok);
    }
    const StockCardSaveResult r = save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "10", "2.50"));
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.text.toStdString();
    EXPECT_EQ(r.code, u"S1"_s);
    EXPECT_EQ(db.counter(db.shared()), before + Money::fromInt(1));
    EXPECT_EQ(r.postingNo, (before + Money::fromInt(1)).wholePart());
    if (db.separateShared()) {
        EXPECT_EQ(db.counter(db.firm()), Money::fromInt(500));
    }

    const CardTotals expected = totals(money("10"), money("25"), {}, {}, money("10"), money("25"));
    EXPECT_EQ(db.cardTotals(u"S1"_s), expected);
    EXPECT_EQ(db.cardTotals(u"S1"_s).nulls, 0);
    EXPECT_EQ(db.recalculated(u"S1"_s), expected);
    const Rows rows = openingRows(u"S1"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ToMoney(rows[0].value(0)).wholePart(), r.postingNo);
    EXPECT_EQ(ToMoney(rows[0].value(1)), money("10"));
    EXPECT_EQ(ToMoney(rows[0].value(2)), money("2.5"));
    EXPECT_EQ(rows[0].value(3).toString(), u"DÖNEM BAŞI MEVCUT"_s);
    EXPECT_EQ(dateOf(rows[0].value(4)), QDate(2024, 1, 2));
    EXPECT_EQ(rows[0].value(5).toString(), u"G-%1-0-0-0-S1-0-0"_s.arg(r.postingNo));
    EXPECT_EQ(rows[0].value(6).toString(), u"2.50"_s);
    EXPECT_EQ(rows[0].value(7).toString(), u"25.00"_s);
    // The card's own date is the date box as text; the log has the new card.
    EXPECT_EQ(cardValue(u"S1"_s, u"tarih"_s).toString(), u"02/01/2024"_s);
    EXPECT_EQ(ToMoney(cardValue(u"S1"_s, u"son alis fiyati"_s)), money("2.5"));
    EXPECT_EQ(
        db.count(u"SELECT COUNT(*) FROM user_log WHERE sayfa = 'STOK KART' AND islem_tipi = 'YENİ KAYIT' "
                 "AND islem_kodu = 'S1' AND kod = 'ali'"_s),
        1);
}

TEST_P(StockCardSaveTest, ANewCardWithoutOpeningQuantityTakesNoNumber)
{
    const Money before = db.counter(db.shared());
    const StockCardSaveResult r = save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "", "2.50"));
    ASSERT_EQ(r.outcome, Outcome::Saved);
    EXPECT_EQ(r.postingNo, 0);
    EXPECT_EQ(db.counter(db.shared()), before);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.cardTotals(u"S1"_s), CardTotals());
}

TEST_P(StockCardSaveTest, ACounterThatCannotCommitLeavesNoCardBehind)
{
    // Had the card committed before the counter, the next save would take its number again.
    if (!testingPostgres() || !db.separateShared())
        GTEST_SKIP()
            << "a failing commit needs a deferred trigger (PostgreSQL) in a separate shared database";
    const Database &s = db.shared();
    ASSERT_TRUE(s.exec(u"CREATE FUNCTION refuse_commit() RETURNS trigger AS $$ BEGIN "
                       "RAISE EXCEPTION 'sayaç kaydedilemedi'; END $$ LANGUAGE plpgsql"_s)
                    .ok);
    ASSERT_TRUE(s.exec(u"CREATE CONSTRAINT TRIGGER refuse_commit AFTER UPDATE ON kno DEFERRABLE INITIALLY "
                       "DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()"_s)
                    .ok);
    const Money before = db.counter(s);
    {
        ExpectedSqlFailures failing;
        EXPECT_EQ(save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "10", "2.50")).outcome, Outcome::Failed);
    }
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.counter(s), before);
}

TEST_P(StockCardSaveTest, ACorrectionReplacesTheOpeningRowUnderItsNumberBesideOtherMovements)
{
    ASSERT_EQ(save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "10", "2.50")).outcome, Outcome::Saved);
    const qint64 n = ToMoney(openingRows(u"S1"_s)[0].value(0)).wholePart();
    movement(u"S1"_s, Direction::Out, "4", "3", 900);
    const CardTotals before = db.cardTotals(u"S1"_s);
    const Money counter = db.counter(db.shared());

    StockCardInput in = input(u"S1"_s, u"ÇİVİ"_s, "12", "2.50");
    in.date = QDate(2023, 6, 30);
    const StockCardSaveResult r = save(StockCardMode::Correction, in);
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.text.toStdString();
    EXPECT_EQ(r.postingNo, n);
    EXPECT_EQ(db.counter(db.shared()), counter);
    const CardTotals after = db.cardTotals(u"S1"_s);
    EXPECT_EQ(after.inQuantity - before.inQuantity, money("2"));
    EXPECT_EQ(after.inValue - before.inValue, money("5"));
    EXPECT_EQ(after.leftQuantity, money("8"));
    EXPECT_EQ(after, db.recalculated(u"S1"_s));
    const Rows rows = openingRows(u"S1"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ToMoney(rows[0].value(0)).wholePart(), n);
    EXPECT_EQ(ToMoney(rows[0].value(1)), money("12"));
    // The row and the card both take the date box.
    EXPECT_EQ(dateOf(rows[0].value(4)), QDate(2023, 6, 30));
    EXPECT_EQ(cardValue(u"S1"_s, u"tarih"_s).toString(), u"30/06/2023"_s);
    EXPECT_EQ(ToMoney(cardValue(u"S1"_s, u"iskonto"_s)), money("1"));
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = 'DÜZELT'"_s), 1);
}

TEST_P(StockCardSaveTest, AnOpeningAtAFourDecimalCostKeepsTheRecalculationsTotals)
{
    ASSERT_EQ(save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "3", "35.7933")).outcome, Outcome::Saved);
    EXPECT_EQ(db.cardTotals(u"S1"_s).inValue, money("107.38"));
    EXPECT_EQ(db.cardTotals(u"S1"_s), db.recalculated(u"S1"_s));
    for (const char *quantity : {"4.125", "0"}) {
        SCOPED_TRACE(quantity);
        ASSERT_EQ(save(StockCardMode::Correction, input(u"S1"_s, u"ÇİVİ"_s, quantity, "35.7933")).outcome,
                  Outcome::Saved);
        EXPECT_EQ(db.cardTotals(u"S1"_s), db.recalculated(u"S1"_s));
    }
}

TEST_P(StockCardSaveTest, ACorrectionWithoutAnOpeningRowStillTakesANumber)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    for (const char *quantity : {"", "3"}) {
        const Money counter = db.counter(db.shared());
        const StockCardSaveResult r
            = save(StockCardMode::Correction, input(u"S1"_s, u"ÇİVİ"_s, quantity, "2"));
        ASSERT_EQ(r.outcome, Outcome::Saved) << quantity;
        EXPECT_EQ(db.counter(db.shared()), counter + Money::fromInt(1)) << quantity;
        EXPECT_EQ(r.postingNo, db.counter(db.shared()).wholePart());
    }
    // The first correction wrote no row, the second one.
    EXPECT_EQ(openingRows(u"S1"_s).size(), 1);
    EXPECT_EQ(db.cardTotals(u"S1"_s), db.recalculated(u"S1"_s));
}

TEST_P(StockCardSaveTest, OnlyTheOpeningRowTheFirstPressReadIsReplaced)
{
    // Carried stock of two kinds; the first by record is the one the panel shows.
    struct Case
    {
        const char *name;
        Direction carriedDirection; // of the later "DEVREDEN STOK" row
    } cases[] = {{"received", Direction::In}, {"issued", Direction::Out}};
    int i = 0;
    for (const Case &c : cases) {
        const QString code = u"S%1"_s.arg(++i);
        ASSERT_EQ(save(StockCardMode::New, input(code, code, "10", "2.50")).outcome, Outcome::Saved);
        movement(code, c.carriedDirection, "5", "3", 800 + i, u"DEVREDEN STOK"_s);
        const CardTotals before = db.cardTotals(code);

        const StockCardFirstPress first
            = openStockCardSave(db.session(), StockCardMode::Correction, input(code, code));
        ASSERT_TRUE(first.opening.has_value()) << c.name;
        EXPECT_EQ(first.opening->description, u"DÖNEM BAŞI MEVCUT"_s);
        EXPECT_EQ(first.opening->quantity, money("10"));
        EXPECT_FALSE(first.openingLocked);
        const StockCardSaveResult r = SaveStockCard(db.session(), StockCardMode::Correction,
                                                    input(code, code, "12", "2.50"), first.opening);
        ASSERT_EQ(r.outcome, Outcome::Saved) << c.name;

        const Rows rows = openingRows(code);
        ASSERT_EQ(rows.size(), 2) << c.name;
        EXPECT_EQ(ToMoney(rows[0].value(1)), money("5")) << c.name; // the carried row, untouched
        EXPECT_EQ(ToMoney(rows[1].value(1)), money("12")) << c.name;
        const CardTotals after = db.cardTotals(code);
        EXPECT_EQ(after.inQuantity - before.inQuantity, money("2")) << c.name;
        EXPECT_EQ(after.inValue - before.inValue, money("5")) << c.name;
        EXPECT_EQ(after, db.recalculated(code)) << c.name;
    }
}

// A carried negative remainder is taken back as the issue it was and written again as one, saved
// unchanged or with a new quantity, with or without the delete right.
TEST_P(StockCardSaveTest, ACarriedIssueReplacedByTheCorrectionStaysAnIssue)
{
    struct Case
    {
        const char *name;
        const char *quantity, *cost;
        bool rightDelete;
        CardTotals golden;
    } cases[] = {
        {"saved unchanged", "5", "3", true,
         totals(money("20"), money("40"), money("5"), money("15"), money("15"), money("25"))},
        {"a new quantity", "12", "2.50", true,
         totals(money("20"), money("40"), money("12"), money("30"), money("8"), money("10"))},
        {"without the delete right", "12", "2.50", false,
         totals(money("20"), money("40"), money("5"), money("15"), money("15"), money("25"))},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = u"S%1"_s.arg(++i);
        ASSERT_EQ(save(StockCardMode::New, input(code, u"ÇİVİ"_s + code)).outcome, Outcome::Saved);
        movement(code, Direction::Out, "5", "3", 700 + i, u"DEVREDEN STOK"_s);
        movement(code, Direction::In, "20", "2", 710 + i);
        StockSession session = db.session();
        session.rightDelete = c.rightDelete;
        const StockCardSaveResult r
            = save(StockCardMode::Correction, input(code, u"ÇİVİ"_s + code, c.quantity, c.cost), session);
        ASSERT_EQ(r.outcome, Outcome::Saved);
        EXPECT_EQ(r.postingNo, 700 + i);
        const Rows rows = openingRows(code);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(3).toString(), u"DEVREDEN STOK"_s);
        EXPECT_EQ(db.cardTotals(code), c.golden);
        EXPECT_EQ(db.cardTotals(code), db.recalculated(code));
    }
}

TEST_P(StockCardSaveTest, WithoutTheDeleteRightTheOpeningQuantityAndCostStay)
{
    ASSERT_EQ(save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "10", "2.50")).outcome, Outcome::Saved);
    StockSession session = db.session();
    session.rightDelete = false;
    const StockCardFirstPress first
        = openStockCardSave(session, StockCardMode::Correction, input(u"S1"_s, u"ÇİVİ"_s));
    ASSERT_TRUE(first.opening.has_value());
    EXPECT_TRUE(first.openingLocked);
    StockCardInput in = input(u"S1"_s, u"ÇİVİ ÇELİK"_s, "99", "9");
    const StockCardSaveResult r = SaveStockCard(session, StockCardMode::Correction, in, first.opening);
    ASSERT_EQ(r.outcome, Outcome::Saved);
    EXPECT_EQ(cardValue(u"S1"_s, u"stokismi"_s).toString(), u"ÇİVİ ÇELİK"_s);
    const Rows rows = openingRows(u"S1"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ToMoney(rows[0].value(1)), money("10"));
    EXPECT_EQ(ToMoney(rows[0].value(2)), money("2.5"));
    EXPECT_EQ(db.cardTotals(u"S1"_s), totals(money("10"), money("25"), {}, {}, money("10"), money("25")));
}

TEST_P(StockCardSaveTest, RefusalsSayTheirTextAndWriteNothing)
{
    db.card(u"S1"_s, u"ÇİVİ"_s,
            {{u"barkod1"_s, u"8690001"_s}, {u"grubu3"_s, u"A"_s}, {u"barkod4"_s, u"03"_s}});
    db.card(u"S2"_s, u"VİDA"_s, {{u"grubu3"_s, u"A"_s}});
    db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"ALT1"_s}});
    struct Case
    {
        StockCardMode mode;
        QString code, name, barcode, quantity;
        QString text, title;
        StockCardField focus;
    } cases[] = {
        {StockCardMode::New,
         u"S9"_s,
         u"ÇİVİ"_s,
         {},
         {},
         u"Bu İsimle Stok Önceden Açılmış !!!"_s,
         u"Uyarı"_s,
         StockCardField::Name},
        {StockCardMode::New,
         u"S1"_s,
         u"YENİ"_s,
         {},
         {},
         u"Bu Kodla Stok Bulundu! Farklı Bir Kod Kullanın."_s,
         u"UYARI"_s,
         StockCardField::None},
        {StockCardMode::New,
         u"ALT1"_s,
         u"YENİ"_s,
         {},
         {},
         u"Bu Kodla Alt Stok Kodu Bulundu! Farklı Bir Kod Kullanın."_s,
         u"UYARI"_s,
         StockCardField::None},
        {StockCardMode::New,
         u"S9"_s,
         u"YENİ"_s,
         u"8690001"_s,
         {},
         u"Bu Barkod Kodlu Stok Bulundu! Farklı Bir Barkod Kullanın."_s,
         u"UYARI"_s,
         StockCardField::None},
        {StockCardMode::Correction,
         u"S2"_s,
         u"VİDA"_s,
         u"8690001"_s,
         {},
         u"Bu Barkod Kodu Başka Stokda Kullanılmış (ÇİVİ) ! Farklı Bir Barkod Kullanın."_s,
         u"UYARI"_s,
         StockCardField::Barcode1},
        {StockCardMode::New,
         QString(31, u'K'),
         u"YENİ"_s,
         {},
         {},
         u"Stok Kodu En Fazla 30 Karakter Olabilir!"_s,
         u"UYARI"_s,
         StockCardField::None},
        {StockCardMode::New,
         u"S9"_s,
         u"YENİ"_s,
         u"123456789012345678901"_s,
         {},
         u"Barkod-1 En Fazla 20 Karakter Olabilir!"_s,
         u"UYARI"_s,
         StockCardField::None},
        {StockCardMode::New,
         u"S9"_s,
         u"YENİ"_s,
         {},
         u"-5"_s,
         u"Dönem Açılış Miktarı ve Maliyeti Sıfırdan Küçük Olamaz!"_s,
         u"UYARI"_s,
         StockCardField::None},
    };
    const Money counter = db.counter(db.shared());
    for (const Case &c : cases) {
        StockCardInput in = input(c.code, c.name);
        in.barcode1 = c.barcode;
        in.quickKey = u"03"_s; // taken from S1 only by a save that goes through
        in.group3 = u"A"_s;
        in.openingQuantity = c.quantity;
        in.openingCost = u"1"_s;
        const StockCardSaveResult r = SaveStockCard(db.session(), c.mode, in, std::nullopt);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.text.toStdString();
        EXPECT_EQ(r.message.text, c.text);
        EXPECT_EQ(r.message.title, c.title) << c.text.toStdString();
        EXPECT_EQ(r.message.focus, c.focus) << c.text.toStdString();
    }
    // The name is checked on the first press already.
    const StockCardFirstPress first
        = openStockCardSave(db.session(), StockCardMode::New, input(u"S9"_s, u"VİDA"_s));
    EXPECT_EQ(first.outcome, StockCardFirstPress::Outcome::Refused);
    EXPECT_EQ(first.refusal.text, u"Bu İsimle Stok Önceden Açılmış !!!"_s);
    EXPECT_EQ(first.refusal.icon, Icon::Critical);

    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok"_s), 2);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE stokismi = 'VİDA' AND barkod1 IS NULL"_s), 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM user_log"_s), 0);
    EXPECT_EQ(cardValue(u"S1"_s, u"barkod4"_s).toString(), u"03"_s);
    EXPECT_EQ(db.counter(db.shared()), counter);
}

TEST_P(StockCardSaveTest, NothingHappensOnALockedFirmWithoutAModeOrWithoutCodeAndName)
{
    StockSession locked = db.session();
    locked.firmLocked = true;
    const struct
    {
        StockSession session;
        StockCardMode mode;
        StockCardInput in;
    } cases[] = {
        {locked, StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s, "1", "1")},
        {db.session(), StockCardMode::None, input(u"S1"_s, u"ÇİVİ"_s, "1", "1")},
        {db.session(), StockCardMode::New, input(u"  "_s, u"ÇİVİ"_s, "1", "1")},
        {db.session(), StockCardMode::New, input(u"S1"_s, u"'\r' "_s, "1", "1")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(openStockCardSave(c.session, c.mode, c.in).outcome, StockCardFirstPress::Outcome::Nothing);
        EXPECT_EQ(SaveStockCard(c.session, c.mode, c.in, std::nullopt).outcome, Outcome::Nothing);
    }
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok"_s), 0);
}

TEST_P(StockCardSaveTest, TheNameCheckIgnoresTheCardItself)
{
    ASSERT_EQ(save(StockCardMode::New, input(u"S1"_s, u"ÇİVİ"_s)).outcome, Outcome::Saved);
    // Apostrophes and carriage returns go before the comparison.
    const StockCardSaveResult r = save(StockCardMode::Correction, input(u" S1 "_s, u" ÇİVİ'\r"_s));
    EXPECT_EQ(r.outcome, Outcome::Saved) << r.message.text.toStdString();
    const StockCardSaveResult other
        = SaveStockCard(db.session(), StockCardMode::New, input(u"S2"_s, u"ÇİVİ"_s), {});
    EXPECT_EQ(other.message.text, u"Bu İsimle Stok Önceden Açılmış !!!"_s);
}

TEST_P(StockCardSaveTest, AQuickKeyMovesWithinItsGroupOnly)
{
    db.card(u"A1"_s, u"A BİR"_s, {{u"grubu3"_s, u"A"_s}, {u"barkod4"_s, u"03"_s}});
    db.card(u"A2"_s, u"A İKİ"_s, {{u"grubu3"_s, u"A"_s}, {u"barkod4"_s, u"04"_s}});
    db.card(u"B1"_s, u"B BİR"_s, {{u"grubu3"_s, u"B"_s}, {u"barkod4"_s, u"03"_s}});
    StockCardInput in = input(u"A9"_s, u"A DOKUZ"_s);
    in.group3 = u"A"_s;
    in.quickKey = u"03"_s;
    ASSERT_EQ(save(StockCardMode::New, in).outcome, Outcome::Saved);
    const struct
    {
        QString code, key;
    } expected[] = {{u"A1"_s, u"0"_s}, {u"A2"_s, u"04"_s}, {u"B1"_s, u"03"_s}, {u"A9"_s, u"03"_s}};
    for (const auto &e : expected)
        EXPECT_EQ(cardValue(e.code, u"barkod4"_s).toString(), e.key) << e.code.toStdString();
}

TEST_P(StockCardSaveTest, EmptyBoxesTakeTheirDefaults)
{
    ASSERT_TRUE(db.firm().exec(u"UPDATE parametre SET kdv = 18"_s).ok);
    StockCardInput in = input(u"S1"_s, u"ÇİVİ"_s);
    in.salePrice1 = u"12.5"_s;
    in.salePrice2 = u"on iki"_s;
    in.purchaseVatRate = u"x"_s;
    in.purchaseVatIncluded = u"Q"_s;
    in.saleVatIncluded = u"H"_s;
    in.currency = u"USD"_s;
    in.boxQuantity = u"12"_s;
    in.date = QDate();
    const StockSession session = db.session();
    ASSERT_EQ(save(StockCardMode::New, in, session).outcome, Outcome::Saved);
    const NamedRow card = db.firm().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}});
    const QVariantMap expected {
        {u"birimi"_s, u"-"_s},         {u"grubu1"_s, u"-"_s},      {u"grubu3"_s, u"-"_s},
        {u"barkod1"_s, u"-"_s},        {u"barkod2"_s, u"-"_s},     {u"barkod3"_s, u"TL"_s},
        {u"barkod4"_s, u"0"_s},        {u"barkod5"_s, u"-"_s},     {u"not"_s, u"-"_s},
        {u"depo"_s, u"0"_s},           {u"kdv dahilmi"_s, u"E"_s}, {u"ambalaj cinsi"_s, u"H"_s},
        {u"tarih"_s, u"31/12/2023"_s},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(card.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(card.value(u"satis fiyati1"_s).value<Money>(), money("12.5"));
    EXPECT_EQ(card.value(u"satis fiyati2"_s).value<Money>(), Money());
    EXPECT_EQ(card.value(u"kdv orani"_s).value<Money>(), money("18"));
    EXPECT_EQ(card.value(u"kutu_adet"_s).value<Money>(), money("12"));
    EXPECT_EQ(card.value(u"iskonto"_s).value<Money>(), Money());
}

INSTANTIATE_TEST_SUITE_P(Counters, StockCardSaveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("SharedDatabase") : std::string("FirmDatabase");
                         });
