// Deleting a movement from the item movements screen: guards, questions and what goes with it.
#include "stock/item_movement_delete.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString question = u"SEÇİLEN İŞLEM SİLİNECEKTİR! ONAYLIYOR MUSUNUZ?"_s;

class ItemMovementDeleteTest : public ::testing::Test
{
protected:
    // One movement row written as its writer would, totals changed in place.
    void row(const QString &item, Direction direction, const char *quantity, const char *price, qint64 k,
             const QDate &day, const QString &code, const QString &description,
             const QString &customerNo = {})
    {
        StockRow r;
        r.stockCode = item;
        r.direction = direction;
        r.quantity = money(quantity);
        r.price = money(price);
        r.value = r.quantity * r.price;
        r.date = day.startOfDay();
        r.postingNo = k;
        r.code = code;
        r.description = description;
        r.customerNo = customerNo;
        db.post(r);
    }
    void warehouseLine(const QString &item, qint64 k)
    {
        db.insert(u"depohareket"_s,
                  {{u"sube"_s, item},
                   {u"kno"_s, amountOf(QByteArray::number(k).constData())},
                   {u"belge"_s, u"Ç-%1-%1-%1-D1"_s.arg(k)},
                   {u"bakiye"_s, amountOf("3")}});
    }
    // The listed row of `item` with record number k, as the grid holds it.
    ItemMovementRow listed(const QString &item, qint64 k)
    {
        const ItemMovements m = ShowItemMovements(db.firm(), {item, std::nullopt, QString()});
        for (const ItemMovementRow &r : m.rows)
            if (r.postingNo == k)
                return r;
        ADD_FAILURE() << "no row " << k;
        return {};
    }
    // "item/kayitno" of every movement row.
    QStringList journalRows()
    {
        QStringList out;
        for (const Row &r :
             db.firm().rows(u"SELECT stokkodu, kayitno FROM evrakstok ORDER BY stokkodu, kayitno"_s))
            out << r.value(0).toString() + u'/' + QString::number(ToMoney(r.value(1)).wholePart());
        return out;
    }
    QStringList warehouseLines()
    {
        QStringList out;
        for (const Row &r : db.firm().rows(u"SELECT sube, kno FROM depohareket ORDER BY sube, kno"_s))
            out << r.value(0).toString() + u'/' + QString::number(ToMoney(r.value(1)).wholePart());
        return out;
    }
    void yesThreeTimes() { dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes}; }

    StockDatabases db {false};
    DialogsScope dialogs;
};

} // namespace

TEST_F(ItemMovementDeleteTest, AProductRowTakesTheMaterialsOfOtherItemsAndEachItemIsWorkedOutAgain)
{
    db.card(u"P"_s, u"MASA"_s);
    db.card(u"M1"_s, u"TAHTA"_s);
    db.card(u"M2"_s, u"VİDA"_s);
    row(u"M1"_s, Direction::In, "10", "3", 1, QDate(2024, 1, 2), u"G-1-0-0-0-M1-0-0"_s,
        u"DÖNEM BAŞI MEVCUT"_s);
    row(u"P"_s, Direction::In, "5", "10", 100, QDate(2024, 3, 1), StockRowCode::productionProduct(100),
        u"ÜRETİLDİ"_s);
    row(u"M1"_s, Direction::Out, "2", "3", 101, QDate(2024, 3, 1), StockRowCode::productionMaterial(100),
        u"MASA ÜRETİMİ İÇİN"_s);
    row(u"M2"_s, Direction::Out, "4", "5", 102, QDate(2024, 3, 1), StockRowCode::productionMaterial(100),
        u"MASA ÜRETİMİ İÇİN"_s);
    // A warehouse line that happens to carry the number is no part of a production.
    warehouseLine(u"P"_s, 100);
    // Stale totals, so the recalculation shows.
    ASSERT_TRUE(db.firm().exec(u"UPDATE stok SET \"toplam giran mik\" = 99"_s).ok);

    yesThreeTimes();
    const ItemMovementRow product = listed(u"P"_s, 100);
    const MovementDeleteResult r = DeleteStockMovement(db.session(), u"P"_s, u"MASA"_s, &product);
    ASSERT_EQ(r.outcome, MovementDeleteOutcome::Deleted);
    EXPECT_EQ(r.removed, 3);
    EXPECT_EQ(r.items, (QStringList {u"M1"_s, u"M2"_s, u"P"_s}));
    EXPECT_EQ(journalRows(), (QStringList {u"M1/1"_s}));
    EXPECT_EQ(warehouseLines(), (QStringList {u"P/100"_s}));
    const Money zero;
    EXPECT_EQ(db.cardTotals(u"P"_s), totals(zero, zero, zero, zero, zero, zero));
    EXPECT_EQ(db.cardTotals(u"M1"_s), totals(money("10"), money("30"), zero, zero, money("10"), money("30")));
    EXPECT_EQ(db.cardTotals(u"M2"_s), totals(zero, zero, zero, zero, zero, zero));

    const Rows log = db.firm().rows(
        u"SELECT kod, sayfa, islem_ack, islem_tipi, islem_id, islem_kodu, islem_tutar FROM user_log ORDER BY islem_tutar"_s);
    ASSERT_EQ(log.size(), 3);
    const QStringList amounts {u"6"_s, u"20"_s, u"50"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].value(0), u"ali"_s);
        EXPECT_EQ(log[i].value(1), u"STOK İŞLEMLERİ"_s);
        EXPECT_EQ(log[i].value(2), u"01/03/2024 MASA-ÜRETİLDİ"_s);
        EXPECT_EQ(log[i].value(3), u"SİL"_s);
        EXPECT_EQ(ToMoney(log[i].value(4)), Money::fromInt(100));
        EXPECT_EQ(log[i].value(5), u"P"_s);
        EXPECT_EQ(ToMoney(log[i].value(6)), ToMoney(amounts[i]));
    }
}

TEST_F(ItemMovementDeleteTest, EachDeleteKeepsToItsKindNotToTheBareNumber)
{
    db.card(u"X"_s, u"KALEM"_s);
    db.card(u"W"_s, u"SİLGİ"_s);
    db.card(u"Y"_s, u"DEFTER"_s);
    row(u"X"_s, Direction::Out, "1", "4", 200, QDate(2024, 4, 1), u"Ç-ST-200"_s, u"MÜŞTERİ"_s);
    // Older data: a material row under the same number as a plain sale, and another item's row
    // of that number.
    row(u"Y"_s, Direction::Out, "2", "1", 201, QDate(2024, 4, 1), StockRowCode::productionMaterial(200),
        u"ÜRETİM İÇİN"_s);
    row(u"Y"_s, Direction::In, "7", "1", 200, QDate(2024, 4, 1), u"G-ST-200"_s, u"TEDARİKÇİ"_s);
    warehouseLine(u"X"_s, 200);
    // A warehouse slip's mirror row and its line; the line of the next slip stays.
    row(u"W"_s, Direction::Out, "3", "2", 300, QDate(2024, 4, 2),
        StockRowCode::warehouseMirror(Direction::Out, 300, u"D1"_s, u"0"_s), u"ANA DEPO"_s, u"Depo"_s);
    warehouseLine(u"W"_s, 300);
    warehouseLine(u"W"_s, 301);

    const struct
    {
        QString item;
        qint64 k;
        QStringList journal;
        QStringList warehouse;
    } cases[] = {
        {u"X"_s, 200, {u"W/300"_s, u"Y/200"_s, u"Y/201"_s}, {u"W/300"_s, u"W/301"_s, u"X/200"_s}},
        {u"W"_s, 300, {u"Y/200"_s, u"Y/201"_s}, {u"W/301"_s, u"X/200"_s}},
    };
    for (const auto &c : cases) {
        yesThreeTimes();
        const ItemMovementRow chosen = listed(c.item, c.k);
        const MovementDeleteResult r = DeleteStockMovement(db.session(), c.item, c.item, &chosen);
        EXPECT_EQ(r.outcome, MovementDeleteOutcome::Deleted) << c.item.toStdString();
        EXPECT_EQ(r.removed, 1);
        EXPECT_EQ(r.items, QStringList {c.item});
        EXPECT_EQ(journalRows(), c.journal) << c.item.toStdString();
        EXPECT_EQ(warehouseLines(), c.warehouse) << c.item.toStdString();
    }
}

TEST_F(ItemMovementDeleteTest, GuardsRefusalsAndANoChangeNothing)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    row(u"S1"_s, Direction::In, "10", "2", 1, QDate(2024, 1, 31), u"G-1-0-0-0-S1-0-0"_s,
        u"DÖNEM BAŞI MEVCUT"_s);
    row(u"S1"_s, Direction::Out, "1", "2", 2, QDate(2024, 2, 1), u"S-2"_s, u"ARAÇ - 34 AB 12"_s);
    row(u"S1"_s, Direction::Out, "1", "2", 3, QDate(2024, 2, 2), u"Ç-ST-3"_s, u"MÜŞTERİ"_s);

    StockSession locked = db.session();
    locked.firmLocked = true;
    StockSession noRight = db.session();
    noRight.rightDelete = false;
    StockSession closed = db.session();
    closed.closedPeriodDate = QDate(2024, 1, 31);
    const ItemMovementRow opening = listed(u"S1"_s, 1);
    const ItemMovementRow vehicle = listed(u"S1"_s, 2);
    const ItemMovementRow sale = listed(u"S1"_s, 3);
    const struct
    {
        const char *what;
        StockSession session;
        const ItemMovementRow *chosen;
        QList<Answer> answers;
        MovementDeleteOutcome outcome;
        QString message; // said, else the questions' count
        int questions;
    } cases[] = {
        {"locked firm", locked, &sale, {}, MovementDeleteOutcome::Nothing, {}, 0},
        {"no right", noRight, &sale, {}, MovementDeleteOutcome::Nothing, {}, 0},
        {"no row", db.session(), nullptr, {}, MovementDeleteOutcome::Nothing, {}, 0},
        {"vehicle row",
         db.session(),
         &vehicle,
         {},
         MovementDeleteOutcome::Refused,
         u"Araç Hareketinden Siliniz !"_s,
         0},
        {"dated on the closed day",
         closed,
         &opening,
         {},
         MovementDeleteOutcome::Refused,
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s,
         0},
        {"third No",
         db.session(),
         &sale,
         {Answer::Yes, Answer::Yes, Answer::No},
         MovementDeleteOutcome::Declined,
         {},
         3},
        {"first No", db.session(), &sale, {Answer::No}, MovementDeleteOutcome::Declined, {}, 1},
    };
    for (const auto &c : cases) {
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        EXPECT_EQ(DeleteStockMovement(c.session, u"S1"_s, u"ÇİVİ"_s, c.chosen).outcome, c.outcome) << c.what;
        if (!c.message.isEmpty()) {
            ASSERT_EQ(dialogs->entries.size(), 1) << c.what;
            EXPECT_EQ(dialogs->entries[0].text, c.message);
            EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
            EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
        } else {
            ASSERT_EQ(dialogs->entries.size(), c.questions) << c.what;
            for (const auto &e : dialogs->entries) {
                EXPECT_EQ(e.text, question);
                EXPECT_EQ(e.title, u"UYARI"_s);
                EXPECT_EQ(e.icon, Icon::Warning);
                EXPECT_EQ(e.defaultAnswer, Answer::No);
            }
        }
        EXPECT_EQ(journalRows(), (QStringList {u"S1/1"_s, u"S1/2"_s, u"S1/3"_s})) << c.what;
        EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM user_log"_s), 0) << c.what;
    }
    // A day after the closed period is open again.
    yesThreeTimes();
    EXPECT_EQ(DeleteStockMovement(closed, u"S1"_s, u"ÇİVİ"_s, &sale).outcome, MovementDeleteOutcome::Deleted);
    EXPECT_EQ(journalRows(), (QStringList {u"S1/1"_s, u"S1/2"_s}));
}
