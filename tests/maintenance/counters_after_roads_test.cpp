// The roads that set counters back (the year-end carry-over, the mass deletes) leave none behind a
// number the rows they keep still hold: the cards, jobs and orders saved after them take numbers of
// their own, and correcting one changes only its own row.
#include "cash/book/cash_entries.h"
#include "core/numbers/counters.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"
#include "fuel/station_cards.h"
#include "fuel/tank_definitions.h"
#include "fuel/tanker_operations.h"
#include "maintenance/carry_over/carry_over_balances.h"
#include "maintenance/mass_delete.h"
#include "ops/contracts/contract_jobs.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_save.h"
#include "rows.h"
#include "support.h"
#include "vehicles/card/vehicle_card.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate Day(2026, 12, 31);

const maintenance::MassDelete &deleteOf(const QString &caption)
{
    for (const maintenance::MassDelete &e : maintenance::movementDeletes())
        if (e.caption == caption)
            return e;
    throw std::logic_error("no such delete");
}

class CountersAfterRoadsTest : public ::testing::Test
{
protected:
    CountersAfterRoadsTest()
    {
        resetLoginState();
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db.db();
        s.grantAllRights();
        s.rightDelete = 1;
        s.amountDecimals = 2;
        s.firmCode = u"F01"_s;
        s.currentUserCode = u"ali"_s;
        s.closedPeriodDate = QDate(2024, 12, 31);
        insertRow(db.db(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ALFA"_s}, {u"sube"_s, u"TL"_s}});
    }
    ~CountersAfterRoadsTest() override { resetLoginState(); }

    qint64 vehicle(int i) const
    {
        const vehicles::VehicleSave saved = vehicles::SaveVehicleCard(
            session(), {{u"kod"_s, u"A%1"_s.arg(i)}, {u"plaka"_s, u"34 ABC %1"_s.arg(i)}, {u"belge"_s, 1}},
            vehicles::VehicleCardMode::New);
        EXPECT_TRUE(saved.outcome.done()) << saved.outcome.message.toStdString();
        return saved.no;
    }
    qint64 tanker(int i) const
    {
        fuel::TankerCard card;
        card.plate = u"34 TNK %1"_s.arg(i);
        card.depot = u"ANA"_s;
        card.note = u"-"_s;
        card.capacity = Money::fromInt(20000);
        const fuel::CardResult saved = fuel::SaveTankerCard(session(), card, fuel::CardMode::New);
        EXPECT_EQ(saved.outcome, fuel::CardOutcome::Saved) << saved.error.toStdString();
        return saved.number;
    }
    qint64 job() const
    {
        QString error;
        ops::ContractJob j;
        j.number = ops::NewContractJob(session(), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        j.date = j.start = QDate(2027, 1, 10);
        j.document = u"S-1"_s;
        j.account = u"C1"_s;
        j.site = u"LİMAN"_s;
        j.description = u"VİNÇ"_s;
        j.amount = Money::fromInt(1000);
        j.vehicle = u"34 ABC 1"_s;
        EXPECT_EQ(ops::SaveContractJob(session(), j, j.start, ops::ContractJobMode::New, false).outcome,
                  ops::ContractJobSave::Outcome::Saved);
        return j.number.wholePart();
    }
    // An order of an account of its own: lines for an account's open order join it.
    void order(const QString &account, const QString &number) const
    {
        const orders::OrderSaveResult r = orders::SaveOrder(session(), orderOf(account, number));
        EXPECT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    }
    static orders::OrderSave orderOf(const QString &account, const QString &number)
    {
        orders::OrderSave s;
        orders::OrderHeader &h = s.order.header;
        h.accountCode = account;
        h.title = u"ACME"_s;
        h.series = u"A"_s;
        h.number = number;
        h.date = QDate(2027, 1, 10);
        orders::OrderLine line;
        line.code = u"S1"_s;
        line.name = u"VİDA"_s;
        line.quantity = Money::fromInt(1);
        line.price = Money::fromInt(10);
        line.unit = u"ADET"_s;
        s.order.lines = {line};
        return s;
    }
    static orders::DispatchSave dispatchOf(const QString &number)
    {
        orders::DispatchSave s;
        orders::DispatchHeader &h = s.note.header;
        h.kind = orders::DispatchKind::Purchase;
        h.accountCode = u"C1"_s;
        h.title = u"ALFA"_s;
        h.date = h.invoiceDate = QDate(2027, 1, 10);
        h.time = QTime(14, 30);
        h.series = u"A"_s;
        h.invoiceNumber = number;
        h.dispatchNumber = number;
        orders::DispatchLine line;
        line.code = line.name = u"VİDA"_s;
        line.quantity = Money::fromInt(1);
        // Amounts of no counter's numbers.
        line.price = Money::fromUnits(72500);
        line.unit = u"ADET"_s;
        s.note.lines = {line};
        s.movesStock = false;
        return s;
    }
    // Each counter the road set at or past the last number its places hold.
    void expectCountersPastNumbersInUse(const char *road, const QStringList &set) const
    {
        const Database &f = db.db();
        for (const schema::CounterDeclaration &c : schema::declaredCounters()) {
            if (c.places.isEmpty() || c.table != u"kno"_s || !set.contains(c.name))
                continue;
            const schema::NumberInUse inUse = schema::lastNumberInUse({f}, c);
            ASSERT_TRUE(inUse.error.isEmpty()) << inUse.error.toStdString();
            const qint64 at
                = ToMoney(f.scalar(u"SELECT %1 FROM %2"_s.arg(c.name, c.table)).value).wholePart();
            EXPECT_GE(at, inUse.value)
                << road << ": " << c.table.toStdString() << "." << c.name.toStdString();
        }
    }

    ProgramDir home;
    mutable FreshDatabase db {Contents::Firm};
};

TEST_F(CountersAfterRoadsTest, CardsJobsAndOrdersSavedAfterARoadTakeNumbersOfTheirOwn)
{
    DialogsScope dialogs;
    // Each road run as its screen runs it, in one transaction, with the counters it sets.
    const auto emptying = [](const QString &caption) {
        return [caption](const Database &f) {
            QStringList unheld;
            return transact(f, [&] { return maintenance::emptyArea(deleteOf(caption), f, f, 2, &unheld); });
        };
    };
    const struct
    {
        const char *road;
        std::function<QString(const Database &)> run;
        QStringList set;
    } roads[] = {
        {"DEVİR",
         [](const Database &f) {
             return maintenance::CarryOverBalances(f, {Day, 2, {}});
         },
         {u"mhkno"_s, u"ghkno"_s, u"gskno"_s, u"bhkno"_s, u"takskno"_s, u"maskno"_s, u"perkno"_s, u"d2kno"_s,
          u"d3kno"_s}},
        {"HAREKETLERİ SİL / TAMAMI",
         emptying(u"TAMAMI"_s),
         {u"mhkno"_s, u"ghkno"_s, u"gskno"_s, u"cekkno"_s, u"bhkno"_s, u"takskno"_s, u"maskno"_s, u"perkno"_s,
          u"d1kno"_s, u"d2kno"_s, u"d3kno"_s, u"ftkno"_s, u"ftsonsayi"_s, u"ftdkno"_s}},
        {"HAREKETLERİ SİL / KASA", emptying(u"KASA"_s), {u"d1kno"_s}},
    };
    int card = 0;
    for (const auto &r : roads) {
        QList<qint64> vehicles, tankers;
        for (int i = 0; i < 4; ++i)
            vehicles << vehicle(++card);
        tankers << tanker(card);
        job();
        order(u"K%1"_s.arg(card), u"%1"_s.arg(card * 10));
        ASSERT_EQ(r.run(db.db()), QString()) << r.road;
        ASSERT_NO_FATAL_FAILURE(expectCountersPastNumbersInUse(r.road, r.set));

        // The numbers kept are not given again, whichever kind of row keeps them.
        const qint64 next = vehicle(++card);
        EXPECT_FALSE(vehicles.contains(next) || tankers.contains(next)) << r.road << ": " << next;
        EXPECT_GT(next, std::max(vehicles.last(), tankers.last())) << r.road;
        EXPECT_GT(tanker(card), next) << r.road;
        // The jobs kept stand behind d3kno, which the check above holds.
        job();
        // The card saved is the one a correction reaches.
        const Rows cards = db.db().rows(u"SELECT kod FROM arac WHERE no = ?"_s,
                                        {QVariant::fromValue(Money::fromInt(next))});
        ASSERT_EQ(cards.size(), 1) << r.road;
        EXPECT_EQ(cards.first().value(0).toString(), u"A%1"_s.arg(card)) << r.road;
    }
}

// Counters set behind the cards by a hand outside the program (an older counters row put back): a new
// card is refused rather than given a number another card holds, which its correction would write over.
TEST_F(CountersAfterRoadsTest, ACardIsNotGivenANumberAnotherCardHolds)
{
    DialogsScope dialogs;
    const qint64 first = vehicle(1);
    const qint64 tankerNo = tanker(1);
    const Database &f = db.db();
    for (const auto &[what, back, table, column] : {std::tuple {"vehicle", first - 1, u"arac"_s, u"no"_s},
                                                    {"tanker", tankerNo - 1, u"ttanit"_s, u"kno"_s}}) {
        ASSERT_TRUE(f.exec(u"UPDATE kno SET mhkno = ?"_s, {QVariant::fromValue(Money::fromInt(back))}).ok);
        // The draw itself refuses the number, as for a document.
        const ExpectedSqlFailures refusedDraw;
        if (QString(what) == u"vehicle"_s) {
            const vehicles::VehicleSave saved = vehicles::SaveVehicleCard(
                session(), {{u"kod"_s, u"B1"_s}, {u"plaka"_s, u"34 XYZ 1"_s}, {u"belge"_s, 1}},
                vehicles::VehicleCardMode::New);
            EXPECT_FALSE(saved.outcome.done());
            EXPECT_TRUE(saved.outcome.message.contains(u"zaten kullanılıyor"_s)
                        || !dialogs->texts().isEmpty());
        } else {
            fuel::TankerCard card;
            card.plate = u"34 TNK 9"_s;
            card.depot = u"ANA"_s;
            card.note = u"-"_s;
            card.capacity = Money::fromInt(20000);
            EXPECT_NE(fuel::SaveTankerCard(session(), card, fuel::CardMode::New).outcome,
                      fuel::CardOutcome::Saved);
        }
        EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(table, column),
                           {QVariant::fromValue(Money::fromInt(back + 1))})
                      .toInt(),
                  1)
            << what;
        // Nothing of the refused save stays, the draw included.
        EXPECT_EQ(ToMoney(f.scalar(u"SELECT mhkno FROM kno"_s).value).wholePart(), back) << what;
    }
}

// A counter set back by hand behind the documents' keys and the station's cards: the next save through
// the area's own screen is refused naming the number a row holds, and leaves no second row with it.
TEST_F(CountersAfterRoadsTest, ADocumentOrStationCardIsNotGivenANumberARowHolds)
{
    DialogsScope dialogs;
    const Database &f = db.db();
    int n = 0;
    const auto tank = [&n]() {
        return fuel::SaveTank(session(), {u"TANK %1"_s.arg(++n), {}, u"MOTORİN"_s, Money::fromInt(5000)},
                              fuel::CardMode::New);
    };
    const struct
    {
        const char *kind;
        QString counters, counter, table, column;
        // Saves one through the area's own save: the key it took, or the refusal's words.
        std::function<std::pair<qint64, QString>()> save;
    } kinds[] = {
        {"order", u"kno"_s, u"ftkno"_s, u"sipana"_s, u"evr"_s,
         [&n]() {
             ++n;
             const orders::OrderSaveResult r
                 = orders::SaveOrder(session(), orderOf(u"K%1"_s.arg(n), QString::number(n)));
             return std::pair {r.outcome.booked() ? r.key : 0, r.outcome.message};
         }},
        {"dispatch note", u"kno"_s, u"ftkno"_s, u"irsana"_s, u"evr"_s,
         [&n]() {
             const orders::DispatchSaveResult r
                 = orders::SaveDispatchNote(session(), dispatchOf(QString::number(++n)));
             return std::pair {r.outcome.booked() ? r.key : 0, r.outcome.message};
         }},
        {"tank card", fuel::stationCounters(), u"tkno"_s, u"tankana"_s, u"kno"_s,
         [&tank]() {
             const fuel::CardResult r = tank();
             return std::pair {r.outcome == fuel::CardOutcome::Saved ? r.number : 0, r.error};
         }},
    };
    for (const auto &k : kinds) {
        const auto [first, error] = k.save();
        ASSERT_GT(first, 0) << k.kind << ": " << error.toStdString();
        ASSERT_GT(k.save().first, first) << k.kind;
        // An older counters row put back: the next draw gives the first document's key.
        ASSERT_TRUE(f.exec(u"UPDATE %1 SET %2 = ?"_s.arg(k.counters, k.counter),
                           {QVariant::fromValue(Money::fromInt(first - 1))})
                        .ok);
        const int texts = int(dialogs->texts().size());
        std::pair<qint64, QString> outcome;
        {
            const ExpectedSqlFailures refusedDraw;
            outcome = k.save();
        }
        const auto &[refused, why] = outcome;
        EXPECT_EQ(refused, 0) << k.kind;
        const QString told = why + dialogs->texts().mid(texts).join(u'\n');
        EXPECT_TRUE(told.contains(u"%1 numarası %2 tablosunda zaten kullanılıyor"_s.arg(first).arg(k.table)))
            << k.kind << ": " << told.toStdString();
        EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(k.table, k.column),
                           {QVariant::fromValue(Money::fromInt(first))})
                      .toInt(),
                  1)
            << k.kind;
        // Nothing of the refused save stays, the draw included.
        EXPECT_EQ(ToMoney(f.scalar(u"SELECT %1 FROM %2"_s.arg(k.counter, k.counters)).value).wholePart(),
                  first - 1)
            << k.kind;
        // Put right, the counter numbers the documents after it again.
        ASSERT_TRUE(f.exec(u"UPDATE %1 SET %2 = ?"_s.arg(k.counters, k.counter),
                           {QVariant::fromValue(Money::fromInt(first + 100))})
                        .ok);
        EXPECT_EQ(k.save().first, first + 101) << k.kind;
    }
}

// A counters row put back by hand behind the postings: the next cash payment and tanker fill are
// refused rather than given a number a posting's rows hold, which a delete by number would take with
// it; F2 takes the counters past the numbers in use and the next save passes.
TEST_F(CountersAfterRoadsTest, APostingIsNotGivenANumberAPostingHoldsAndF2MendsTheCounters)
{
    DialogsScope dialogs;
    const Database &f = db.db();
    insertRow(f, u"stok"_s, {{u"stokkodu"_s, u"S"_s}, {u"stokismi"_s, u"MOTORİN"_s}});
    const qint64 tankerNo = tanker(1);
    int saved = 0;
    const struct
    {
        const char *kind;
        QString counter, table;
        // Saves one through the area's own save: the number its rows keep, or the refusal's words.
        std::function<std::pair<qint64, QString>()> save;
    } kinds[] = {
        {"cash payment", u"mhkno"_s, u"kasa"_s,
         [&] {
             cash::CashWork w = cash::CashWork::of(session(), QDateTime(Day, QTime(10, 0)));
             cash::CashEntry e;
             e.date = Day;
             e.slipNumber = u"F-%1"_s.arg(++saved);
             e.operation = cash::operation::accountOut;
             e.description = u"ÖDEME"_s;
             e.amount = Money::fromInt(100);
             e.code = u"C1"_s;
             e.name = u"ALFA"_s;
             e.box = u"MERKEZ"_s;
             const postings::PostingOutcome o = cash::SaveCashEntry(w, e);
             return std::pair {o.booked() ? o.number.value() : 0, o.message};
         }},
        {"tanker fill", u"gskno"_s, u"tislem"_s,
         [&] {
             const fuel::TankerResult r = fuel::SaveTankerMovement(session(),
                                                                   {tankerNo,
                                                                    Day,
                                                                    u"7"_s,
                                                                    fuel::fillKind,
                                                                    u"S"_s,
                                                                    u"MOTORİN"_s,
                                                                    Money::fromInt(100),
                                                                    Money::fromInt(2),
                                                                    {}});
             return std::pair {r.outcome == fuel::TankerOutcome::Saved ? r.number : 0, r.error};
         }},
    };
    for (const auto &k : kinds) {
        const auto [first, error] = k.save();
        ASSERT_GT(first, 0) << k.kind << ": " << error.toStdString();
        const qint64 rows = f.scalar(u"SELECT COUNT(*) FROM %1"_s.arg(k.table)).value.toLongLong();
        // An older counters row put back: the next draw gives the first posting's number again.
        ASSERT_TRUE(f.exec(u"UPDATE kno SET %1 = ?"_s.arg(k.counter),
                           {QVariant::fromValue(Money::fromInt(first - 1))})
                        .ok);
        const int texts = int(dialogs->texts().size());
        std::pair<qint64, QString> outcome;
        {
            const ExpectedSqlFailures refusedDraw;
            outcome = k.save();
        }
        EXPECT_EQ(outcome.first, 0) << k.kind;
        const QString told = outcome.second + dialogs->texts().mid(texts).join(u'\n');
        EXPECT_TRUE(told.contains(u"Tablo güncellemesi (F2)"_s)) << k.kind << ": " << told.toStdString();
        EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM %1"_s.arg(k.table)).value.toLongLong(), rows) << k.kind;
        // F2 makes the counters whole; the next save takes a number of its own.
        const schema::CounterStart made = [&] {
            schema::CounterStart out;
            EXPECT_EQ(transact(f,
                               [&] {
                                   out = schema::countersMadeWhole(f, *schema::catalog().find(u"kno"_s));
                                   return out.refusal;
                               }),
                      QString());
            return out;
        }();
        EXPECT_TRUE(made.notes.join(u'\n').contains(k.counter)) << made.notes.join(u'\n').toStdString();
        const auto [next, why] = k.save();
        EXPECT_GT(next, first) << k.kind << ": " << why.toStdString();
    }
}

// Two cards an older program numbered alike: F2 names them, and a correction, which reaches a card by
// its number, is refused rather than making them one.
TEST_F(CountersAfterRoadsTest, CardsSharingANumberAreNamedByF2AndTheirCorrectionIsRefused)
{
    DialogsScope dialogs;
    const Database &f = db.db();
    const qint64 no = vehicle(1);
    insertRow(f, u"arac"_s,
              {{u"no"_s, QVariant::fromValue(Money::fromInt(no))},
               {u"kod"_s, u"ESKİ"_s},
               {u"plaka"_s, u"34 ESK 1"_s}});
    schema::CounterStart made;
    ASSERT_EQ(transact(f,
                       [&] {
                           made = schema::countersMadeWhole(f, *schema::catalog().find(u"kno"_s));
                           return made.refusal;
                       }),
              QString());
    const QString notes = made.notes.join(u'\n');
    EXPECT_TRUE(
        notes.contains(u"arac tablosunun no sütununda 1 numara birden çok satırda: %1 (2 satır)"_s.arg(no)))
        << notes.toStdString();

    const vehicles::VehicleSave corrected = vehicles::SaveVehicleCard(
        session(), {{u"kod"_s, u"A1"_s}, {u"plaka"_s, u"34 ABC 99"_s}, {u"belge"_s, 1}},
        vehicles::VehicleCardMode::Correction, no);
    EXPECT_FALSE(corrected.outcome.done());
    const QString told = corrected.outcome.message + dialogs->texts().join(u'\n');
    EXPECT_TRUE(told.contains(u"%1 numaralı 2 araç kartı var"_s.arg(no))) << told.toStdString();
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM arac WHERE plaka = '34 ABC 99'"_s).toInt(), 0);
}

// A given order's and a sales note's series and number stand on one document: typed again on another,
// the save refuses it naming the document that holds it, and writes nothing.
TEST_F(CountersAfterRoadsTest, ATypedNumberAnotherDocumentHoldsIsRefusedAtTheSave)
{
    DialogsScope dialogs;
    const Database &f = db.db();
    const auto given = [](const QString &account) {
        orders::OrderSave s = orderOf(account, u"55"_s);
        s.order.header.direction = orders::OrderDirection::Given;
        return s;
    };
    const orders::OrderSaveResult first = orders::SaveOrder(session(), given(u"K1"_s));
    ASSERT_TRUE(first.outcome.booked()) << first.outcome.message.toStdString();
    const orders::OrderSaveResult second = orders::SaveOrder(session(), given(u"K2"_s));
    EXPECT_FALSE(second.outcome.booked());
    EXPECT_EQ(second.outcome.focus, orders::NumberBox);
    EXPECT_TRUE(second.outcome.message.contains(u"Sipariş No (A 55)"_s)
                && second.outcome.message.contains(u"%1 kayıt numaralı"_s.arg(first.key)))
        << second.outcome.message.toStdString();
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM sipana WHERE kod = 'K2'"_s).toInt(), 0);

    const auto sales = [] {
        orders::DispatchSave s = dispatchOf(u"66"_s);
        s.note.header.kind = orders::DispatchKind::Sales;
        return s;
    };
    const orders::DispatchSaveResult note = orders::SaveDispatchNote(session(), sales());
    ASSERT_TRUE(note.outcome.booked()) << note.outcome.message.toStdString();
    const int notes = f.scalar(u"SELECT COUNT(*) FROM irsana"_s).toInt();
    const orders::DispatchSaveResult again = orders::SaveDispatchNote(session(), sales());
    EXPECT_FALSE(again.outcome.booked());
    EXPECT_EQ(again.outcome.focus, orders::DispatchNumberBox);
    EXPECT_TRUE(again.outcome.message.contains(u"Fatura numarası (A 66)"_s)
                && again.outcome.message.contains(u"%1 kayıt numaralı"_s.arg(note.key)))
        << again.outcome.message.toStdString();
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM irsana"_s).toInt(), notes);
    // Its own number kept by a correction of the note is no other's.
    orders::DispatchSave corrected = sales();
    corrected.editedKey = note.key;
    EXPECT_TRUE(orders::SaveDispatchNote(session(), corrected).outcome.booked());
}

// The roads that set counters (F2's recount, the mass deletes, the recount after them) run beside
// workstations posting: each takes the counters row before it reads the numbers in use, so a draw in
// flight ends before it and the next waits for it; no number is given twice and no save is refused.
class CountersWhilePostingTest : public CountersAfterRoadsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CountersWhilePostingTest, StationsPostingBesideF2TheMassDeleteAndARecountGetNumbersOfTheirOwn)
{
    DialogsScope dialogs;
    const int stations = GetParam();
    constexpr int rounds = 8;
    const ServerSpec server = db.db().server();
    const QString name = db.db().name();
    const Session base = session();
    std::atomic<int> done {0};
    // The office runs again once a station has saved since its last run: SQLite hands its write
    // lock to whoever asks first, and an office asking without end would keep the stations out.
    std::mutex progressLock;
    std::condition_variable progressed;
    int rounds_done = 0;
    const auto tell = [&] {
        {
            const std::lock_guard held(progressLock);
            ++rounds_done;
        }
        progressed.notify_all();
    };
    QStringList refused[4];
    QList<qint64> cards[4];

    auto station = [&](int who) {
        Session own = base;
        own.firmConnection = own.sharedConnection = own.masterConnection = Database::open(server, name);
        for (int i = 0; i < rounds; ++i) {
            const QString tag = u"%1%2"_s.arg(who).arg(i, 2, 10, QChar(u'0'));
            orders::OrderSave order = orderOf(u"K"_s + tag, u"1"_s + tag);
            order.movesStock = true;
            // An amount no counter's number can be.
            order.order.lines[0].price = Money::fromUnits(72500);
            const orders::OrderSaveResult o = orders::SaveOrder(own, order);
            if (!o.outcome.booked())
                refused[who] << u"order: "_s + o.outcome.message;
            const orders::DispatchSaveResult d = orders::SaveDispatchNote(own, dispatchOf(u"2"_s + tag));
            if (!d.outcome.booked())
                refused[who] << u"dispatch note: "_s + d.outcome.message;
            const vehicles::VehicleSave v = vehicles::SaveVehicleCard(
                own, {{u"kod"_s, u"A"_s + tag}, {u"plaka"_s, u"34 ABC "_s + tag}, {u"belge"_s, 1}},
                vehicles::VehicleCardMode::New);
            if (v.outcome.done())
                cards[who] << v.no;
            else
                refused[who] << u"vehicle card: "_s + v.outcome.message;
            tell();
        }
        ++done;
        tell();
    };

    // The office: F2's recount, the mass delete and the counters set back after it, over and over
    // while the stations post.
    QStringList officeFailures;
    int recounts = 0;
    auto office = [&] {
        const Database own = Database::open(server, name);
        const schema::Table *kno = schema::catalog().find(u"kno"_s);
        bool deleted = false;
        while (done < stations) {
            QString e = transact(own, [&] { return schema::countersMadeWhole(own, *kno).refusal; });
            if (e.isEmpty())
                e = countersAtNumbersInUse(own,
                                           {{u"mhkno"_s, QVariant::fromValue(Money())},
                                            {u"ftkno"_s, QVariant::fromValue(Money())},
                                            {u"ftdkno"_s, QVariant::fromValue(Money())}},
                                           {own})
                        .error;
            if (e.isEmpty() && !deleted && done == 0) {
                QStringList unheld;
                e = transact(
                    own, [&] { return maintenance::emptyArea(deleteOf(u"KASA"_s), own, own, 2, &unheld); });
                deleted = true;
            }
            if (!e.isEmpty())
                officeFailures << e;
            ++recounts;
            std::unique_lock held(progressLock);
            const int seen = rounds_done;
            progressed.wait(held, [&] { return rounds_done > seen || done == stations; });
        }
    };

    std::vector<std::thread> running;
    for (int who = 0; who < stations; ++who)
        running.emplace_back(station, who);
    std::thread recounting(office);
    for (std::thread &t : running)
        t.join();
    recounting.join();

    QStringList all;
    QList<qint64> numbers;
    for (int who = 0; who < stations; ++who) {
        all += refused[who];
        numbers += cards[who];
    }
    EXPECT_EQ(all, QStringList());
    EXPECT_EQ(officeFailures, QStringList());
    EXPECT_GT(recounts, 0);
    // One number one row where it names one: the documents' keys and the cards.
    QStringList shared;
    for (const auto &[table, column] : {std::pair {u"sipana"_s, u"evr"_s},
                                        {u"irsana"_s, u"evr"_s},
                                        {u"arac"_s, u"no"_s},
                                        {u"sipdetay"_s, u"kno"_s},
                                        {u"irsdetay"_s, u"kno"_s}})
        for (const Row &r : db.db().rows(u"SELECT %1, COUNT(*) FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 "
                                         u"HAVING COUNT(*) > 1"_s.arg(column, table)))
            shared << u"%1.%2 = %3 (%4 rows)"_s.arg(table, column, r.value(0).toString(),
                                                    r.value(1).toString());
    EXPECT_EQ(shared, QStringList());
    // The cards' numbers and the orders' stock postings come from one counter: none meets another.
    const Rows met = db.db().rows(u"SELECT a.no FROM arac a JOIN evrakstok s ON s.kayitno = a.no"_s);
    EXPECT_EQ(met.size(), 0);
    EXPECT_EQ(numbers.size(), stations * rounds);
}

INSTANTIATE_TEST_SUITE_P(Stations, CountersWhilePostingTest, ::testing::Values(2, 4),
                         [](const auto &info) { return std::to_string(info.param) + "Stations"; });

} // namespace
} // namespace zepo::test
