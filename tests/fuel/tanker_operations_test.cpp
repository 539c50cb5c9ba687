#include "tanker_fixture.h"

#include "fuel/tanker_trips.h"

namespace zepo::test {
namespace {

using namespace Qt::StringLiterals;
using fuel::TankerOutcome;

Money m(qint64 whole)
{
    return Money::fromInt(whole);
}

// A failed statement at the insert of operation `number`, on either engine.
bool failInsertOf(const Database &db, qint64 number)
{
    const QString n = QString::number(number);
    if (db.engine() == Engine::PostgreSQL)
        return db.exec(u"CREATE OR REPLACE FUNCTION tislem_refused() RETURNS trigger AS $$ BEGIN "
                       "RAISE EXCEPTION 'satır kabul edilmedi'; END $$ LANGUAGE plpgsql"_s)
                   .ok
            && db.exec(
                     u"CREATE TRIGGER tislem_refused BEFORE INSERT ON tislem FOR EACH ROW WHEN (NEW.kno = "_s
                     + n + u") EXECUTE FUNCTION tislem_refused()"_s)
                   .ok;
    return db
        .exec(u"CREATE TRIGGER tislem_refused BEFORE INSERT ON tislem WHEN NEW.kno = "_s + n
              + u" BEGIN SELECT RAISE(ABORT, 'satır kabul edilmedi'); END"_s)
        .ok;
}

TEST_F(TankerTest, CardsTakeThePostingNumberAndKeepTheirTotalsOnCorrection)
{
    setCounters(40, 0);
    const qint64 tanker = newTanker(u"34 AB 1"_s);
    EXPECT_EQ(tanker, 41);
    EXPECT_EQ(counter(u"mhkno"_s), 41);
    EXPECT_EQ(firm().scalar(u"SELECT sofor FROM ttanit"_s).toString(), u"-"_s);
    EXPECT_EQ(totals(tanker), (QList<qint64> {0, 0, 0}));
    EXPECT_EQ(newTanker(u"34 AB 1"_s), 42); // a plate twice is accepted

    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 100)).outcome,
              TankerOutcome::Saved);
    const fuel::CardResult edited = fuel::SaveTankerCard(session(), {u"06 X 9"_s, u"D2"_s, u"NOT"_s, m(7000)},
                                                         fuel::CardMode::Edit, tanker);
    EXPECT_EQ(edited.outcome, fuel::CardOutcome::Saved);
    const auto view = fuel::loadTanker(firm(), tanker);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->card.plate, u"06 X 9"_s);
    EXPECT_EQ(view->card.note, u"NOT"_s);
    EXPECT_EQ(view->card.capacity, m(7000));
    EXPECT_EQ(totals(tanker), (QList<qint64> {100, 0, 100}));
    EXPECT_EQ(counter(u"mhkno"_s), 44);

    // Trip numbers come from the sales invoices' counter.
    const qint64 trip = counter(u"ftsonsayi"_s);
    EXPECT_EQ(fuel::nextTankerTrip(session()), trip + 1);
    EXPECT_EQ(counter(u"ftsonsayi"_s), trip + 1);
}

TEST_F(TankerTest, ACardWithOperationsIsNotDeleted)
{
    DialogsScope dialogs;
    const qint64 used = newTanker(u"A"_s), free = newTanker(u"B"_s);
    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(used, fuel::fillKind, 100)).outcome,
              TankerOutcome::Saved);
    fuel::DeleteTankerCard(session(), used);
    EXPECT_TRUE(dialogs->said(u"Tankere Ait İşlemler Var! Önce İşlemleri Silin."_s));
    EXPECT_TRUE(fuel::loadTanker(firm(), used));

    dialogs->answers = {Answer::No};
    fuel::DeleteTankerCard(session(), free);
    EXPECT_TRUE(fuel::loadTanker(firm(), free));
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes};
    fuel::DeleteTankerCard(session(), free);
    EXPECT_FALSE(fuel::loadTanker(firm(), free));
}

TEST_F(TankerTest, FillUnloadAndTransferPostStockAndTotals)
{
    const qint64 tanker = newTanker(u"A"_s), other = newTanker(u"B"_s);
    const qint64 posting = counter(u"mhkno"_s), operation = counter(u"gskno"_s);

    const fuel::TankerResult filled
        = fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 100));
    ASSERT_EQ(filled.outcome, TankerOutcome::Saved);
    EXPECT_EQ(counter(u"mhkno"_s), posting + 2);
    EXPECT_EQ(counter(u"gskno"_s), operation + 1);
    const qint64 M = posting + 2, G = operation + 1;
    EXPECT_EQ(filled.number, G);
    EXPECT_EQ(value(firm(), u"SELECT tutar FROM tislem WHERE kno = ?"_s, {moneyParam(m(G))}), m(200));
    EXPECT_EQ(value(firm(), u"SELECT skno FROM tislem WHERE kno = ?"_s, {moneyParam(m(G))}), m(M));
    EXPECT_EQ(firm().scalar(u"SELECT mkod FROM tislem"_s).toString(), u"-"_s);
    const Rows out = firm().rows(u"SELECT belge, girencikan, ilgilikisi, kayitno, fisno FROM evrakstok"_s);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].value(0).toString(), u"Ç-%1-0-0-0-S-0-0"_s.arg(M));
    EXPECT_EQ(out[0].value(1).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(out[0].value(2).toString(), u"TANKERE DOLUM"_s);
    EXPECT_EQ(ToMoney(out[0].value(3)), m(M));
    EXPECT_EQ(stock(u"toplam cikan mik"_s), m(100));
    EXPECT_EQ(stock(u"toplam cikan tut"_s), m(200));
    EXPECT_EQ(stock(u"kalan mik"_s), m(-100));
    EXPECT_EQ(totals(tanker), (QList<qint64> {100, 0, 100}));

    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::unloadKind, 40)).outcome,
              TankerOutcome::Saved);
    const Rows in
        = firm().rows(u"SELECT belge, girencikan, ilgilikisi FROM evrakstok WHERE girencikan = 'GİREN'"_s);
    ASSERT_EQ(in.size(), 1);
    EXPECT_TRUE(in[0].value(0).toString().startsWith(u"G-"_s));
    EXPECT_EQ(in[0].value(2).toString(), u"TANKERDEN DEPOYA BOŞALTIM"_s);
    EXPECT_EQ(stock(u"toplam giran mik"_s), m(40));
    EXPECT_EQ(stock(u"toplam giren tut"_s), m(80));
    EXPECT_EQ(totals(tanker), (QList<qint64> {100, 40, 60}));

    const QStringList stockBefore = dumpTables(firm(), {}, {u"stok"_s, u"evrakstok"_s});
    fuel::TankerMovement transfer = movement(tanker, fuel::transferKind, 10);
    transfer.targetPlate = u"B"_s;
    transfer.trip.clear();
    const fuel::TankerResult moved = fuel::SaveTankerMovement(session(), transfer);
    ASSERT_EQ(moved.outcome, TankerOutcome::Saved);
    const Rows both
        = firm().rows(u"SELECT islem, tkno, skno, fis FROM tislem WHERE kno = ? ORDER BY skno DESC"_s,
                      {moneyParam(m(moved.number))});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].value(0).toString(), fuel::unloadKind);
    EXPECT_EQ(ToMoney(both[0].value(1)), m(tanker));
    EXPECT_EQ(both[1].value(0).toString(), fuel::fillKind);
    EXPECT_EQ(ToMoney(both[1].value(1)), m(other));
    // Both numbers are the posting's own block: the filled tanker's row takes the one before.
    EXPECT_EQ(ToMoney(both[1].value(2)), ToMoney(both[0].value(2)) - m(1));
    EXPECT_EQ(both[0].value(3).toString(), u"-"_s);
    EXPECT_EQ(dumpTables(firm(), {}, {u"stok"_s, u"evrakstok"_s}), stockBefore);
    EXPECT_EQ(totals(tanker), (QList<qint64> {100, 50, 50}));
    EXPECT_EQ(totals(other), (QList<qint64> {10, 0, 10}));
}

TEST_F(TankerTest, AMovementMissingWhatItNeedsWritesNothing)
{
    const qint64 tanker = newTanker(u"A"_s);
    const QStringList before = everything();
    fuel::TankerMovement nowhere = movement(tanker, fuel::transferKind, 10);
    nowhere.targetPlate = u"YOK"_s;
    EXPECT_EQ(fuel::SaveTankerMovement(session(), nowhere).outcome, TankerOutcome::NoTarget);
    fuel::TankerMovement zero = movement(tanker, fuel::fillKind, 0);
    fuel::TankerMovement noName = movement(tanker, fuel::fillKind, 5);
    noName.stockName.clear();
    fuel::TankerMovement noKind = movement(tanker, {}, 5);
    for (const fuel::TankerMovement &refused : {zero, noName, noKind})
        EXPECT_EQ(fuel::SaveTankerMovement(session(), refused).outcome, TankerOutcome::Nothing);
    session().firmLocked = 1;
    EXPECT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 5)).outcome,
              TankerOutcome::Nothing);
    EXPECT_EQ(everything(), before);
}

TEST_F(TankerTest, ASaleNumbersItsLinesFromTheCountersAndDebitsTheAccounts)
{
    account(u"A"_s, u"ALİ KAYA"_s);
    account(u"B"_s, u"BURAK"_s);
    const qint64 tanker = newTanker(u"T"_s);
    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 400)).outcome,
              TankerOutcome::Saved);
    setCounters(500, 70);
    const fuel::TankerSale sale {tanker, QDate(2026, 3, 5), u"9"_s, u"S"_s, u"MOTORİN"_s};
    const QList<fuel::TankerSaleLine> lines {{u"A"_s, u"ALİ KAYA 34 ZZ 1"_s, m(100), m(2), m(200)},
                                             {u"B"_s, u"BUR"_s, m(50), m(2), m(100)}};
    ASSERT_EQ(fuel::SaveTankerSale(session(), sale, lines).outcome, TankerOutcome::Saved);
    EXPECT_EQ(counter(u"mhkno"_s), 503);
    EXPECT_EQ(counter(u"gskno"_s), 73);
    const Rows ops
        = firm().rows(u"SELECT kno, mkno, mkod, ack, skno FROM tislem WHERE islem = 'SATIŞ' ORDER BY kno"_s);
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ToMoney(ops[0].value(0)), m(71));
    EXPECT_EQ(ToMoney(ops[1].value(0)), m(72));
    EXPECT_EQ(ToMoney(ops[0].value(1)), m(501));
    EXPECT_EQ(ToMoney(ops[1].value(1)), m(502));
    EXPECT_EQ(ops[0].value(3).toString(), u"ALİ KAYA 34 ZZ 1"_s);
    const Rows ledger = shared().rows(
        u"SELECT kayitno, borc, belge, stokismi, islem, fisno, fad FROM evraklar ORDER BY kayitno"_s);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(ToMoney(ledger[0].value(0)), m(501));
    EXPECT_EQ(ToMoney(ledger[1].value(0)), m(502));
    EXPECT_EQ(ToMoney(ledger[0].value(1)), m(200));
    EXPECT_EQ(ToMoney(ledger[1].value(1)), m(100));
    EXPECT_EQ(ledger[0].value(2).toString(), u"Ç-ST-501-0-70-A-S-0-0"_s);
    EXPECT_EQ(ledger[0].value(3).toString(), u"MOTORİN 34 ZZ 1"_s); // the text after the name
    EXPECT_EQ(ledger[1].value(3).toString(), u"MOTORİN"_s); // shorter than the name
    EXPECT_EQ(ledger[0].value(4).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(ledger[0].value(6).toString(), u"ALİ KAYA"_s);
    EXPECT_EQ(debit(u"A"_s), m(200));
    EXPECT_EQ(debit(u"B"_s), m(100));
    EXPECT_EQ(totals(tanker), (QList<qint64> {400, 150, 250}));
}

TEST_F(TankerTest, AnUnknownAccountsLineCountsNowhereAndAFailedLineLeavesNothing)
{
    account(u"A"_s, u"ALİ"_s);
    const qint64 tanker = newTanker(u"T"_s);
    setCounters(500, 70);
    const fuel::TankerSale sale {tanker, QDate(2026, 3, 5), u"9"_s, u"S"_s, u"MOTORİN"_s};
    ASSERT_EQ(fuel::SaveTankerSale(
                  session(), sale,
                  {{u"YOK"_s, u"X"_s, m(30), m(2), m(60)}, {u"A"_s, u"ALİ"_s, m(10), m(2), m(20)}, {}})
                  .outcome,
              TankerOutcome::Saved);
    EXPECT_EQ(counter(u"mhkno"_s), 504); // three lines and the heading
    EXPECT_EQ(count(firm(), u"tislem"_s), 1);
    EXPECT_EQ(shared().scalar(u"SELECT belge FROM evraklar"_s).toString(), u"Ç-ST-502-0-70-A-S-0-0"_s);
    EXPECT_EQ(totals(tanker), (QList<qint64> {0, 10, -10}));

    account(u"B"_s, u"BERK"_s);
    const QStringList before = everything();
    ASSERT_TRUE(failInsertOf(firm(), 76)); // the second line of the next sale
    {
        DialogsScope dialogs;
        ExpectedSqlFailures expected;
        EXPECT_EQ(fuel::SaveTankerSale(
                      session(), sale,
                      {{u"A"_s, u"ALİ"_s, m(1), m(2), m(2)}, {u"B"_s, u"BERK"_s, m(1), m(2), m(2)}})
                      .outcome,
                  TankerOutcome::Failed);
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(TankerTest, DeletingEachKindUndoesItsPostings)
{
    account(u"A"_s, u"ALİ"_s);
    const qint64 tanker = newTanker(u"A"_s), other = newTanker(u"B"_s);
    const QStringList empty = everything();
    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 100)).outcome,
              TankerOutcome::Saved);
    const QStringList filled = everything();
    // Less the counters and the account's text copies of its totals.
    const auto countersOnly = [](QStringList rows) {
        rows.removeIf([](const QString &r) {
            return r.startsWith(u"shared.kno"_s) || r.startsWith(u"shared.musteri"_s);
        });
        return rows;
    };
    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::unloadKind, 40)).outcome,
              TankerOutcome::Saved);
    fuel::TankerMovement transfer = movement(tanker, fuel::transferKind, 10);
    transfer.targetPlate = u"B"_s;
    ASSERT_EQ(fuel::SaveTankerMovement(session(), transfer).outcome, TankerOutcome::Saved);
    ASSERT_EQ(fuel::SaveTankerSale(session(), {tanker, QDate(2026, 3, 5), u"7"_s, u"S"_s, u"MOTORİN"_s},
                                   {{u"A"_s, u"ALİ"_s, m(20), m(2), m(40)}})
                  .outcome,
              TankerOutcome::Saved);
    EXPECT_EQ(totals(tanker), (QList<qint64> {100, 70, 30}));
    EXPECT_EQ(debit(u"A"_s), m(40));

    DialogsScope dialogs;
    const QList<fuel::TankerOperationRow> list = fuel::tankerOperations(firm(), tanker);
    ASSERT_EQ(list.size(), 4);
    qint64 sale = 0, unload = 0, moved = 0, fill = 0;
    for (const auto &row : list) {
        if (row.kind == fuel::saleKind)
            sale = row.number;
        else if (row.kind == fuel::fillKind)
            fill = row.number;
        else if (row.text == u"MOTORİN"_s && row.quantity == m(10))
            moved = row.number;
        else
            unload = row.number;
    }

    // No to the second or the third question leaves it.
    for (const QList<Answer> &answers :
         {QList<Answer> {Answer::Yes, Answer::No}, QList<Answer> {Answer::Yes, Answer::Yes, Answer::No}}) {
        dialogs->answers = answers;
        const QStringList now = everything();
        EXPECT_EQ(fuel::DeleteTankerOperation(session(), sale, true).outcome, TankerOutcome::Nothing);
        EXPECT_EQ(everything(), now);
    }
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_EQ(fuel::DeleteTankerOperation(session(), sale, true).outcome, TankerOutcome::Saved);
    EXPECT_EQ(debit(u"A"_s), m(0));
    EXPECT_EQ(count(shared(), u"evraklar"_s), 0);

    const QStringList stockBefore = dumpTables(firm(), {}, {u"stok"_s, u"evrakstok"_s});
    ASSERT_EQ(fuel::DeleteTankerOperation(session(), moved, false).outcome, TankerOutcome::Saved);
    EXPECT_EQ(dumpTables(firm(), {}, {u"stok"_s, u"evrakstok"_s}), stockBefore);
    EXPECT_EQ(totals(other), (QList<qint64> {0, 0, 0}));

    ASSERT_EQ(fuel::DeleteTankerOperation(session(), unload, false).outcome, TankerOutcome::Saved);
    EXPECT_EQ(countersOnly(everything()), countersOnly(filled));
    ASSERT_EQ(fuel::DeleteTankerOperation(session(), fill, false).outcome, TankerOutcome::Saved);
    EXPECT_EQ(countersOnly(everything()), countersOnly(empty));

    EXPECT_EQ(fuel::DeleteTankerOperation(session(), fill, false).outcome, TankerOutcome::Missing);
    EXPECT_TRUE(dialogs->said(u"Kayıt Bulunamadı!"_s));
}

TEST_F(TankerTest, ACorrectionWritesTheOperationAnewAndUndoesTheOld)
{
    account(u"A"_s, u"ALİ"_s);
    account(u"B"_s, u"BORA"_s);
    const qint64 tanker = newTanker(u"A"_s);
    const qint64 old = fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 100)).number;
    const fuel::TankerResult corrected
        = fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 120), old);
    ASSERT_EQ(corrected.outcome, TankerOutcome::Saved);
    EXPECT_NE(corrected.number, old);
    EXPECT_EQ(count(firm(), u"tislem"_s), 1);
    EXPECT_EQ(count(firm(), u"evrakstok"_s), 1);
    EXPECT_EQ(stock(u"toplam cikan mik"_s), m(120));
    EXPECT_EQ(totals(tanker), (QList<qint64> {120, 0, 120}));

    const fuel::TankerSale sale {tanker, QDate(2026, 3, 5), u"7"_s, u"S"_s, u"MOTORİN"_s};
    ASSERT_EQ(fuel::SaveTankerSale(session(), sale, {{u"A"_s, u"ALİ"_s, m(20), m(2), m(40)}}).outcome,
              TankerOutcome::Saved);
    const qint64 sold = fuel::tankerOperations(firm(), tanker).last().number;
    ASSERT_EQ(fuel::SaveTankerSale(session(), sale, {{u"B"_s, u"BORA"_s, m(30), m(2), m(60)}}, sold).outcome,
              TankerOutcome::Saved);
    EXPECT_EQ(debit(u"A"_s), m(0));
    EXPECT_EQ(debit(u"B"_s), m(60));
    EXPECT_EQ(count(shared(), u"evraklar"_s), 1);
    EXPECT_EQ(totals(tanker), (QList<qint64> {120, 30, 90}));

    // An operation deleted meanwhile: the correction writes nothing.
    DialogsScope dialogs;
    const qint64 gone = fuel::tankerOperations(firm(), tanker).last().number;
    ASSERT_EQ(fuel::DeleteTankerOperation(session(), gone, false).outcome, TankerOutcome::Saved);
    const QStringList before = everything();
    EXPECT_EQ(fuel::SaveTankerSale(session(), sale, {{u"B"_s, u"BORA"_s, m(1), m(2), m(2)}}, gone).outcome,
              TankerOutcome::Missing);
    EXPECT_EQ(everything(), before);
}

TEST_F(TankerTest, TripsSetEachFillAgainstTheSalesOfItsTrip)
{
    account(u"A"_s, u"ALİ"_s);
    const qint64 a = newTanker(u"34 A"_s), b = newTanker(u"06 B"_s);
    fuel::TankerMovement first = movement(a, fuel::fillKind, 100);
    first.trip = u"1"_s;
    fuel::TankerMovement second = first;
    second.quantity = ToMoney(u"50.6"_s);
    second.date = first.date.addDays(1);
    fuel::TankerMovement lone = first;
    lone.trip = u"2"_s;
    lone.date = first.date.addDays(2);
    for (const auto &f : {first, second, lone})
        ASSERT_EQ(fuel::SaveTankerMovement(session(), f).outcome, TankerOutcome::Saved);
    ASSERT_EQ(fuel::SaveTankerSale(session(), {a, first.date, u"1"_s, u"S"_s, u"MOTORİN"_s},
                                   {{u"A"_s, u"ALİ"_s, ToMoney(u"30.4"_s), m(2), m(60)},
                                    {u"A"_s, u"ALİ"_s, m(10), m(2), m(20)}})
                  .outcome,
              TankerOutcome::Saved);
    fuel::TankerMovement transfer = movement(a, fuel::transferKind, 5);
    transfer.trip = u"3"_s;
    transfer.targetPlate = u"06 B"_s;
    ASSERT_EQ(fuel::SaveTankerMovement(session(), transfer).outcome, TankerOutcome::Saved);

    const QList<fuel::TankerTrip> trips = fuel::TankerTrips(firm(), u"34 A"_s);
    ASSERT_EQ(trips.size(), 3);
    EXPECT_EQ(trips[0].trip, u"1"_s);
    EXPECT_EQ(trips[0].sold, m(40));
    EXPECT_EQ(trips[0].left, m(60));
    EXPECT_EQ(trips[1].filled, m(51)); // whole litres as shown
    EXPECT_EQ(trips[1].sold, m(40)); // the trip's sales again
    EXPECT_EQ(trips[1].left, m(11));
    EXPECT_EQ(trips[2].trip, u"2"_s);
    EXPECT_EQ(trips[2].left, trips[2].filled); // no sales

    const QList<fuel::TankerTrip> received = fuel::TankerTrips(firm(), u"06 B"_s);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].trip, u"3"_s);
    EXPECT_EQ(received[0].tanker, b);

    const QList<fuel::TankerTrip> all = fuel::TankerTrips(firm(), fuel::allTankers);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].plate, u"06 B"_s);
    EXPECT_TRUE(fuel::TankerTrips(firm(), u"YOK"_s).isEmpty());
    EXPECT_EQ(fuel::tankerTripChoices(firm()), (QStringList {fuel::allTankers, u"06 B"_s, u"34 A"_s}));
}

} // namespace
} // namespace zepo::test
