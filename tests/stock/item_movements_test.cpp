// An item's totals and its movements with the running quantity.
#include "core/schema/creation.h"
#include "stock/item_movements.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ItemMovementsTest : public ::testing::Test
{
protected:
    void post(const QString &code, Direction direction, const char *quantity, const char *price,
              const QDate &day, const QString &description, const QString &project = QString())
    {
        db.movement(code, direction, quantity, price, ++m_posting, day, description, project);
    }
    // Opening 10, a sale of 4, a count surplus of 1; the sale and the count on one day.
    void threeMovements()
    {
        db.card(u"S1"_s, u"ÇİVİ"_s, {{u"barkod1"_s, u"8690001"_s}, {u"kutu_barkod"_s, u"8690002"_s}});
        db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"ESKİ-1"_s}});
        post(u"S1"_s, Direction::In, "10", "2.50", QDate(2023, 12, 31), u"DÖNEM BAŞI MEVCUT"_s, u"P1"_s);
        post(u"S1"_s, Direction::Out, "4", "3", QDate(2024, 2, 1), u"MÜŞTERİ"_s, u"-"_s);
        post(u"S1"_s, Direction::In, "1", "2.50", QDate(2024, 2, 1), u"SAYIM FAZLASI"_s, u"MERKEZ"_s);
        // Another item's rows stay out of the list.
        db.card(u"S2"_s, u"VİDA"_s);
        post(u"S2"_s, Direction::In, "50", "1", QDate(2024, 1, 5), u"DEVREDEN STOK"_s, u"P9"_s);
    }
    static QList<Money> balances(const ItemMovements &m)
    {
        QList<Money> out;
        for (const ItemMovementRow &r : m.rows)
            out << r.balance;
        return out;
    }

    StockDatabases db {false};
    qint64 m_posting = 0;
};

} // namespace

TEST_F(ItemMovementsTest, ListsTheItemsRowsByDateWithTheRunningQuantity)
{
    threeMovements();
    const ItemMovements m = ShowItemMovements(db.firm(), {u"S1"_s, std::nullopt, QString()});
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.error, QString());
    EXPECT_EQ(m.stockName, u"ÇİVİ"_s);
    EXPECT_EQ(balances(m), (QList<Money> {money("10"), money("6"), money("7")}));
    EXPECT_EQ(m.leftQuantity, money("7"));
    EXPECT_EQ(m.inQuantity, money("11"));
    EXPECT_EQ(m.inValue, money("27.5"));
    EXPECT_EQ(m.outValue, money("12"));
    EXPECT_EQ(m.leftValue, money("15.5"));
    // Issued 4 for 12.00 against an average cost of 27.50 / 11.
    EXPECT_EQ(m.margin, money("2"));
    EXPECT_EQ(m.projectCodes, (QStringList {u"MERKEZ"_s, u"P1"_s}));
    EXPECT_EQ(itemMovementCount(m), u"Kayıt Sayısı : 3"_s);

    const QStringList sale = itemMovementTexts(m.rows[1], 2, 4);
    ASSERT_EQ(sale.size(), itemMovementHeadings().size());
    EXPECT_EQ(
        sale,
        (QStringList {u"01/02/2024"_s, u"ÇIKAN"_s, u"FTR-2"_s, u"0"_s, QString(), u"4.00"_s, u"6.00"_s,
                      u"3.0000"_s, u"12.0000"_s, u"MÜŞTERİ"_s, u"0"_s, u"0"_s, QString(), u"2"_s, u"6"_s}));
}

TEST_F(ItemMovementsTest, FindsTheCardByCodeMainBarcodeOrAlternativeCode)
{
    threeMovements();
    const struct
    {
        QString text;
        bool found;
    } cases[] = {
        {u"S1"_s, true},     {u"8690001"_s, true},
        {u"ESKİ-1"_s, true}, {u"8690002"_s, false}, // a box barcode is not looked up here
        {u"YOK"_s, false},
    };
    for (const auto &c : cases) {
        const ItemMovements m = ShowItemMovements(db.firm(), {c.text, std::nullopt, QString()});
        EXPECT_EQ(m.found, c.found) << c.text.toStdString();
        EXPECT_EQ(m.error, QString());
        EXPECT_EQ(m.stockCode, c.found ? u"S1"_s : QString()) << c.text.toStdString();
        EXPECT_EQ(m.rows.size(), c.found ? 3 : 0) << c.text.toStdString();
    }
}

TEST_F(ItemMovementsTest, FiltersStartTheRunningQuantityAtZero)
{
    threeMovements();
    const struct
    {
        std::optional<Direction> direction;
        QString project;
        QList<Money> balances;
    } cases[] = {
        {Direction::Out, QString(), {money("-4")}},
        {Direction::In, QString(), {money("10"), money("11")}},
        {std::nullopt, u"MERKEZ"_s, {money("1")}},
        {Direction::Out, u"MERKEZ"_s, {}},
        {std::nullopt, u"Tüm Liste"_s, {money("10"), money("6"), money("7")}},
    };
    for (const auto &c : cases) {
        const ItemMovements m = ShowItemMovements(db.firm(), {u"S1"_s, c.direction, c.project});
        EXPECT_EQ(balances(m), c.balances) << c.project.toStdString();
        // The project list always covers all the item's rows.
        EXPECT_EQ(m.projectCodes, (QStringList {u"MERKEZ"_s, u"P1"_s}));
    }
}

TEST_F(ItemMovementsTest, AnItemThatReceivedNothingHasNoMarginAndOddDirectionsAreIssues)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    post(u"S1"_s, Direction::Out, "2", "5", QDate(2024, 1, 1), u"MÜŞTERİ"_s);
    post(u"S1"_s, Direction::Out, "1", "5", QDate(2024, 1, 2), u"ESKİ KAYIT"_s);
    // A direction no writer of ours writes, as older data may hold.
    ASSERT_TRUE(db.firm()
                    .exec(u"UPDATE evrakstok SET girencikan = ? WHERE kayitno = ?"_s, {u"DEVİR"_s, m_posting})
                    .ok);
    const ItemMovements m = ShowItemMovements(db.firm(), {u"S1"_s, std::nullopt, QString()});
    EXPECT_EQ(m.margin, Money());
    ASSERT_EQ(m.rows.size(), 2);
    EXPECT_FALSE(m.rows[1].received);
    EXPECT_EQ(m.rows[1].directionText, u"DEVİR"_s);
    EXPECT_EQ(balances(m), (QList<Money> {money("-2"), money("-3")}));
    EXPECT_EQ(m.projectCodes, QStringList());
}

TEST_F(ItemMovementsTest, TheUpgradeGivesAnOlderJournalItsIndexes)
{
    const Database &f = db.firm();
    ASSERT_TRUE(f.exec(u"DROP INDEX ix_evrakstok_stokkodu_tarih"_s).ok);
    ASSERT_TRUE(f.exec(u"DROP INDEX ix_evrakstok_kayitno"_s).ok);
    upgradeFirmDatabase(f);
    for (const QString &index : {u"ix_evrakstok_stokkodu_tarih"_s, u"ix_evrakstok_kayitno"_s})
        EXPECT_TRUE(f.dialect().indexExists(f, index)) << index.toStdString();
}
