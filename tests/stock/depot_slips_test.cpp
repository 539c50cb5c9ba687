// Warehouse slips: their checks, their lines and mirror movements, numbers from the counters row,
// corrections and the deletion of a line; with the counters in the firm's database or apart.
#include "depot_fixture.h"
#include "stock/item_movement_delete.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = DepotSlipKind;
using Focus = DepotSlipOutcome::Focus;

const QString deleteQuestion = u"SEÇİLEM İŞLEM SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s;

class DepotSlipTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        db.card(u"A1"_s, u"Elma"_s);
        db.card(u"B2"_s, u"Armut"_s);
        db.warehouse(u"D01"_s);
    }
    // Receives `quantity` of A1 and returns the line's posting number.
    qint64 receive(const char *quantity, const QString &item = u"A1"_s)
    {
        EXPECT_TRUE(
            db.save(db.slip(Kind::Receipt, {DepotDatabases::line(item, u"x"_s, quantity, "1")})).saved());
        return db.mhkno();
    }
    const DepotLedgerLine *lineNumbered(const QList<DepotLedgerLine> &ledger, qint64 k)
    {
        for (const DepotLedgerLine &l : ledger)
            if (l.postingNo == k)
                return &l;
        ADD_FAILURE() << "no line " << k;
        return nullptr;
    }
    // What a refused or failed save must leave as it was.
    struct State
    {
        QStringList lines, movements;
        qint64 counter = 0;
        CardTotals totals;
        bool operator==(const State &) const = default;
    };
    State state() { return {db.lines(), db.movements(), db.mhkno(), db.cardTotals(u"A1"_s)}; }

    DepotDatabases db {GetParam()};
    DialogsScope dialogs;
};

} // namespace

TEST_P(DepotSlipTest, AReceiptWritesItsLineAndTheInvertedMirrorAndTheCardLosesTheQuantity)
{
    const qint64 before = db.mhkno();
    const qint64 firmCounter = db.counter(db.firm()).wholePart();
    ASSERT_TRUE(
        db.save(db.slip(Kind::Receipt, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "10", "2.50")})).saved());
    const qint64 k = before + 1;
    EXPECT_EQ(db.mhkno(), k);
    if (db.separateShared()) {
        EXPECT_EQ(db.counter(db.firm()).wholePart(), firmCounter)
            << "the counters live in the shared database";
    }

    const NamedRow line = db.firm().selectRow(u"depohareket"_s, {{u"sube"_s, u"A1"_s}});
    ASSERT_TRUE(line.found);
    const QList<std::pair<QString, Money>> amounts {
        {u"bakiye"_s, money("10")},    {u"kom"_s, money("2.5")},        {u"yatan"_s, money("25")},
        {u"hgecen"_s, money("25")},    {u"cekilen"_s, Money()},         {u"transfer"_s, Money()},
        {u"kno"_s, Money::fromInt(k)}, {u"ogunu"_s, Money::fromInt(k)},
    };
    for (const auto &[column, value] : amounts)
        EXPECT_EQ(ToMoney(line.value(column)), value) << column.toStdString();
    const QList<std::pair<QString, QString>> texts {
        {u"belge"_s, u"Ç-%1-%1-%1-D01"_s.arg(k)},
        {u"tutarf"_s, u"25.00"_s},
        {u"evrakno"_s, u"7"_s},
        {u"aciklama"_s, u"raf"_s},
        {u"bankaadi"_s, u"ANA DEPO"_s},
        {u"bankakodu"_s, u"D01"_s},
    };
    for (const auto &[column, value] : texts)
        EXPECT_EQ(line.value(column).toString(), value) << column.toStdString();

    const NamedRow mirror = db.firm().selectRow(u"evrakstok"_s, {{u"stokkodu"_s, u"A1"_s}});
    ASSERT_TRUE(mirror.found);
    EXPECT_EQ(mirror.value(u"girencikan"_s).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(ToMoney(mirror.value(u"adet"_s)), money("10"));
    EXPECT_EQ(ToMoney(mirror.value(u"kayitno"_s)).wholePart(), k);
    EXPECT_EQ(mirror.value(u"belge"_s).toString(), u"Ç-%1-0-0-D01-A1-0-0"_s.arg(k));
    EXPECT_EQ(mirror.value(u"musterino"_s).toString(), u"Depo"_s);
    EXPECT_EQ(mirror.value(u"hesap_kod"_s).toString(), u"Depo"_s);
    EXPECT_EQ(mirror.value(u"ilgilikisi"_s).toString(), u"ANA DEPO"_s);
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("-10"));
    EXPECT_EQ(*DepotOnHand(db.firm(), u"D01"_s, u"A1"_s), money("10"));
}

TEST_P(DepotSlipTest, WithoutMirroringOnlyTheWarehouseLineIsWritten)
{
    ASSERT_TRUE(
        db.save(db.slip(Kind::Receipt, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "10", "2.50")}), false)
            .saved());
    EXPECT_EQ(db.lines().size(), 1);
    EXPECT_TRUE(db.movements().isEmpty());
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, Money());
}

TEST_P(DepotSlipTest, ABadSlipIsRefusedAtItsFirstFaultAndWritesNothing)
{
    receive("5");
    const State before = state();
    struct Case
    {
        const char *name;
        std::function<void(DepotSlip &)> spoil;
        Focus focus;
        int row, column;
        QString message;
    };
    const QString shortOf = u") Depoda Olmayan Ürünü Çıkamazsınız!"_s;
    const Case cases[] = {
        {"no number", [](DepotSlip &s) { s.number = u"  "_s; }, Focus::Number, 0, 0, {}},
        {"no date", [](DepotSlip &s) { s.date = QDate(); }, Focus::Number, 0, 0, {}},
        {"a named line without quantity",
         [](DepotSlip &s) {
             s.lines = {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1"),
                        DepotDatabases::line(u"A1"_s, u"Elma"_s, "0", "1")};
         },
         Focus::Cell,
         2,
         2,
         {}},
        {"a code that is no card",
         [](DepotSlip &s) { s.lines = {DepotDatabases::line(u"ZZ"_s, u"Yok"_s, "1", "1")}; },
         Focus::Cell,
         1,
         0,
         {}},
        {"more than the warehouse holds",
         [](DepotSlip &s) { s.lines = {DepotDatabases::line(u"A1"_s, u"Elma"_s, "6", "1")}; }, Focus::Cell, 1,
         0, u"1. Satır (Elma"_s + shortOf},
        {"two lines of one item that together take more",
         [](DepotSlip &s) {
             s.lines = {DepotDatabases::line(u"A1"_s, u"Elma"_s, "3", "1"),
                        DepotDatabases::line(u"B2"_s, u"Armut"_s, "0", "1"),
                        DepotDatabases::line(u"A1"_s, u"Elma"_s, "3", "1")};
             s.lines[1].stockName.clear();
             s.lines[1].stockCode.clear();
         },
         Focus::Cell, 3, 0, u"3. Satır (Elma"_s + shortOf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DepotSlip s = db.slip(Kind::Issue, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1")});
        c.spoil(s);
        const DepotSlipOutcome o = db.save(s);
        EXPECT_EQ(o.kind, DepotSlipOutcome::Kind::Refused);
        EXPECT_EQ(o.focus, c.focus);
        EXPECT_EQ(o.row, c.row);
        EXPECT_EQ(o.column, c.column);
        EXPECT_EQ(o.message, c.message);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(o.icon, Icon::Critical);
        }
        EXPECT_EQ(state(), before);
    }
    EXPECT_TRUE(db.save(db.slip(Kind::Issue, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "5", "1")})).saved())
        << "exactly what the warehouse holds";
    EXPECT_EQ(*DepotOnHand(db.firm(), u"D01"_s, u"A1"_s), Money());
}

TEST_P(DepotSlipTest, EveryGridRowTakesANumberAndOnlyRowsWithACodeAreWritten)
{
    const qint64 c = db.mhkno();
    DepotSlip s = db.slip(Kind::Receipt,
                          {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1"),
                           DepotDatabases::line(u"B2"_s, u"Armut"_s, "2", "1"), DepotSlipLine {}});
    ASSERT_TRUE(db.save(s).saved());
    EXPECT_EQ(db.mhkno(), c + 3);
    EXPECT_EQ(db.lines(),
              (QStringList {u"A1 Ç-%1-%1-%1-D01 1"_s.arg(c + 1), u"B2 Ç-%1-%1-%1-D01 2"_s.arg(c + 2)}));
}

TEST_P(DepotSlipTest, ACorrectionGivesBackItsOwnLineAndReplacesItUnderANewNumber)
{
    receive("5");
    ASSERT_TRUE(db.save(db.slip(Kind::Issue, {DepotDatabases::line(u"A1"_s, u"Elma"_s, "5", "1")})).saved());
    const qint64 issued = db.mhkno();
    auto correction = [&](const char *quantity) {
        DepotSlip s = db.slip(Kind::Issue, {DepotDatabases::line(u"A1"_s, u"Elma"_s, quantity, "1")});
        s.corrected = DepotLineKey {issued, u"D01"_s, u"A1"_s};
        return s;
    };
    const State before = state();
    EXPECT_EQ(db.save(correction("7")).kind, DepotSlipOutcome::Kind::Refused);
    EXPECT_EQ(state(), before);

    StockSession noDelete = db.session();
    noDelete.rightDelete = false;
    DepotSaveOptions mirrored;
    mirrored.mirror = true;
    EXPECT_EQ(SaveDepotSlip(noDelete, correction("4"), mirrored).kind, DepotSlipOutcome::Kind::Refused);
    EXPECT_EQ(state(), before) << "a correction without the delete right changes nothing";

    ASSERT_TRUE(db.save(correction("4")).saved());
    const qint64 k = db.mhkno();
    EXPECT_EQ(db.lines(),
              (QStringList {u"A1 Ç-%1-%1-%1-D01 5"_s.arg(issued - 1), u"A1 G-%1-%1-%1-D01 4"_s.arg(k)}));
    EXPECT_EQ(db.movements(), (QStringList {u"A1 ÇIKAN 5 %1"_s.arg(issued - 1), u"A1 GİREN 4 %1"_s.arg(k)}));
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("-1"));
    EXPECT_EQ(db.cardTotals(u"A1"_s), db.recalculated(u"A1"_s));
}

TEST_P(DepotSlipTest, AFailureAfterTheFirstLineLeavesBothDatabasesAsTheyWere)
{
    receive("5");
    const State before = state();
    DepotSaveOptions breaking;
    breaking.afterRow = [](int row) { return row == 1 ? u"kesildi"_s : QString(); };
    const DepotSlipOutcome o = db.save(db.slip(Kind::Receipt,
                                               {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1"),
                                                DepotDatabases::line(u"B2"_s, u"Armut"_s, "1", "1")}),
                                       true, breaking);
    EXPECT_EQ(o.kind, DepotSlipOutcome::Kind::Failed);
    EXPECT_TRUE(o.message.contains(u"kesildi"_s));
    EXPECT_EQ(state(), before);
}

TEST_P(DepotSlipTest, DeletingALineTakesItsMirrorOnlyAfterThreeYes)
{
    ASSERT_TRUE(db.save(db.slip(Kind::Receipt,
                                {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1"),
                                 DepotDatabases::line(u"A1"_s, u"Elma"_s, "2", "1"),
                                 DepotDatabases::line(u"B2"_s, u"Armut"_s, "3", "1")}))
                    .saved());
    const qint64 second = db.mhkno() - 1;
    // Another posting's movement of the item under the same number stays.
    db.movement(u"A1"_s, Direction::In, "9", "1", second, QDate(2024, 5, 1), u"ALIŞ"_s, u"120"_s);
    const QList<DepotLedgerLine> ledger = db.ledger();
    const DepotLedgerLine *chosen = lineNumbered(ledger, second);
    ASSERT_NE(chosen, nullptr);

    for (int noAt = 0; noAt < 3; ++noAt) {
        dialogs->answers = QList<Answer>(noAt, Answer::Yes) << Answer::No;
        dialogs->entries.clear();
        EXPECT_EQ(DeleteDepotLine(db.session(), true, u"D01"_s, chosen), DepotLineDeleteOutcome::Declined);
        ASSERT_EQ(dialogs->entries.size(), noAt + 1);
        EXPECT_EQ(dialogs->entries.last().text, deleteQuestion);
        EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
        EXPECT_EQ(db.lines().size(), 3);
    }

    StockSession locked = db.session();
    locked.firmLocked = true;
    EXPECT_EQ(DeleteDepotLine(locked, true, u"D01"_s, chosen), DepotLineDeleteOutcome::Nothing);

    // Mirroring switched off since the slip changes nothing: the mirror still goes.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteDepotLine(db.session(), true, u"D01"_s, chosen), DepotLineDeleteOutcome::Deleted);
    EXPECT_EQ(
        db.lines(),
        (QStringList {u"A1 Ç-%1-%1-%1-D01 1"_s.arg(second - 1), u"B2 Ç-%1-%1-%1-D01 3"_s.arg(second + 1)}));
    EXPECT_EQ(db.movements(),
              (QStringList {u"A1 ÇIKAN 1 %1"_s.arg(second - 1), u"A1 GİREN 9 %1"_s.arg(second),
                            u"B2 ÇIKAN 3 %1"_s.arg(second + 1)}));
    EXPECT_EQ(db.cardTotals(u"A1"_s), db.recalculated(u"A1"_s));
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("8"));
}

TEST_P(DepotSlipTest, AnInvoiceLineIsNotDeletedHere)
{
    db.insert(u"depohareket"_s,
              {{u"bankakodu"_s, u"D01"_s},
               {u"sube"_s, u"A1"_s},
               {u"evrakno"_s, u"FTR-12"_s},
               {u"belge"_s, u"Ç-12-1-12-D01"_s},
               {u"kno"_s, amountOf("12")},
               {u"tarih"_s, QDate(2024, 5, 2).startOfDay()},
               {u"bakiye"_s, amountOf("2")}});
    const QList<DepotLedgerLine> ledger = db.ledger();
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(DeleteDepotLine(db.session(), true, u"D01"_s, &ledger.first()),
              DepotLineDeleteOutcome::Refused);
    EXPECT_TRUE(dialogs->said(u"Faturadan İptal Edin !"_s));
    EXPECT_EQ(db.lines().size(), 1);
}

TEST_P(DepotSlipTest, DeletingTheMirrorFromTheItemMovementsTakesItsLine)
{
    ASSERT_TRUE(db.save(db.slip(Kind::Receipt,
                                {DepotDatabases::line(u"A1"_s, u"Elma"_s, "1", "1"),
                                 DepotDatabases::line(u"A1"_s, u"Elma"_s, "2", "1")}))
                    .saved());
    const qint64 k = db.mhkno();
    ItemMovementRow selected;
    for (const ItemMovementRow &r : ShowItemMovements(db.firm(), {u"A1"_s, std::nullopt, QString()}).rows)
        if (r.postingNo == k)
            selected = r;
    ASSERT_EQ(selected.postingNo, k);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteStockMovement(db.session(), u"A1"_s, u"Elma"_s, &selected).outcome,
              MovementDeleteOutcome::Deleted);
    EXPECT_EQ(db.lines(), (QStringList {u"A1 Ç-%1-%1-%1-D01 1"_s.arg(k - 1)}));
}

INSTANTIATE_TEST_SUITE_P(Counters, DepotSlipTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

namespace {

class DepotLookupTest : public ::testing::Test
{
protected:
    DepotDatabases db {false};
    DialogsScope dialogs;
};

} // namespace

TEST_F(DepotLookupTest, TheNextSlipNumberCountsOnSlipNumbersOfDigitsAlone)
{
    db.warehouse(u"D01"_s);
    struct Case
    {
        QStringList numbers;
        QString next;
    };
    const Case cases[] = {
        {{}, u"1"_s},
        {{u"SAYIM"_s, u"FTR-40"_s}, u"1"_s},
        {{u"A12"_s, u"7"_s, u"0012"_s, u"9X"_s}, u"13"_s},
        {{u"S99"_s, u"3"_s, u"123456789012345678901"_s}, u"123456789012345678902"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numbers.join(u',').toStdString());
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM depohareket"_s).ok);
        for (const QString &n : c.numbers)
            db.insert(u"depohareket"_s, {{u"bankakodu"_s, u"D01"_s}, {u"evrakno"_s, n}});
        QString error;
        EXPECT_EQ(NextDepotSlipNumber(db.firm(), &error), c.next);
        EXPECT_EQ(error, QString());
    }
}

TEST_F(DepotLookupTest, ATypedCodeOrBarcodeNamesTheItemAndItsLatestInvoicePrice)
{
    db.card(u"A1"_s, u"Elma"_s,
            {{u"kutu_barkod"_s, u"K100"_s},
             {u"kutu_adet"_s, amountOf("12")},
             {u"koli_barkod"_s, u"C100"_s},
             {u"koli_adet"_s, amountOf("48")}});
    auto invoiceLine = [&](const QDate &day, const char *price, const char *discount, const char *vat) {
        db.insert(u"detay"_s,
                  {{u"skod"_s, u"A1"_s},
                   {u"tarih"_s, day.startOfDay()},
                   {u"fiyat"_s, amountOf(price)},
                   {u"isk"_s, amountOf(discount)},
                   {u"kdv"_s, amountOf(vat)}});
    };
    invoiceLine(QDate(2024, 5, 3), "100", "10", "20");
    invoiceLine(QDate(2024, 5, 1), "500", "0", "0");
    struct Case
    {
        QString typed;
        std::optional<Money> quantity;
    };
    for (const Case &c :
         {Case {u"A1"_s, std::nullopt}, Case {u"K100"_s, money("12")}, Case {u"C100"_s, money("48")}}) {
        const SlipItem item = findSlipItem(db.firm(), c.typed);
        EXPECT_TRUE(item.found) << c.typed.toStdString();
        EXPECT_EQ(item.stockCode, u"A1"_s);
        EXPECT_EQ(item.stockName, u"Elma"_s);
        EXPECT_EQ(item.quantity, c.quantity);
        EXPECT_EQ(item.price, money("108")) << "100 less 10% is 90, plus 20% is 108";
    }
    invoiceLine(QDate(2024, 5, 3), "33.33", "3", "18");
    EXPECT_EQ(findSlipItem(db.firm(), u"A1"_s).price, money("38.1495"))
        << "the later line of the day: 33.33 less 0.9999 is 32.3301, plus 5.819418 (5.8194) is 38.1495";
    EXPECT_FALSE(findSlipItem(db.firm(), u"YOK"_s).found);
}

TEST_F(DepotLookupTest, TheLedgerListsADateRangeOrEveryLineOfAnItemFoundByItsBarcode)
{
    db.card(u"A1"_s, u"Elma"_s, {{u"kutu_barkod"_s, u"K100"_s}});
    db.warehouse(u"D01"_s);
    auto line = [&](const char *item, const QDate &day, const char *code, const char *quantity) {
        db.insert(u"depohareket"_s,
                  {{u"bankakodu"_s, u"D01"_s},
                   {u"sube"_s, QString::fromLatin1(item)},
                   {u"tarih"_s, day.startOfDay()},
                   {u"belge"_s, QString::fromUtf8(code)},
                   {u"bakiye"_s, amountOf(quantity)},
                   {u"kno"_s, amountOf("1")}});
    };
    line("A1", QDate(2024, 4, 30), "Ç-1-1-1-D01", "10");
    line("A1", QDate(2024, 5, 2), "G-2-2-2-D01", "3");
    line("B9", QDate(2024, 5, 31), "Ç-3-3-3-D01", "4");
    const DepotLedger may
        = depotLedger(db.firm(), u"D01"_s, QDate(2024, 5, 1), QDate(2024, 5, 31), QString());
    ASSERT_EQ(may.lines.size(), 2);
    EXPECT_EQ(may.lines[0].direction, DepotDirection::Out);
    EXPECT_EQ(may.lines[0].stockName, u"Elma"_s);
    EXPECT_EQ(may.lines[1].stockName, QString()) << "no card";
    EXPECT_EQ(may.in, money("4"));
    EXPECT_EQ(may.out, money("3"));

    const DepotLedger item
        = depotLedger(db.firm(), u"D01"_s, QDate(2024, 5, 1), QDate(2024, 5, 31), u"K100"_s);
    EXPECT_EQ(item.stockFilter, u"A1"_s);
    EXPECT_EQ(item.lines.size(), 2) << "a stock filter ignores the dates";
    EXPECT_EQ(*DepotOnHand(db.firm(), u"D01"_s, u"A1"_s, QDate(2024, 5, 1)), money("10"));
    EXPECT_EQ(*DepotOnHand(db.firm(), u"D01"_s, u"A1"_s), money("7"));
}
