// Ledger conventions: row codes, posting numbers and the card's cached totals.
#include "postings/ledger_journal.h"
#include "postings/ledger_row_code.h"
#include "postings/posting_numbers.h"
#include "../accounts/accounts_fixture.h"

#include <QSet>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

TEST(LedgerRowCodeTest, SplitGivesAFreshListOfTheRequestedFields)
{
    const QString tooLong(160, u'X');
    struct Case
    {
        QString code;
        int count;
        QStringList fields;
    };
    const Case cases[] = {
        {u"G-NK-15-0-0-0042-0-0-15"_s,
         9,
         {u"G"_s, u"NK"_s, u"15"_s, u"0"_s, u"0"_s, u"0042"_s, u"0"_s, u"0"_s, u"15"_s}},
        // The bank's five-field code: the fields it does not reach are empty.
        {u"G-15-0-15-B01"_s, 9, {u"G"_s, u"15"_s, u"0"_s, u"15"_s, u"B01"_s, {}, {}, {}, {}}},
        // The last field keeps the rest, dashes and all.
        {u"Ç-ST-7-7-7-A-C-0-7-X-Y"_s,
         9,
         {u"Ç"_s, u"ST"_s, u"7"_s, u"7"_s, u"7"_s, u"A"_s, u"C"_s, u"0"_s, u"7-X-Y"_s}},
        {u"G-NK-15"_s, 2, {u"G"_s, u"NK-15"_s}},
        {u"G--0"_s, 3, {u"G"_s, {}, u"0"_s}},
        {u"G-NK-"_s, 4, {u"G"_s, u"NK"_s, {}, {}}},
        {{}, 3, {{}, {}, {}}},
        {u"G-NK"_s, 1, {u"G-NK"_s}},
        {u"G-NK"_s, 0, {}},
        // A field still being read past the 150th character stops the split.
        {u"A-"_s + tooLong + u"-B-C"_s, 4, {u"A"_s, {}, {}, {}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLedgerCode(c.code, c.count), c.fields) << c.code.toStdString() << " / " << c.count;
}

TEST(LedgerRowCodeTest, NineFieldsOfPlainDigitsAndNoDashInsideAField)
{
    const LedgerRowCode code
        = LedgerRowCode::make({"G", "NK", Money::fromInt(1234567), 0, 0, u"0042"_s, 0, 0, qint64(1234567)});
    EXPECT_TRUE(code.ok());
    EXPECT_EQ(code.text, u"G-NK-1234567-0-0-0042-0-0-1234567"_s);
    EXPECT_EQ(SplitLedgerCode(code.text, LedgerRowCode::FieldCount).value(5), u"0042"_s);

    const LedgerRowCode refused = LedgerRowCode::make({"Ç", "NK", 5, 0, 0, u"AB-1"_s, 0, 0, 0});
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.text.isEmpty());
    EXPECT_TRUE(refused.error.contains(u"6."_s)) << refused.error.toStdString();
}

namespace {

class PostingNumbersTest : public AccountsTest
{
protected:
    PostingNumbers draw(PostingWriter writer, const PostingSize &size = {}) const
    {
        PostingNumbers drawn;
        const Database &db = shared.db();
        EXPECT_EQ(transact(db,
                           [&] {
                               drawn = drawPostingNumbers(db, writer, size);
                               return drawn.error;
                           }),
                  QString());
        return drawn;
    }
    void setCounters(int value) const
    {
        ASSERT_TRUE(
            shared.db()
                .exec(u"UPDATE kno SET mhkno = ?, ghkno = ?, gskno = ?, cekkno = ?, d2kno = ?, takskno = ?"_s,
                      {value, value, value, value, value, value})
                .ok);
    }
};

} // namespace

TEST_F(PostingNumbersTest, EachWriterTakesItsStepAndItsNumber)
{
    struct Case
    {
        PostingWriter writer;
        PostingSize size;
        qint64 posting;
        QHash<QString, qint64> after;
    };
    // Every counter at 100 before each draw.
    const Case cases[] = {
        {PostingWriter::CollectionOrPayment, {}, 101, {{u"mhkno"_s, 102}}},
        {PostingWriter::GoodsOnAccount, {}, 101, {{u"mhkno"_s, 101}}},
        {PostingWriter::GoodsPaidAtOnce, {}, 101, {{u"mhkno"_s, 102}}},
        {PostingWriter::ChequeOrNote, {}, 102, {{u"mhkno"_s, 102}, {u"ghkno"_s, 101}, {u"cekkno"_s, 101}}},
        {PostingWriter::OpeningBalance, {}, 101, {{u"mhkno"_s, 101}}},
        {PostingWriter::QuickGoodsSlips, {4, 0}, 0, {{u"mhkno"_s, 111}}},
        {PostingWriter::AccountChequeSeries, {4, 0}, 0, {{u"mhkno"_s, 104}, {u"cekkno"_s, 104}}},
        {PostingWriter::InstallmentSale,
         {3, 6},
         0,
         {{u"mhkno"_s, 110}, {u"ghkno"_s, 103}, {u"gskno"_s, 103}, {u"d2kno"_s, 101}, {u"takskno"_s, 108}}},
        // A correction's goods taken back are numbered before the sale's block.
        {PostingWriter::InstallmentSale,
         {3, 6, 2},
         0,
         {{u"mhkno"_s, 112}, {u"ghkno"_s, 103}, {u"gskno"_s, 103}, {u"d2kno"_s, 101}, {u"takskno"_s, 108}}},
        {PostingWriter::InstallmentCollection, {}, 101, {{u"mhkno"_s, 101}}},
    };
    for (const Case &c : cases) {
        setCounters(100);
        const PostingNumbers drawn = draw(c.writer, c.size);
        EXPECT_EQ(drawn.posting, c.posting) << int(c.writer);
        EXPECT_EQ(drawn.after, c.after) << int(c.writer);
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it)
            EXPECT_EQ(drawn.before.value(it.key()), 100) << int(c.writer) << it.key().toStdString();
    }

    // A collection at 100 is 101 and leaves 102; the cash book's entry after it is 103.
    setCounters(100);
    EXPECT_EQ(draw(PostingWriter::CollectionOrPayment).posting, 101);
    EXPECT_EQ(draw(PostingWriter::CashOrBankScreen).posting, 103);
}

TEST_F(PostingNumbersTest, TwoStationsDrawingAtOnceNeverTakeOneNumber)
{
    constexpr int perStation = 40;
    QList<qint64> taken[2];
    // One station books collections (two numbers each), the other goods on account (one).
    const auto errors = onTwoStations(perStation, [&](const Database &own, int who) {
        const PostingWriter writer
            = who == 0 ? PostingWriter::CollectionOrPayment : PostingWriter::GoodsOnAccount;
        return transact(own, [&] {
            const PostingNumbers n = drawPostingNumbers(own, writer);
            for (qint64 v = n.before.value(u"mhkno"_s) + 1; v <= n.after.value(u"mhkno"_s); ++v)
                taken[who] << v;
            return n.error;
        });
    });
    EXPECT_EQ(errors, (std::array<QString, 2> {}));
    QSet<qint64> all;
    for (const QList<qint64> &list : taken)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 3 * perStation);
    EXPECT_EQ(mhkno(), Money::fromInt(1 + 3 * perStation));
}

namespace {

class BalanceCacheTest : public AccountsTest
{
protected:
    QVariantMap card(const QString &code) const
    {
        const NamedRow row = shared.db().selectRow(
            u"musteri"_s, {{u"musterino"_s, code}},
            {u"borc"_s, u"alacak"_s, u"bakiye"_s, u"borcf"_s, u"alacakf"_s, u"bakiyef"_s});
        EXPECT_TRUE(row.found) << code.toStdString();
        QVariantMap values = row.values;
        for (const char *column : {"borc", "alacak", "bakiye"})
            values[QString::fromLatin1(column)]
                = ToMoney(values.value(QString::fromLatin1(column))).toPlainString();
        return values;
    }
    QString raise(const QString &code, MovementDirection direction, const char *amount) const
    {
        const Database &db = shared.db();
        return transact(db, [&] {
            return raiseBalanceCache(db, code, direction, ToMoney(QString::fromLatin1(amount)), 2);
        });
    }
};

QVariantMap totals(const char *debit, const char *credit, const char *balance, const char *debitText,
                   const char *creditText, const char *balanceText)
{
    return {
        {u"borc"_s, QString::fromLatin1(debit)},         {u"alacak"_s, QString::fromLatin1(credit)},
        {u"bakiye"_s, QString::fromLatin1(balance)},     {u"borcf"_s, QString::fromLatin1(debitText)},
        {u"alacakf"_s, QString::fromLatin1(creditText)}, {u"bakiyef"_s, QString::fromLatin1(balanceText)}};
}

} // namespace

TEST_F(BalanceCacheTest, AMovementRaisesItsSideAndTheBalanceWithTheirTexts)
{
    insert(u"musteri"_s,
           {{u"musterino"_s, u"0042"_s},
            {u"borc"_s, amount("100")},
            {u"alacak"_s, amount("0")},
            {u"bakiye"_s, amount("100")},
            {u"borcf"_s, u"100.00"_s},
            {u"alacakf"_s, u"0.00"_s},
            {u"bakiyef"_s, u"100.00"_s}});
    EXPECT_EQ(raise(u"0042"_s, MovementDirection::Giren, "1230.5"), QString());
    EXPECT_EQ(card(u"0042"_s), totals("100", "1230.5", "-1130.5", "100.00", "1,230.50", "-1,130.50"));
    EXPECT_EQ(raise(u"0042"_s, MovementDirection::Cikan, "0.125"), QString());
    EXPECT_EQ(card(u"0042"_s), totals("100.125", "1230.5", "-1130.375", "100.13", "1,230.50", "-1,130.38"));

    // A posting for an account without a card stops.
    EXPECT_FALSE(raise(u"YOK"_s, MovementDirection::Giren, "5").isEmpty());
}

TEST_F(BalanceCacheTest, TwoStationsRaisingOneCardLoseNothing)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"0042"_s}});
    const auto errors = onTwoStations(40, [&](const Database &own, int) {
        return transact(own, [&] {
            return raiseBalanceCache(own, u"0042"_s, MovementDirection::Giren, Money::fromInt(1), 2);
        });
    });
    EXPECT_EQ(errors, (std::array<QString, 2> {}));
    const QVariantMap after = card(u"0042"_s);
    EXPECT_EQ(after.value(u"alacak"_s), u"80"_s);
    EXPECT_EQ(after.value(u"bakiye"_s), u"-80"_s);
    EXPECT_EQ(after.value(u"alacakf"_s), u"80.00"_s);
}

TEST_F(BalanceCacheTest, ResyncSumsTheLedgerExactlyAndWritesTheTexts)
{
    insert(u"musteri"_s,
           {{u"musterino"_s, u"C1"_s}, {u"borc"_s, amount("999")}, {u"bakiye"_s, amount("999")}});
    insert(u"musteri"_s, {{u"musterino"_s, u"C2"_s}, {u"borc"_s, amount("7")}, {u"alacak"_s, amount("2")}});
    for (const char *debit : {"0.1", "0.2", "1.0005"})
        insert(u"evraklar"_s,
               {{u"musterikodu"_s, u"C1"_s}, {u"borc"_s, amount(debit)}, {u"alacak"_s, amount("0")}});
    insert(u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"alacak"_s, amount("0.0001")}});

    EXPECT_TRUE(ResyncAccountTotals(shared.db(), u"C1"_s, 2));
    EXPECT_EQ(card(u"C1"_s), totals("1.3005", "0.0001", "1.3004", "1.30", "0.00", "1.30"));
    // A card without ledger rows goes to zero.
    EXPECT_TRUE(ResyncAccountTotals(shared.db(), u"C2"_s, 2));
    EXPECT_EQ(card(u"C2"_s), totals("0", "0", "0", "0.00", "0.00", "0.00"));
    // No card: nothing to do, and nothing else changes.
    QString error;
    EXPECT_FALSE(ResyncAccountTotals(shared.db(), u"C3"_s, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(card(u"C1"_s).value(u"borc"_s), u"1.3005"_s);
}

TEST_F(BalanceCacheTest, ARowResizedOrAStampedPostingRemovedMovesItsCardSideAsAResyncWould)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"C1"_s}});
    auto row = [&](const char *kayitno, const QString &side, const char *value, const char *stamp) {
        insert(u"evraklar"_s,
               {{u"musterikodu"_s, u"C1"_s},
                {u"kayitno"_s, amount(kayitno)},
                {u"islem"_s, side},
                {side == u"ÇIKAN"_s ? u"borc"_s : u"alacak"_s, amount(value)},
                {side == u"ÇIKAN"_s ? u"alacak"_s : u"borc"_s, amount("0")},
                {u"tutar"_s, amount(value)},
                {u"miktar"_s, amount(side == u"ÇIKAN"_s ? "10" : "0")},
                {u"s2"_s, amount(stamp)},
                {u"nevi1"_s, QString::fromLatin1(std::string_view(stamp) == "0" ? "0" : "VRD")}});
    };
    row("5", u"ÇIKAN"_s, "100", "9");
    row("6", u"GİREN"_s, "100", "9");
    row("5", u"ÇIKAN"_s, "50", "0"); // another document's row under the same number
    ASSERT_TRUE(ResyncAccountTotals(shared.db(), u"C1"_s, 2));
    const Database &db = shared.db();
    auto idOf = [&](const char *kayitno) {
        return db
            .scalar(u"SELECT id FROM evraklar WHERE kayitno = ? AND s2 = ?"_s, {amount(kayitno), amount("9")})
            .value.toLongLong();
    };
    // What a resync makes of the card, the card kept.
    auto resynced = [&] {
        QVariantMap out;
        const QString e = transact(db, [&] {
            if (!ResyncAccountTotals(db, u"C1"_s, 2))
                return u"failed"_s;
            out = card(u"C1"_s);
            return u"put back"_s;
        });
        EXPECT_EQ(e, u"put back"_s);
        return out;
    };

    postings::LedgerJournal journal(db, 2);
    bool found = false;
    ASSERT_EQ(
        transact(db, [&] { return journal.resize(idOf("5"), ToMoney(u"-4"_s), ToMoney(u"-40"_s), &found); }),
        QString());
    EXPECT_TRUE(found);
    ASSERT_EQ(transact(db, [&] { return journal.resize(idOf("6"), Money(), ToMoney(u"-40"_s)); }), QString());
    const Rows resized = db.rows(u"SELECT miktar, borc, alacak, tutar, tutarf FROM evraklar WHERE s2 = ? "
                                 "ORDER BY kayitno"_s,
                                 {amount("9")});
    ASSERT_EQ(resized.size(), 2);
    EXPECT_EQ(ToMoney(resized[0].value(0)), Money::fromInt(6));
    EXPECT_EQ(ToMoney(resized[0].value(1)), Money::fromInt(60));
    EXPECT_EQ(ToMoney(resized[0].value(3)), Money::fromInt(60));
    EXPECT_EQ(resized[0].value(4).toString(), u"60.00"_s);
    EXPECT_EQ(ToMoney(resized[1].value(2)), Money::fromInt(60));
    EXPECT_EQ(card(u"C1"_s), totals("110", "60", "50", "110.00", "60.00", "50.00"));
    EXPECT_EQ(resynced(), card(u"C1"_s));

    QList<postings::RemovedLedgerRow> removed;
    ASSERT_EQ(transact(db,
                       [&] {
                           return journal.removeStampedPosting(PostingNo(5), u"C1"_s, Money::fromInt(9),
                                                               u"VRD"_s, &removed);
                       }),
              QString());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first().direction, MovementDirection::Cikan);
    EXPECT_EQ(removed.first().quantity, Money::fromInt(6));
    EXPECT_EQ(removed.first().amount, Money::fromInt(60));
    EXPECT_EQ(card(u"C1"_s), totals("50", "60", "-10", "50.00", "60.00", "-10.00"));
    EXPECT_EQ(resynced(), card(u"C1"_s));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM evraklar"_s).toInt(), 2);
}
