// Movement rows and the cards' cached totals kept in place.
#include "postings/stock_journal.h"
#include "../stock/stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StockJournalTest : public ::testing::Test
{
protected:
    StockRow row(const QString &code, Direction direction, const char *quantity, const char *price,
                 const QString &documentNo = u"0"_s, qint64 postingNo = 1)
    {
        StockRow r;
        r.stockCode = code;
        r.stockName = u"KALEM "_s + code;
        r.direction = direction;
        r.quantity = money(quantity);
        r.price = money(price);
        r.value = r.quantity * r.price;
        r.date = QDate(2024, 3, 1).startOfDay();
        r.documentNo = documentNo;
        r.postingNo = postingNo;
        r.code = StockRowCode::count(postingNo, direction);
        return r;
    }
    // Runs `work` with a journal in one transaction; its error, empty on success.
    QString posted(const std::function<QString(StockJournal &)> &work, int amountDecimals = 2)
    {
        return transact(db.firm(), [&] {
            StockJournal journal(db.firm(), amountDecimals);
            return work(journal);
        });
    }

    StockDatabases db {false};
};

} // namespace

TEST_F(StockJournalTest, RowsKeepTheCardsTotalsAsARecalculationWould)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    ASSERT_EQ(posted([&](StockJournal &j) {
                  QString e = j.post(row(u"S1"_s, Direction::In, "10", "2.50"));
                  return e.isEmpty() ? j.post(row(u"S1"_s, Direction::Out, "4", "3.00")) : e;
              }),
              QString());
    const CardTotals expected
        = totals(money("10"), money("25"), money("4"), money("12"), money("6"), money("13"));
    EXPECT_EQ(db.cardTotals(u"S1"_s), expected);
    EXPECT_EQ(db.recalculated(u"S1"_s), expected);

    // A card with issues only has 0 received, not NULL, either way.
    db.card(u"S2"_s, u"VİDA"_s);
    ASSERT_EQ(posted([&](StockJournal &j) { return j.post(row(u"S2"_s, Direction::Out, "3", "1.25")); }),
              QString());
    const CardTotals issuesOnly = totals({}, {}, money("3"), money("3.75"), money("-3"), money("-3.75"));
    EXPECT_EQ(db.cardTotals(u"S2"_s), issuesOnly);
    EXPECT_EQ(db.cardTotals(u"S2"_s).nulls, 0);
    EXPECT_EQ(db.recalculated(u"S2"_s), issuesOnly);
    EXPECT_EQ(db.recalculated(u"S2"_s).nulls, 0);
}

TEST_F(StockJournalTest, WritesAndUndosInAnyOrderMatchTheRecalculation)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    db.card(u"S2"_s, u"VİDA"_s);
    struct Step
    {
        const char *document;
        const char *code;
        Direction direction;
        const char *quantity, *price;
        bool undo; // remove the document's rows instead
    };
    // Values of at most two decimals: then the unrounded in-place sums equal the rounded ones.
    const Step steps[] = {
        {"FTR-1", "S1", Direction::In, "10", "2.50", false},
        {"FTR-2", "S1", Direction::Out, "4", "3.33", false},
        {"FTR-2", "S2", Direction::Out, "1.5", "0.06", false},
        {"SAYIM", "S1", Direction::Out, "0", "9.99", false}, // an unchanged count: no total moves
        {"FTR-3", "S1", Direction::In, "0.01", "1234567", false},
        {"FTR-2", nullptr, Direction::In, nullptr, nullptr, true},
        {"FTR-4", "S2", Direction::In, "7", "0.01", false},
        {"FTR-1", nullptr, Direction::In, nullptr, nullptr, true},
        {"FTR-5", "S1", Direction::Out, "2.25", "20", false},
    };
    qint64 posting = 0;
    for (const Step &s : steps) {
        const QString document = QString::fromLatin1(s.document);
        const QString failed = posted([&](StockJournal &j) {
            if (s.undo)
                return j.remove({{u"fisno"_s, document}});
            return j.post(
                row(QString::fromLatin1(s.code), s.direction, s.quantity, s.price, document, ++posting));
        });
        ASSERT_EQ(failed, QString()) << s.document;
        for (const QString &code : {u"S1"_s, u"S2"_s})
            EXPECT_EQ(db.cardTotals(code), db.recalculated(code)) << s.document << " " << code.toStdString();
    }
    EXPECT_EQ(db.cardTotals(u"S1"_s),
              totals(money("0.01"), money("12345.67"), money("2.25"), money("45"), money("-2.24"),
                     money("12300.67")));
}

TEST_F(StockJournalTest, CachedTotalsEqualTheirRecalculationWhateverTheDecimals)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    db.card(u"S2"_s, u"VİDA"_s);
    auto post = [this](const char *code, Direction direction, const char *quantity, const char *price,
                       const char *document, qint64 postingNo) {
        return [=, this](StockJournal &j) {
            return j.post(row(QString::fromLatin1(code), direction, quantity, price,
                              QString::fromLatin1(document), postingNo));
        };
    };
    auto idOf = [this](qint64 postingNo) {
        return db.firm()
            .scalar(u"SELECT id FROM evrakstok WHERE kayitno = ?"_s, {postingNo})
            .value.toLongLong();
    };
    const struct
    {
        const char *name;
        std::function<QString(StockJournal &)> step;
    } steps[] = {
        {"a dispatch note at a four-decimal price", post("S1", Direction::Out, "3", "35.7933", "İRS-1", 1)},
        {"a quantity of three decimals", post("S1", Direction::Out, "2.345", "10", "İRS-2", 2)},
        {"half a cent in", post("S1", Direction::In, "1", "0.005", "FTR-3", 3)},
        {"half a cent more: one cent together", post("S1", Direction::In, "1", "0.005", "FTR-4", 4)},
        {"a row resized by a fraction of a cent",
         [&](StockJournal &j) { return j.resize(idOf(3), money("0.001"), money("0.0031")); }},
        {"a row revalued to a fraction of a cent",
         [](StockJournal &j) { return j.revalue(1, u"S1"_s, money("107.3751")); }},
        {"a document of fractions removed",
         [](StockJournal &j) {
             return j.remove({{u"fisno"_s, u"FTR-4"_s}});
         }},
        {"half a cent on another card", post("S2", Direction::In, "1", "0.005", "FTR-5", 5)},
        {"a whole cent back across nothing", post("S2", Direction::In, "1", "-0.01", "FTR-6", 6)},
        {"the dispatch note removed",
         [](StockJournal &j) {
             return j.remove({{u"fisno"_s, u"İRS-1"_s}});
         }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_EQ(posted(s.step), QString());
        for (const QString &code : {u"S1"_s, u"S2"_s})
            EXPECT_EQ(db.cardTotals(code), db.recalculated(code)) << code.toStdString();
        if (qstrcmp(s.name, steps[0].name) == 0) {
            EXPECT_EQ(db.cardTotals(u"S1"_s).outValue, money("107.38"));
        }
    }

    // A writer's own value left keeps its own difference from the rows' value over the rounding.
    db.card(u"S3"_s, u"PUL"_s);
    ASSERT_EQ(posted([&](StockJournal &j) {
                  const StockRow r = row(u"S3"_s, Direction::In, "3", "33.3333", u"A-9"_s, 9);
                  return j.post(r,
                                StockTotalsChange::of(Direction::In, r.quantity, r.value, money("120.0001")));
              }),
              QString());
    const CardTotals recalculated = db.recalculated(u"S3"_s);
    CardTotals expected = recalculated;
    expected.leftValue += money("120.0001") - money("99.9999");
    EXPECT_EQ(db.cardTotals(u"S3"_s), expected);
}

TEST_F(StockJournalTest, AWriterMayTakeItsOwnAmountOffTheValueLeft)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    // A purchase line raises the value left by its ledger amount, not by its posting amount.
    ASSERT_EQ(posted([&](StockJournal &j) {
                  const StockRow r = row(u"S1"_s, Direction::In, "3", "100");
                  return j.post(r, StockTotalsChange::of(Direction::In, r.quantity, r.value, money("354")));
              }),
              QString());
    EXPECT_EQ(db.cardTotals(u"S1"_s), totals(money("3"), money("300"), {}, {}, money("3"), money("354")));
}

TEST_F(StockJournalTest, RemovingADocumentTouchesOnlyItsOwnRows)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    ASSERT_EQ(posted([&](StockJournal &j) {
                  QString e = j.post(row(u"S1"_s, Direction::In, "10", "2", u"FTR-7"_s, 7));
                  if (e.isEmpty())
                      e = j.post(row(u"S1"_s, Direction::Out, "1", "2", u"SAYIM"_s,
                                     7)); // another document, same number
                  return e;
              }),
              QString());
    int removed = -1;
    ASSERT_EQ(posted([&](StockJournal &j) {
                  return j.remove({{u"fisno"_s, u"FTR-7"_s}, {u"kayitno"_s, 7}}, &removed);
              }),
              QString());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE fisno = 'SAYIM'"_s), 1);
    EXPECT_EQ(db.cardTotals(u"S1"_s), totals({}, {}, money("1"), money("2"), money("-1"), money("-2")));

    // A key naming no column, or none at all, deletes nothing.
    for (const QVariantMap &key : {QVariantMap(), QVariantMap {{u"yok"_s, 1}}})
        EXPECT_NE(posted([&](StockJournal &j) { return j.remove(key); }), QString());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 1);
}

TEST_F(StockJournalTest, RowsRemovedRepricedOrRelabelledLeaveTheTotalsToTheirWriter)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    ASSERT_EQ(posted([&](StockJournal &j) {
                  QString e = j.post(row(u"S1"_s, Direction::In, "10", "2", u"FTR-7"_s, 7));
                  return e.isEmpty() ? j.post(row(u"S1"_s, Direction::Out, "4", "3", u"FTR-8"_s, 8)) : e;
              }),
              QString());
    const CardTotals posted8 = db.cardTotals(u"S1"_s);
    const qint64 id8 = db.count(u"SELECT id FROM evrakstok WHERE kayitno = 8"_s);

    // A new price on one row: its texts follow, the card waits for its recalculation.
    ASSERT_EQ(posted([&](StockJournal &j) { return j.reprice(id8, money("5"), money("20")); }, 3), QString());
    const Rows repriced
        = db.firm().rows(u"SELECT fiyati, tutari, fiyatf, tutarf FROM evrakstok WHERE id = ?"_s, {id8});
    ASSERT_EQ(repriced.size(), 1);
    EXPECT_EQ(ToMoney(repriced[0][0]), money("5"));
    EXPECT_EQ(ToMoney(repriced[0][1]), money("20"));
    EXPECT_EQ(repriced[0][2].toString(), u"5.000"_s);
    EXPECT_EQ(repriced[0][3].toString(), u"20.000"_s);
    EXPECT_EQ(db.cardTotals(u"S1"_s), posted8);

    // A group name on every row of the card; an amount column is not a label.
    ASSERT_EQ(posted([&](StockJournal &j) { return j.relabel(u"S1"_s, u"tutarf"_s, u"HIRDAVAT"_s); }),
              QString());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok WHERE tutarf = 'HIRDAVAT'"_s), 2);
    EXPECT_NE(posted([&](StockJournal &j) { return j.relabel(u"S1"_s, u"tutari"_s, 0); }), QString());

    // Rows taken out alone come back to the caller as they were; the card keeps its totals.
    QList<StockJournal::Removed> removed;
    ASSERT_EQ(posted([&](StockJournal &j) {
                  return j.removeRowsOnly({{u"kayitno"_s, 7}, {u"stokkodu"_s, u"S1"_s}}, &removed);
              }),
              QString());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].stockCode, u"S1"_s);
    EXPECT_EQ(removed[0].direction, directionText(Direction::In));
    EXPECT_EQ(removed[0].quantity, money("10"));
    EXPECT_EQ(removed[0].price, money("2"));
    EXPECT_EQ(removed[0].value, money("20"));
    EXPECT_EQ(removed[0].postingNo, 7);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 1);
    EXPECT_EQ(db.cardTotals(u"S1"_s), posted8);

    // Outside a transaction none of them writes.
    StockJournal loose(db.firm(), 2);
    EXPECT_NE(loose.reprice(id8, money("1"), money("1")), QString());
    EXPECT_NE(loose.relabel(u"S1"_s, u"tutarf"_s, u"X"_s), QString());
    EXPECT_NE(loose.removeRowsOnly({{u"kayitno"_s, 8}}), QString());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 1);
}

TEST_F(StockJournalTest, ARowResizedMovesItsCardAsTheRecalculationWould)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    ASSERT_EQ(
        posted([&](StockJournal &j) { return j.post(row(u"S1"_s, Direction::Out, "10", "2", u"0"_s, 7)); }),
        QString());
    const QVariant id = db.firm().scalar(u"SELECT id FROM evrakstok WHERE kayitno = 7"_s).value;
    bool found = false;
    ASSERT_EQ(posted([&](StockJournal &j) {
                  return j.resize(id.toLongLong(), money("-4"), money("-8.5"), &found);
              }),
              QString());
    EXPECT_TRUE(found);
    const Rows r = db.firm().rows(u"SELECT adet, tutari, tutarf FROM evrakstok WHERE id = ?"_s, {id});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(ToMoney(r.first().value(0)), money("6"));
    EXPECT_EQ(ToMoney(r.first().value(1)), money("11.5"));
    EXPECT_EQ(r.first().value(2).toString(), u"11.50"_s);
    EXPECT_EQ(db.cardTotals(u"S1"_s), totals({}, {}, money("6"), money("11.5"), money("-6"), money("-11.5")));
    EXPECT_EQ(db.recalculated(u"S1"_s), db.cardTotals(u"S1"_s));

    ASSERT_EQ(posted([&](StockJournal &j) {
                  return j.resize(id.toLongLong() + 1000, money("1"), money("1"), &found);
              }),
              QString());
    EXPECT_FALSE(found);
    EXPECT_EQ(db.cardTotals(u"S1"_s), db.recalculated(u"S1"_s));
}

TEST_F(StockJournalTest, RowsAreWrittenInTheSharedFormat)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    StockRow opening = row(u"S1"_s, Direction::In, "1234.5", "2.125", u"0"_s, 41);
    opening.description = u"DÖNEM BAŞI MEVCUT"_s;
    opening.code = StockRowCode::opening(41, u"S1"_s);
    opening.stockName = QString(200, u'Ş'); // cut to its column
    StockRow invoiceLine = row(u"S1"_s, Direction::Out, "3", "120", u"FTR-9"_s, 42);
    invoiceLine.priceText = u"HIRDAVAT"_s; // the card's group names instead of the amounts
    invoiceLine.valueText = QString();
    ASSERT_EQ(posted(
                  [&](StockJournal &j) {
                      QString e = j.write(opening);
                      return e.isEmpty() ? j.write(invoiceLine) : e;
                  },
                  3),
              QString());
    const Rows rows = db.firm().rows(
        u"SELECT girencikan, fiyatf, tutarf, belge, kayitno, length(sad), tarih FROM evrakstok ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), u"GİREN"_s);
    EXPECT_EQ(rows[0].value(1).toString(), u"2.125"_s);
    EXPECT_EQ(rows[0].value(2).toString(), u"2,623.313"_s);
    EXPECT_EQ(rows[0].value(3).toString(), u"G-41-0-0-0-S1-0-0"_s);
    EXPECT_EQ(ToMoney(rows[0].value(4)), Money::fromInt(41));
    EXPECT_EQ(rows[0].value(5).toInt(), 150);
    EXPECT_EQ(dateTimeOf(rows[0].value(6)), QDate(2024, 3, 1).startOfDay());
    EXPECT_EQ(rows[1].value(0).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(rows[1].value(1).toString(), u"HIRDAVAT"_s);
    EXPECT_EQ(rows[1].value(2).toString(), u"0"_s);
    // write() leaves the totals to a recalculation.
    EXPECT_EQ(db.cardTotals(u"S1"_s).nulls, 6);
}

TEST_F(StockJournalTest, RefusesToWriteOutsideATransactionOrANegativeQuantity)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    StockJournal loose(db.firm(), 2);
    EXPECT_NE(loose.post(row(u"S1"_s, Direction::In, "1", "1")), QString());
    EXPECT_NE(posted([&](StockJournal &j) { return j.post(row(u"S1"_s, Direction::Out, "-1", "1")); }),
              QString());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 0);
    EXPECT_EQ(db.cardTotals(u"S1"_s).nulls, 6);
}

TEST(StockRowCode, ShapesOfEveryWriter)
{
    const struct
    {
        QString code, expected;
    } cases[] = {
        {StockRowCode::opening(5, u"A-1"_s), u"G-5-0-0-0-A-1-0-0"_s},
        {StockRowCode::opening(5, u"A1"_s, Direction::Out), u"Ç-5-0-0-0-A1-0-0"_s},
        {StockRowCode::count(6, Direction::In), u"G-6-0-0-0-0-0-0"_s},
        {StockRowCode::count(6, Direction::Out), u"Ç-6-0-0-0-0-0-0"_s},
        {StockRowCode::productionProduct(7), u"S-ÜRET-7"_s},
        {StockRowCode::productionMaterial(7), u"S-ÜRETİM-7"_s},
        {StockRowCode::invoiceLine(true, 12, 345), u"A-12-345"_s},
        {StockRowCode::invoiceLine(false, 12, 345), u"S-12-345"_s},
        {StockRowCode::warehouseMirror(Direction::Out, 8, u"D1"_s, u"1-2"_s), u"Ç-8-0-0-D1-12-0-0"_s},
        {StockRowCode::warehouseMirror(Direction::In, 8, u"D1"_s, QString()), u"G-8-0-0-D1-0-0-0"_s},
        {StockRowCode::retailDayEnd(9, u"A1"_s), u"Ç-9-0-0-P-A1-0-0"_s},
        {StockRowCode::vehicleFuel(u"77"_s), u"S-77"_s},
        {StockRowCode::busTripVoucher(), u"-"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.code, c.expected);
    EXPECT_EQ(directionText(Direction::In), u"GİREN"_s);
    EXPECT_EQ(directionText(Direction::Out), u"ÇIKAN"_s);
    EXPECT_EQ(directionOf(u"DEVİR"_s), Direction::Out);
}
