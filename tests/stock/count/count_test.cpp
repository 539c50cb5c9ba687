// Counting: the item a code names, book quantities and prices at a date, the count list, its
// save to the central stock or a warehouse, and a saved count's list, pricing and deletions;
// with the counters in the firm's database or apart.
#include "../depot_fixture.h"
#include "core/workbook/workbook.h"
#include "import_amounts.h"
#include "stock/count/count_exchange.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate countDay(2024, 5, 17); // the session's today
const QString saveQuestion = u"Girilen Sayım Bilgileri Stoklara İşlenecektir! Onaylıyor Musunuz?"_s;

class CountTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"barozet"_s)));
        db.card(u"A1"_s, u"Elma"_s,
                {{u"barkod1"_s, u"869001"_s},
                 {u"kutu_barkod"_s, u"KUTU1"_s},
                 {u"grubu1"_s, u"MEYVE"_s},
                 {u"satis fiyati1"_s, amountOf("15")}});
        db.card(u"B2"_s, u"Armut"_s, {{u"barkod2"_s, u"869002"_s}, {u"satis fiyati1"_s, amountOf("7")}});
        db.card(u"C3"_s, u"Ceviz"_s, {{u"grubu1"_s, u"KURU"_s}});
        db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"C3"_s}, {u"kod"_s, u"ALT3"_s}});
        db.warehouse(u"D01"_s);
        db.movement(u"A1"_s, Direction::In, "10", "4", 1, QDate(2024, 5, 1), u"ALIŞ"_s);
        db.movement(u"B2"_s, Direction::In, "5", "2", 2, QDate(2024, 5, 2), u"ALIŞ"_s);
    }
    CountList listOf(std::initializer_list<std::pair<const char *, const char *>> counts,
                     const CountPlace &place = {})
    {
        CountList list;
        for (const auto &[code, quantity] : counts) {
            EXPECT_EQ(list.addItem(session, place, countDay, QString::fromLatin1(code)).kind,
                      CountList::Added::Added);
            if (quantity) {
                EXPECT_TRUE(list.addQuantity(QString::fromLatin1(quantity)));
            }
        }
        return list;
    }
    CountOutcome save(const CountList &list, const CountPlace &place = {})
    {
        dialogs->answers << Answer::Yes;
        return SaveStockCount(session, place, countDay, list);
    }
    // "code girencikan ilgilikisi adet cinsi belge" of the count rows.
    QStringList countRows()
    {
        QStringList out;
        for (const Row &r :
             db.firm().rows(u"SELECT stokkodu, girencikan, ilgilikisi, adet, cinsi, belge FROM "
                            "evrakstok WHERE fisno = 'SAYIM' ORDER BY kayitno"_s))
            out << QStringList {r.value(0).toString(),
                                r.value(1).toString(),
                                r.value(2).toString(),
                                ToMoney(r.value(3)).toPlainString(),
                                ToMoney(r.value(4)).toPlainString(),
                                r.value(5).toString()}
                       .join(u' ');
        return out;
    }
    static CountPlace warehouse() { return {u"D01"_s, u"ANA DEPO"_s}; }
    // A blank workbook on its first sheet.
    void blankSheet(Workbook &book, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        ASSERT_TRUE(Workbook::createBlank(path));
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
    }
    // A sheet of A1 counted 5 in row 2 and B2 counted `cell` in row 3, imported into a new list
    // at `decimals`: B2's count, or the refusal that left the list empty.
    ImportedAmount importedQuantity(const QVariant &cell, int decimals = 2)
    {
        Workbook book;
        blankSheet(book, u"sayim.xlsx"_s);
        book.setCell(2, 2, u"A1"_s);
        book.setCell(2, 3, u"5"_s);
        book.setCell(3, 2, u"B2"_s);
        book.setCell(3, 3, cell);
        StockSession s = session;
        s.amountDecimals = decimals;
        CountList list;
        QString error;
        const int taken = importCountRows(s, {}, countDay, list, book, &error);
        if (!error.isEmpty()) {
            EXPECT_EQ(taken, 0);
            EXPECT_TRUE(list.isEmpty());
            return {std::nullopt, error};
        }
        EXPECT_EQ(taken, 2);
        if (list.rows().size() != 2)
            return {std::nullopt, u"rows: %1"_s.arg(list.rows().size())};
        return {list.rows()[1].counted, {}};
    }
    QTemporaryDir m_dir;

    DepotDatabases db {GetParam()};
    StockSession session = db.session();
    DialogsScope dialogs;
};

} // namespace

TEST_P(CountTest, ACentralCountPostsEachDifferenceAndTheCardsFollow)
{
    db.card(u"D4"_s, u"Dut"_s);
    const qint64 before = db.mhkno();
    // A1: 8 on 10, B2: 5 on 5, C3 listed but never counted.
    CountList list = listOf({{"869001", "8"}, {"869002", "5"}, {"ALT3", nullptr}});
    ASSERT_EQ(save(list), CountOutcome::Done);

    const qint64 c = before;
    EXPECT_EQ(db.mhkno(), before + 4);
    EXPECT_EQ(countRows(),
              (QStringList {u"A1 ÇIKAN SAYIM EKSİĞİ 2 10 Ç-%1-0-0-0-0-0-0"_s.arg(c + 1),
                            u"B2 ÇIKAN SAYIM NETİ 0 5 Ç-%1-0-0-0-0-0-0"_s.arg(c + 2),
                            u"C3 ÇIKAN SAYIM NETİ 0 0 Ç-%1-0-0-0-0-0-0"_s.arg(c + 3)}));
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("8"));
    EXPECT_EQ(db.cardTotals(u"B2"_s).leftQuantity, money("5"));
    EXPECT_EQ(
        db.count(u"SELECT COUNT(*) FROM user_log WHERE islem_ack = ?"_s, {u"17/05/2024 SAYIM KAYDEDİLDİ"_s}),
        1);
    EXPECT_TRUE(dialogs->said(u"Sayım Bilgileri Kaydedildi."_s));

    // A surplus goes in.
    ASSERT_EQ(save(listOf({{"D4", "3"}})), CountOutcome::Done);
    EXPECT_EQ(countRows().last(), u"D4 GİREN SAYIM FAZLASI 3 0 G-%1-0-0-0-0-0-0"_s.arg(db.mhkno() - 1));
    EXPECT_EQ(db.cardTotals(u"D4"_s).leftQuantity, money("3"));
}

TEST_P(CountTest, AWarehouseCountWritesWarehouseLinesOnly)
{
    db.save(db.slip(DepotSlipKind::Receipt, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "6", "1")}));
    const QStringList movementsBefore = db.movements();
    const qint64 c = db.mhkno();
    CountList list = listOf({{"A1", "4"}, {"B2", "3"}, {"C3", "0"}}, warehouse());
    EXPECT_EQ(list.rows()[0].book, money("6"));
    ASSERT_EQ(save(list, warehouse()), CountOutcome::Done);

    EXPECT_EQ(db.movements(), movementsBefore);
    QStringList lines;
    for (const Row &r : db.firm().rows(
             u"SELECT sube, belge, transfer, aciklama, bakiye, tutarf, kno, ogunu, bankaadi FROM depohareket "
             "WHERE evrakno = 'SAYIM' ORDER BY kno"_s))
        lines << QStringList {r.value(0).toString(),
                              r.value(1).toString(),
                              ToMoney(r.value(2)).toPlainString(),
                              r.value(3).toString(),
                              ToMoney(r.value(4)).toPlainString(),
                              r.value(5).toString(),
                              QString::number(ToMoney(r.value(6)).wholePart() - c),
                              QString::number(ToMoney(r.value(7)).wholePart() - c),
                              r.value(8).toString()}
                     .join(u' ');
    EXPECT_EQ(lines,
              (QStringList {u"A1 G-%1-1-%1-D01 1 SAYIM AÇIĞI 2 6 1 1 ANA DEPO"_s.arg(c + 1),
                            u"B2 Ç-%1-2-%1-D01 0 SAYIM FAZLASI 3 0 2 2 ANA DEPO"_s.arg(c + 2),
                            u"C3 G-%1-3-%1-D01 0 SAYIM NETİ 0 0 3 3 ANA DEPO"_s.arg(c + 3)}));
    EXPECT_EQ(DepotOnHand(db.firm(), u"D01"_s, u"A1"_s), money("4"));
    EXPECT_EQ(db.mhkno(), c + 4);

    const SavedCount saved = ShowStockCountList(db.firm(), warehouse(), countDay);
    ASSERT_EQ(saved.rows.size(), 3);
    EXPECT_EQ(saved.rows[0].book, money("6"));
    EXPECT_EQ(saved.rows[0].counted, money("4"));
    EXPECT_EQ(saved.rows[1].difference, money("3"));
}

TEST_P(CountTest, AFailingRowLeavesNothingWrittenAndNoNumberTaken)
{
    const qint64 c = db.mhkno();
    CountList list = listOf({{"A1", "8"}, {"B2", "1"}});
    dialogs->answers << Answer::Yes;
    CountSaveOptions o;
    o.afterRow = [](int row) { return row == 2 ? u"kesildi"_s : QString(); };
    EXPECT_EQ(SaveStockCount(session, {}, countDay, list, o), CountOutcome::Failed);
    EXPECT_TRUE(countRows().isEmpty());
    EXPECT_EQ(db.mhkno(), c);
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("10"));
}

TEST_P(CountTest, CodesFindTheirItemAndAListedItemIsAskedAbout)
{
    const QString listed = u"Bu Ürün Listede Mevcut! Üzerine Eklemek İstiyor Musunuz?"_s;
    for (const char *code : {"869001", "869002", "A1", "KUTU1", "ALT3"})
        EXPECT_TRUE(FindCountItem(db.firm(), QString::fromLatin1(code)).found) << code;
    EXPECT_EQ(FindCountItem(db.firm(), u"ALT3"_s).stockCode, u"C3"_s);

    CountList list = listOf({{"A1", "2"}, {"B2", nullptr}});
    EXPECT_EQ(list.addItem(session, {}, countDay, u"YOK"_s).kind, CountList::Added::Refused);
    dialogs->answers << Answer::No;
    EXPECT_EQ(list.addItem(session, {}, countDay, u"KUTU1"_s).kind, CountList::Added::Refused);
    EXPECT_EQ(list.current(), 1);
    dialogs->answers << Answer::Yes;
    EXPECT_EQ(list.addItem(session, {}, countDay, u"KUTU1"_s).kind, CountList::Added::Selected);
    EXPECT_EQ(dialogs->entries.last().text, listed);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(list.addQuantity(u"3"_s));
    EXPECT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows()[0].counted, money("5"));
    EXPECT_EQ(list.rows()[0].difference(), money("-5"));
}

TEST_P(CountTest, QuantitiesAsTyped)
{
    CountList list = listOf({{"A1", nullptr}});
    EXPECT_FALSE(list.addQuantity(u"1250.125"_s));
    EXPECT_FALSE(list.rows()[0].counted.has_value());
    EXPECT_TRUE(list.addQuantity(u"1250.12"_s));
    EXPECT_EQ(list.rows()[0].counted, money("1250.12"));
    list.setCounted(0, u"2,5"_s);
    EXPECT_EQ(list.rows()[0].counted, money("2.5"));
    EXPECT_EQ(list.rows()[0].difference(), money("-7.5"));
    // The count cell's own text, grouped as the grid shows it, is the number typed: never 0.
    list.setCounted(0, u"1,500.00"_s);
    EXPECT_EQ(list.rows()[0].counted, money("1500"));
}

TEST_P(CountTest, ARecountStartsAtThePostedQuantity)
{
    ASSERT_EQ(save(listOf({{"A1", "8"}})), CountOutcome::Done);
    CountList list;
    dialogs->answers << Answer::No;
    EXPECT_EQ(list.addItem(session, {}, countDay, u"A1"_s).kind, CountList::Added::Refused);
    EXPECT_TRUE(list.isEmpty());
    dialogs->answers << Answer::Yes;
    ASSERT_EQ(list.addItem(session, {}, countDay, u"A1"_s).kind, CountList::Added::Added);
    EXPECT_EQ(list.rows()[0].counted, money("8"));
    EXPECT_EQ(list.rows()[0].book, money("8"));
}

TEST_P(CountTest, UnclosedRetailSalesOfTodayAndYesterdayAreTakenOff)
{
    auto sale = [&](const QDate &day, const char *quantity) {
        db.insert(u"barkod"_s,
                  {{u"kod"_s, u"A1"_s}, {u"mik"_s, amountOf(quantity)}, {u"tarih"_s, day.startOfDay()}});
    };
    sale(countDay, "1");
    sale(countDay.addDays(-1), "2");
    sale(countDay.addDays(-2), "4"); // before yesterday: its own business
    auto book = [&](const QString &code) {
        CountList list;
        EXPECT_TRUE(list.addItem(session, {}, countDay, code).took());
        return list.rows().value(0).book;
    };
    EXPECT_EQ(book(u"A1"_s), money("7"));
    EXPECT_EQ(book(u"869001"_s), money("7"));
    db.insert(u"barozet"_s, {{u"tarih"_s, countDay.startOfDay()}});
    EXPECT_EQ(book(u"A1"_s), money("8"));
    // A warehouse has no retail sales.
    CountList list;
    ASSERT_TRUE(list.addItem(session, warehouse(), countDay, u"A1"_s).took());
    EXPECT_EQ(list.rows()[0].book, Money());
}

TEST_P(CountTest, TheStockListLoadsBookQuantitiesOfThePlace)
{
    db.movement(u"A1"_s, Direction::Out, "3", "4", 3, countDay.addDays(1), u"SATIŞ"_s); // after the day
    db.save(db.slip(DepotSlipKind::Receipt, {DepotDatabases::line(u"C3"_s, u"Ceviz"_s, "6", "1")}));
    auto load = [&](const CountPlace &place, const StockGroupFilter &groups = {}) {
        QStringList out;
        const CountStockList l = loadStockListForCount(db.firm(), place, countDay, groups);
        EXPECT_TRUE(l.ok()) << l.error.toStdString();
        for (const CountListCard &c : l.rows)
            out << c.code + u' ' + c.book.toPlainString();
        return out;
    };
    EXPECT_EQ(load({}), (QStringList {u"B2 5"_s, u"C3 -6"_s, u"A1 10"_s}));
    EXPECT_EQ(load(warehouse()), (QStringList {u"B2 0"_s, u"C3 6"_s, u"A1 0"_s}));
    EXPECT_EQ(load({}, {u"KURU"_s, {}, {}}), QStringList {u"C3 -6"_s});

    CountList list;
    list.replace(loadStockListForCount(db.firm(), warehouse(), countDay, {}).rows);
    dialogs->answers << Answer::Yes;
    ASSERT_EQ(SaveStockCount(session, warehouse(), countDay, list), CountOutcome::Done);
    EXPECT_EQ(DepotOnHand(db.firm(), u"D01"_s, u"C3"_s), money("6"));
}

TEST_P(CountTest, ValuationTakesTheLatestPurchaseUpToTheDayElseTheSalePrice)
{
    db.movement(u"A1"_s, Direction::In, "1", "0", 3, QDate(2024, 5, 3), u"ALIŞ"_s); // no price
    db.movement(u"A1"_s, Direction::In, "1", "6", 4, QDate(2024, 5, 3), u"ALIŞ"_s);
    db.movement(u"B2"_s, Direction::In, "1", "9", 5, countDay.addDays(1), u"ALIŞ"_s); // after the day
    EXPECT_EQ(CountValuationPrice(db.firm(), u"A1"_s, countDay), money("6"));
    EXPECT_EQ(CountValuationPrice(db.firm(), u"A1"_s, QDate(2024, 5, 2)), money("4"));
    EXPECT_EQ(CountValuationPrice(db.firm(), u"B2"_s, QDate(2024, 5, 1)), money("7"));
    EXPECT_EQ(CountValuationPrice(db.firm(), u"C3"_s, countDay), Money());
    CountPrices prices;
    ASSERT_EQ(countPrices(db.firm(), QDate(2024, 5, 1), prices), QString());
    EXPECT_EQ(prices.of(u"A1"_s), money("4"));
    EXPECT_EQ(prices.of(u"B2"_s), money("7"));
}

TEST_P(CountTest, PricingValuesTheMovedQuantityAndTheValueFallsOnAShortage)
{
    db.insert(u"stok"_s, {{u"stokkodu"_s, u"E5"_s}, {u"stokismi"_s, u"Erik"_s}});
    db.movement(u"E5"_s, Direction::In, "5", "10", 3, QDate(2024, 5, 3), u"ALIŞ"_s);
    ASSERT_EQ(save(listOf({{"E5", "2"}, {"B2", "6"}})), CountOutcome::Done);
    const SavedCount saved = ShowStockCountList(db.firm(), {}, countDay);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.shortage, money("-30"));
    EXPECT_EQ(saved.surplus, money("2"));

    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    ASSERT_EQ(PriceStockCount(session, {}, countDay, saved), CountOutcome::Done);
    const Rows rows = db.firm().rows(
        u"SELECT stokkodu, fiyati, tutari FROM evrakstok WHERE fisno = 'SAYIM' ORDER BY stokkodu"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(ToMoney(rows[0].value(2)), money("2")); // B2 +1 at 2
    EXPECT_EQ(ToMoney(rows[1].value(1)), money("10"));
    EXPECT_EQ(ToMoney(rows[1].value(2)), money("30"));
    EXPECT_EQ(db.cardTotals(u"E5"_s).leftValue, money("20"));
    EXPECT_EQ(db.cardTotals(u"E5"_s).leftQuantity, money("2"));
    EXPECT_TRUE(dialogs->said(u"Sayım İşlemleri Fiyatlandırıldı."_s));
}

TEST_P(CountTest, PricingAWarehouseCountChangesNoRow)
{
    ASSERT_EQ(save(listOf({{"A1", "2"}}, warehouse()), warehouse()), CountOutcome::Done);
    const QStringList before = db.lines();
    const QStringList movements = db.movements();
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    ASSERT_EQ(
        PriceStockCount(session, warehouse(), countDay, ShowStockCountList(db.firm(), warehouse(), countDay)),
        CountOutcome::Done);
    EXPECT_EQ(db.lines(), before);
    EXPECT_EQ(db.movements(), movements);
}

TEST_P(CountTest, DeletingTheCentralCountOfADateKeepsItsWarehouseCounts)
{
    ASSERT_EQ(save(listOf({{"A1", "8"}})), CountOutcome::Done);
    ASSERT_EQ(save(listOf({{"B2", "1"}})), CountOutcome::Done);
    ASSERT_EQ(save(listOf({{"A1", "2"}}, warehouse()), warehouse()), CountOutcome::Done);
    EXPECT_EQ(countDates(db.firm(), {}), QList<QDate> {countDay});
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes << Answer::Yes << Answer::Yes;
    ASSERT_EQ(DeleteStockCount(session, {}, countDay), CountOutcome::Done);
    EXPECT_TRUE(countRows().isEmpty());
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("10"));
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM depohareket WHERE evrakno = 'SAYIM'"_s), 1);
    EXPECT_EQ(
        db.count(u"SELECT COUNT(*) FROM user_log WHERE islem_ack = ?"_s, {u"17/05/2024 SAYIMI SİLİNDİ"_s}),
        1);
    EXPECT_TRUE(countDates(db.firm(), {}).isEmpty());
}

TEST_P(CountTest, IdleUncountedCardsGoWithTheirCodesButNotThoseWithLines)
{
    db.card(u"F6"_s, u"Fındık"_s);
    db.movement(u"F6"_s, Direction::In, "3", "1", 3, QDate(2024, 1, 1), u"DÖNEM BAŞI MEVCUT"_s);
    db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"F6"_s}, {u"kod"_s, u"ALT6"_s}});
    db.insert(u"stok_referanslar"_s, {{u"stokkodu"_s, u"F6"_s}});
    db.card(u"G7"_s, u"Greyfurt"_s); // a warehouse line
    db.save(db.slip(DepotSlipKind::Receipt, {DepotDatabases::line(u"G7"_s, u"Greyfurt"_s, "1", "1")}), false);
    db.card(u"H8"_s, u"Hurma"_s); // an open retail line
    db.insert(u"barkod"_s,
              {{u"kod"_s, u"H8"_s}, {u"mik"_s, amountOf("1")}, {u"tarih"_s, countDay.startOfDay()}});
    // C3: no rows at all, counted; A1 and B2 moved.
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    ASSERT_EQ(DeleteUncountedIdleCards(session, countDay, {u"C3"_s}), CountOutcome::Done);
    QStringList cards;
    for (const Row &r : db.firm().rows(u"SELECT stokkodu FROM stok ORDER BY stokkodu"_s))
        cards << r.value(0).toString();
    EXPECT_EQ(cards, (QStringList {u"A1"_s, u"B2"_s, u"C3"_s, u"G7"_s, u"H8"_s}));
    for (const char *table : {"evrakstok", "stok_altkod", "stok_referanslar"})
        EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM %1 WHERE stokkodu = 'F6'"_s.arg(QLatin1String(table))), 0)
            << table;
}

TEST_P(CountTest, EachNoStopsAndNoRightDoesNothing)
{
    ASSERT_EQ(save(listOf({{"A1", "8"}})), CountOutcome::Done);
    const SavedCount saved = ShowStockCountList(db.firm(), {}, countDay);
    const QStringList rows = countRows();
    const int cards = db.count(u"SELECT COUNT(*) FROM stok"_s);
    struct Case
    {
        const char *name;
        int questions;
        std::function<CountOutcome()> run;
    };
    const Case cases[] = {
        {"save", 1,
         [&] {
             return SaveStockCount(session, {}, countDay, listOf({{"B2", "1"}}));
         }},
        {"price", 3, [&] { return PriceStockCount(session, {}, countDay, saved); }},
        {"delete", 5, [&] { return DeleteStockCount(session, {}, countDay); }},
        {"idle", 3, [&] { return DeleteUncountedIdleCards(session, countDay, {u"A1"_s}); }},
    };
    for (const Case &c : cases) {
        for (int no = 0; no < c.questions; ++no) {
            dialogs->answers.clear();
            for (int i = 0; i < no; ++i)
                dialogs->answers << Answer::Yes;
            dialogs->answers << Answer::No;
            EXPECT_EQ(c.run(), CountOutcome::Declined) << c.name << " no at " << no;
            EXPECT_EQ(countRows(), rows) << c.name;
            EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok"_s), cards) << c.name;
        }
    }
    session.rightDelete = false;
    dialogs->answers.clear();
    EXPECT_EQ(PriceStockCount(session, {}, countDay, saved), CountOutcome::Nothing);
    EXPECT_EQ(DeleteStockCount(session, {}, countDay), CountOutcome::Nothing);
    EXPECT_EQ(DeleteUncountedIdleCards(session, countDay, {u"A1"_s}), CountOutcome::Nothing);
    EXPECT_EQ(countRows(), rows);
}

TEST_P(CountTest, AWorkbookIsReadUpToTheFirstEmptyCodeAndUnknownCodesAddNothing)
{
    Workbook book;
    blankSheet(book, u"sayim.xlsx"_s);
    const char *const cells[][2]
        = {{"869001", "4"}, {"YOK", "9"}, {" KUTU1 ", "1,5"}, {"", "3"}, {"B2", "2"}};
    for (int i = 0; i < 5; ++i) {
        book.setCell(2 + i, 2, QString::fromLatin1(cells[i][0]));
        book.setCell(2 + i, 3, QString::fromLatin1(cells[i][1]));
    }
    CountList list;
    dialogs->answers << Answer::Yes; // KUTU1 is A1, listed
    EXPECT_EQ(importCountRows(session, {}, countDay, list, book), 2);
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.rows()[0].counted, money("5.5"));
}

TEST_P(CountTest, TheImportsAmountTableReadsIntoTheCount)
{
    expectImportAmounts(2, u"C"_s, [this](const QVariant &cell) { return importedQuantity(cell); });
}

TEST_P(CountTest, ASheetQuantityIsItsNumberOrItsTextByTheImportRuleAtTheFirmsDecimals)
{
    const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
    const QString where = u"Satır 3, C sütunu"_s;
    const QString tooLarge = where + u": %1 sayım miktarı olamayacak kadar büyük (en çok 9,999,999)."_s;
    struct Case
    {
        QVariant cell;
        int decimals;
        std::optional<Money> counted; // nullopt: refused
        QString said; // the refusal, or a part of it
    };
    const QList<Case> cases {
        {QVariant(1500.0), 2, money("1500"), {}},
        {QVariant(2.5), 2, money("2.5"), {}},
        {QVariant(2.5), 0, money("3"), {}}, // a number cell rounds to the firm's decimals
        {QVariant(0.125), 2, money("0.13"), {}},
        {QVariant(1e-05), 2, money("0"), {}},
        {QVariant(-3.0), 2, money("-3"), {}}, // a miscount taken back, as the box takes it
        {QVariant(9999999.0), 2, money("9999999"), {}},
        {text("1.500"), 2, money("1500"), {}},
        {text("1.500,00"), 2, money("1500"), {}},
        {text("1.500,00"), 0, money("1500"), {}},
        {text("12,5"), 2, money("12.5"), {}},
        {text(""), 2, money("0"), {}}, // listed, counted none
        {text("12,5"), 0, std::nullopt, where},
        {text("12 kg"), 2, std::nullopt, where},
        {text("1.2.3"), 2, std::nullopt, where},
        {text("abc"), 2, std::nullopt, where},
        {QVariant(12345678.0), 2, std::nullopt, tooLarge.arg(u"12345678"_s)},
        {text("12.345.678"), 2, std::nullopt, tooLarge.arg(u"12345678"_s)},
        {QVariant(-10000000.0), 2, std::nullopt, tooLarge.arg(u"-10000000"_s)},
        {QVariant(8690000000001.0), 2, std::nullopt, tooLarge.arg(u"8690000000001"_s)}, // a barcode
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell.toString().toStdString() + " at " + std::to_string(c.decimals));
        const ImportedAmount got = importedQuantity(c.cell, c.decimals);
        EXPECT_EQ(got.value, c.counted);
        if (c.counted)
            EXPECT_EQ(got.said, QString());
        else
            EXPECT_TRUE(got.said.startsWith(c.said)) << got.said.toStdString();
    }
}

TEST_P(CountTest, ARefusedSheetLeavesTheListAsItWas)
{
    CountList list = listOf({{"A1", "2"}, {"ALT3", nullptr}});
    list.setCurrent(0);
    const auto shown = [](const CountList &l) {
        QStringList out {QString::number(l.current())};
        for (const CountRow &r : l.rows())
            out << r.code + u' ' + r.book.toPlainString() + u' '
                    + (r.counted ? r.counted->toPlainString() : u"-"_s);
        return out;
    };
    const QStringList before = shown(list);
    Workbook book;
    blankSheet(book, u"sayim.xlsx"_s);
    // Good rows first: a listed item, a new one, then row 5 that does not read.
    const char *const cells[][2] = {{"A1", "3"}, {"869002", "4"}, {"ALT3", "1,5"}, {"A1", "2 koli"}};
    for (int i = 0; i < 4; ++i) {
        book.setCell(2 + i, 2, QString::fromLatin1(cells[i][0]));
        book.setCell(2 + i, 3, QString::fromUtf8(cells[i][1]));
    }
    QString error;
    EXPECT_EQ(importCountRows(session, {}, countDay, list, book, &error), 0);
    EXPECT_TRUE(error.startsWith(u"Satır 5, C sütunu"_s)) << error.toStdString();
    EXPECT_EQ(shown(list), before);
    EXPECT_TRUE(dialogs->entries.isEmpty()); // nothing asked of a sheet refused

    // A read that fails after a row was taken gives that row back too.
    book.setCell(5, 3, u"2"_s);
    ASSERT_TRUE(db.firm().exec(u"DROP TABLE barozet"_s).ok);
    dialogs->answers << Answer::Yes; // A1 is listed
    error.clear();
    {
        ExpectedSqlFailures failing;
        EXPECT_EQ(importCountRows(session, {}, countDay, list, book, &error), 0);
        EXPECT_GT(failing.count(), 0);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(shown(list), before);
    EXPECT_TRUE(countRows().isEmpty());
}

TEST_P(CountTest, TheTerminalGetsEachCodeOnce)
{
    db.card(u"K9"_s, u"Kivi"_s, {{u"barkod1"_s, u"K9"_s}, {u"barkod2"_s, u"12"_s}});
    db.card(u"L1"_s, u"Limon"_s, {{u"barkod1"_s, u"777"_s}, {u"barkod2"_s, u"777"_s}});
    QString error;
    QStringList rows;
    for (const auto &[code, name] : terminalCodes(db.firm(), &error))
        rows << code + u' ' + name;
    EXPECT_EQ(error, QString());
    EXPECT_EQ(rows,
              (QStringList {u"B2 Armut"_s, u"869002 Armut"_s, u"C3 Ceviz"_s, u"A1 Elma"_s, u"869001 Elma"_s,
                            u"K9 Kivi"_s, u"L1 Limon"_s, u"777 Limon"_s, u"ALT3 Ceviz"_s}));
}

TEST_P(CountTest, TheAnalysisWorkbookAndThePrints)
{
    db.movement(u"B2"_s, Direction::In, "1", "9", 3, countDay.addDays(1), u"ALIŞ"_s); // after the day
    db.card(u"M2"_s, u"Mango"_s); // nothing on hand: not among the uncounted
    ASSERT_EQ(save(listOf({{"B2", "3"}, {"A1", "10"}})), CountOutcome::Done);
    const SavedCount count = ShowStockCountList(db.firm(), {}, countDay);
    ASSERT_EQ(count.rows.size(), 2);
    EXPECT_EQ(count.rows[0].price, money("2")); // B2's purchase before the day

    db.movement(u"C3"_s, Direction::In, "4", "3", 4, QDate(2024, 5, 3), u"ALIŞ"_s);
    Workbook book;
    blankSheet(book, u"excel_rapor.xlsx"_s);
    const QDate early(2024, 5, 1); // B2 bought only after it
    ASSERT_EQ(fillCountAnalysisSheet(db.firm(), early, count, true, 2, book), QString());
    EXPECT_EQ(book.cellText(3, 13), u"Grup-3"_s);
    EXPECT_EQ(book.cellText(4, 1), u"B2"_s);
    EXPECT_EQ(ToMoney(book.cellText(4, 7)), Money()); // purchase price
    EXPECT_EQ(ToMoney(book.cellText(4, 8)), money("7")); // sale price
    EXPECT_EQ(ToMoney(book.cellText(4, 10)), money("-14"));
    EXPECT_EQ(book.cellText(5, 1), QString()); // A1 without a difference
    EXPECT_EQ(book.cellText(6, 8), u"Toplamlar"_s);

    const QList<QVariantMap> analysis = countAnalysisPrintRows(countDay, count, true);
    ASSERT_EQ(analysis.size(), 1);
    EXPECT_EQ(analysis[0].value(u"tut"_s).value<Money>(), money("-4"));

    QString error;
    const QList<QVariantMap> uncounted
        = uncountedPrintRows(db.firm(), {}, countDay, {}, {u"B2"_s, u"A1"_s}, &error);
    EXPECT_EQ(error, QString());
    ASSERT_EQ(uncounted.size(), 1);
    EXPECT_EQ(uncounted[0].value(u"kod"_s).toString(), u"C3"_s);
    EXPECT_EQ(uncounted[0].value(u"sf1"_s).value<Money>(), money("4"));
    EXPECT_TRUE(
        uncountedPrintRows(db.firm(), {}, countDay, {u"MEYVE"_s, {}, {}}, {u"B2"_s, u"A1"_s}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Counters, CountTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });
