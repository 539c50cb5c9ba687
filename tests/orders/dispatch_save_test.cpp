// A dispatch note's totals, and its save, edit and cancel: the counters, header, lines and stock
// rows written or removed together, with one database or a separate shared one.
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "ops/contracts/contract_jobs.h"
#include "ops/vouchers/bus_trip_voucher.h"
#include "orders/dispatch/dispatch_save.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

DispatchLine line(const QString &code, const char *quantity, const char *price, const char *vat = "18",
                  const char *discount = "0")
{
    DispatchLine l;
    l.code = code;
    l.name = code + u" MALI"_s;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m(vat);
    l.discount = m(discount);
    l.unit = u"ADET"_s;
    return l;
}

TEST(DispatchTotalsTest, EachLineRoundsItsDiscountAndVatAndTheTransportStaysOut)
{
    const struct
    {
        const char *what;
        QList<DispatchLine> lines;
        DispatchTotals totals;
    } cases[] = {
        {"one line",
         {line(u"S1"_s, "2", "50", "18", "10")},
         {m("100"), m("10"), m("90"), m("16.2"), m("106.2")}},
        {"an empty row counts as nothing",
         {line(u"S1"_s, "2", "50", "18", "10"), line({}, "0", "0")},
         {m("100"), m("10"), m("90"), m("16.2"), m("106.2")}},
        // 0.33333 and 0.06 per line, rounded to four decimals each before they are summed.
        {"rounded per line",
         {line(u"S1"_s, "1", "3.3333", "18", "10"), line(u"S2"_s, "1", "3.3333", "18", "10")},
         {m("6.6666"), m("0.6666"), m("6"), m("1.08"), m("7.08")}},
    };
    for (const auto &c : cases) {
        DispatchNote note;
        note.lines = c.lines;
        note.transport.amount = m("500");
        RecalcDispatchLine(note);
        EXPECT_EQ(note.totals, c.totals) << c.what;
    }
    DispatchNote note;
    note.lines = {line(u"S1"_s, "2", "50")};
    RecalcDispatchLine(note);
    EXPECT_EQ(note.lines.first().amount, m("100"));
    EXPECT_EQ(TransportTotal(m("100"), m("18")), m("118"));
    EXPECT_EQ(TransportTotal(m("33.33"), m("18")), m("39.3294"));
}

const QDate noteDay(2025, 3, 10);

class DispatchSaveTest : public ::testing::TestWithParam<bool>
{
protected:
    DispatchSaveTest()
    {
        if (GetParam())
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        EXPECT_TRUE(
            shared()
                .exec(u"UPDATE kno SET mhkno = 100, ftkno = 40, ftdkno = 500, d2kno = 7, d3kno = 70"_s)
                .ok);
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            insertRow(firm(), u"stok"_s,
                      {{u"stokkodu"_s, code},
                       {u"stokismi"_s, code + u" MALI"_s},
                       {u"depo"_s, u"RAF1"_s},
                       {u"son alis fiyati"_s, money("1")}});
            insertRow(firm(), u"evrakstok"_s,
                      {{u"stokkodu"_s, code},
                       {u"girencikan"_s, u"GİREN"_s},
                       {u"adet"_s, money("10")},
                       {u"tutari"_s, money("1000")},
                       {u"fisno"_s, u"DEVİR"_s},
                       {u"irsaliyeno"_s, u"0"_s}});
            EXPECT_TRUE(recalcStockTotals(firm(), code));
        }
        session.firmConnection = firm();
        session.sharedConnection = shared();
        session.masterConnection = shared();
        session.closedPeriodDate = QDate(2024, 12, 31);
        session.rightDelete = 1;
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    Rows rows(const Database &d, const QString &sql, const QVariantList &params = {}) const
    {
        const Rows r = d.rows(sql, params);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r;
    }
    qint64 counter(const QString &column) const
    {
        return ToMoney(shared().scalar(u"SELECT %1 FROM kno"_s.arg(column)).value).wholePart();
    }
    Money card(const QString &code, const char *column = "kalan mik") const
    {
        return ToMoney(
            firm()
                .scalar(u"SELECT \"%1\" FROM stok WHERE stokkodu = ?"_s.arg(QLatin1String(column)), {code})
                .value);
    }
    // Every card as its movements sum it.
    void expectCardsAsTheirRows() const
    {
        const QStringList columns {u"toplam giran mik"_s, u"toplam cikan mik"_s, u"kalan mik"_s,
                                   u"toplam giren tut"_s, u"toplam cikan tut"_s, u"kalan tut"_s};
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            const QVariantMap before = firm().selectRow(u"stok"_s, {{u"stokkodu"_s, code}}, columns).values;
            EXPECT_TRUE(recalcStockTotals(firm(), code));
            expectRow(firm().selectRow(u"stok"_s, {{u"stokkodu"_s, code}}, columns).values, before,
                      code.toStdString());
        }
    }
    QStringList everything() const
    {
        return dumpTables(firm(), u"firm "_s, {u"irsana"_s, u"irsdetay"_s, u"evrakstok"_s, u"stok"_s})
            + dumpTables(shared(), u"shared "_s, {u"kno"_s});
    }

    DispatchSave note(const QList<DispatchLine> &lines, DispatchKind kind = DispatchKind::Purchase,
                      bool movesStock = true) const
    {
        DispatchSave s;
        DispatchHeader &h = s.note.header;
        h.kind = kind;
        h.accountCode = u"C1"_s;
        h.title = u"ACME TİCARET"_s;
        h.date = noteDay;
        h.time = QTime(14, 30);
        h.invoiceDate = noteDay;
        h.series = u"A"_s;
        h.invoiceNumber = u"8"_s;
        h.dispatchNumber = u"71"_s;
        s.note.transport = {u"34 ABC 12"_s, m("100"), m("18"), m("118"), u"VELİ"_s};
        s.note.lines = lines;
        s.movesStock = movesStock;
        return s;
    }
    qint64 saved(const DispatchSave &s) const
    {
        const DispatchSaveResult r = SaveDispatchNote(session, s);
        EXPECT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
        return r.key;
    }
    Rows movements(qint64 key) const
    {
        return rows(firm(),
                    u"SELECT stokkodu, girencikan, kayitno, belge, depo, adet, fiyati, tutari, faturano "
                    "FROM evrakstok WHERE fisno = ? ORDER BY id"_s,
                    {u"İRS-"_s + QString::number(key)});
    }

    ProgramDir home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
    Session session;
};

TEST_P(DispatchSaveTest, ANoteTakesItsNumbersAndMovesStockByItsKind)
{
    const struct
    {
        DispatchKind kind;
        const char *direction;
        const char *left; // S1 after 2 of it
        const char *lastPurchase;
    } cases[] = {{DispatchKind::Purchase, "GİREN", "12", "12.5"}, {DispatchKind::Sales, "ÇIKAN", "8", "1"}};
    for (const auto &c : cases) {
        const QString letter = dispatchKindLetter(c.kind);
        const qint64 ftdkno = counter(u"ftdkno"_s), mhkno = counter(u"mhkno"_s), ftkno = counter(u"ftkno"_s);
        const Money s1 = card(u"S1"_s);
        // The middle row is empty: it is not stored, but it counts in the numbers drawn.
        const qint64 key
            = saved(note({line(u"S1"_s, "2", "12.5"), line({}, "0", "0"), line(u"S2"_s, "3", "10")}, c.kind));
        EXPECT_EQ(key, ftkno + 1) << c.direction;
        EXPECT_EQ(counter(u"ftdkno"_s), ftdkno + 4);
        EXPECT_EQ(counter(u"mhkno"_s), mhkno + 4);
        EXPECT_EQ(counter(u"d2kno"_s), 8);
        EXPECT_EQ(counter(u"d3kno"_s), 71);
        const Rows lines = rows(firm(), u"SELECT kod, kno, tutar FROM irsdetay WHERE evr = ? ORDER BY id"_s,
                                {moneyParam(Money::fromInt(key))});
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(PostingNo::of(lines.at(0).value(1)).value(), ftdkno + 1);
        EXPECT_EQ(PostingNo::of(lines.at(1).value(1)).value(), ftdkno + 3);
        const Rows moved = movements(key);
        ASSERT_EQ(moved.size(), 2);
        expectRow({{u"girencikan"_s, moved.at(0).value(1)},
                   {u"kayitno"_s, moved.at(0).value(2)},
                   {u"belge"_s, moved.at(0).value(3)},
                   {u"depo"_s, moved.at(0).value(4)},
                   {u"adet"_s, moved.at(0).value(5)},
                   {u"tutari"_s, moved.at(0).value(7)},
                   {u"faturano"_s, moved.at(0).value(8)}},
                  {{u"girencikan"_s, QString::fromUtf8(c.direction)},
                   {u"kayitno"_s, moneyParam(Money::fromInt(mhkno + 1))},
                   {u"belge"_s, letter + u"-"_s + QString::number(key)},
                   {u"depo"_s, u"RAF1"_s},
                   {u"adet"_s, money("2")},
                   {u"tutari"_s, money("25")},
                   {u"faturano"_s, u"8"_s}},
                  c.direction);
        EXPECT_EQ(PostingNo::of(moved.at(1).value(2)).value(), mhkno + 3);
        EXPECT_EQ(card(u"S1"_s) - s1, m(c.left) - m("10")) << c.direction;
        EXPECT_EQ(card(u"S1"_s, "son alis fiyati"), m(c.lastPurchase)) << c.direction;
        const std::optional<DispatchNote> loaded = LoadDispatchNote(firm(), key);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->header.kind, c.kind);
        EXPECT_EQ(loaded->header.time, QTime(14, 30));
        EXPECT_EQ(loaded->transport, note({}).note.transport);
        EXPECT_EQ(loaded->totals.grandTotal, m("64.9"));
        firm().exec(u"DELETE FROM evrakstok WHERE fisno <> 'DEVİR'"_s);
        firm().exec(u"UPDATE stok SET \"son alis fiyati\" = 1"_s);
        for (const QString &code : {u"S1"_s, u"S2"_s})
            EXPECT_TRUE(recalcStockTotals(firm(), code));
    }

    // Without the stock link only the note, its lines and the counters change.
    const QStringList stockBefore = dumpTables(firm(), {}, {u"evrakstok"_s, u"stok"_s});
    const qint64 key = saved(note({line(u"S1"_s, "2", "12.5")}, DispatchKind::Purchase, false));
    EXPECT_EQ(dumpTables(firm(), {}, {u"evrakstok"_s, u"stok"_s}), stockBefore);
    EXPECT_TRUE(LoadDispatchNote(firm(), key));

    const DispatchNumbers next = ProposeDispatchNumbers(shared());
    EXPECT_EQ(next.series, u"A"_s);
    EXPECT_EQ(next.invoiceNumber, u"9"_s);
    EXPECT_EQ(next.dispatchNumber, u"72"_s);
}

// A note typed with numbers below the counters leaves them where they are: the dispatch counter
// numbers contract jobs and bus trip vouchers too, which would take numbers in use.
TEST_P(DispatchSaveTest, ANumberTypedBelowTheCounterLeavesItAlone)
{
    DispatchSave typed = note({line(u"S1"_s, "1", "10")});
    typed.note.header.dispatchNumber = u"5"_s;
    typed.note.header.invoiceNumber = u"3"_s;
    saved(typed);
    EXPECT_EQ(counter(u"d3kno"_s), 70);
    EXPECT_EQ(counter(u"d2kno"_s), 7);
    QString error;
    EXPECT_EQ(ops::NewContractJob(session, &error), Money::fromInt(71)) << error.toStdString();
    EXPECT_EQ(ops::NewBusTripVoucher(session), 72);
}

// A typed number the counters cannot take past them stays on the note alone: the dispatch counter
// goes on numbering contract jobs and bus trip vouchers, and a long invoice number is kept whole.
TEST_P(DispatchSaveTest, ATypedNumberThatWouldStopTheSeriesStaysOnTheNoteAlone)
{
    const QString last = QString::number(schema::largestCounterNumber(shared()));
    const struct
    {
        const char *what;
        QString invoice, dispatch;
        qint64 d2kno, d3kno; // the counters after the note
    } cases[] = {
        {"the range's last number", u"8"_s, last, 8, 70},
        {"one before it", u"8"_s, QString::number(last.toLongLong() - 1), 8, 70},
        {"a fraction", u"12.5"_s, u"90.5"_s, 7, 70},
        {"an e-invoice number", u"2026000000123"_s, u"2026000000124"_s,
         shared().engine() == Engine::SQLite ? 7 : 2026000000123,
         shared().engine() == Engine::SQLite ? 70 : 2026000000124},
        {"numbers the counters take", u"20"_s, u"75"_s, 20, 75},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET d2kno = 7, d3kno = 70"_s).ok);
        DispatchSave typed = note({line(u"S1"_s, "1", "10")});
        typed.note.header.invoiceNumber = c.invoice;
        typed.note.header.dispatchNumber = c.dispatch;
        const qint64 key = saved(typed);
        EXPECT_EQ(counter(u"d2kno"_s), c.d2kno) << c.what;
        EXPECT_EQ(counter(u"d3kno"_s), c.d3kno) << c.what;
        const std::optional<DispatchNote> loaded = LoadDispatchNote(firm(), key);
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(loaded->header.invoiceNumber, c.invoice) << c.what;
        EXPECT_EQ(loaded->header.dispatchNumber, c.dispatch) << c.what;
        QString error;
        EXPECT_EQ(ops::NewContractJob(session, &error), Money::fromInt(c.d3kno + 1))
            << c.what << error.toStdString();
        EXPECT_EQ(ops::NewBusTripVoucher(session), c.d3kno + 2) << c.what;
    }
}

// Dispatch notes are counted at the columns their save writes: the counters a table update makes
// again propose numbers past the stored notes', which the screen then saves.
TEST_P(DispatchSaveTest, CountersMadeAgainProposeNumbersPastTheStoredNotes)
{
    if (GetParam())
        GTEST_SKIP() << "the notes stand in the firm's database, the counters in the shared one";
    DispatchSave typed = note({line(u"S1"_s, "1", "10")});
    typed.note.header.invoiceNumber = u"700"_s;
    typed.note.header.dispatchNumber = u"800"_s;
    saved(typed);
    ASSERT_TRUE(shared().exec(u"DROP TABLE kno"_s).ok);
    EXPECT_EQ(upgradeFirmDatabase(shared()), QStringList());
    const DispatchNumbers next = ProposeDispatchNumbers(shared());
    EXPECT_EQ(next.invoiceNumber, u"701"_s);
    EXPECT_EQ(next.dispatchNumber, u"801"_s);
    DispatchSave proposed = note({line(u"S1"_s, "1", "10")});
    proposed.note.header.invoiceNumber = next.invoiceNumber;
    proposed.note.header.dispatchNumber = next.dispatchNumber;
    saved(proposed);
    EXPECT_EQ(counter(u"d2kno"_s), 701);
    EXPECT_EQ(counter(u"d3kno"_s), 801);
    QString error;
    EXPECT_EQ(ops::NewContractJob(session, &error), Money::fromInt(802)) << error.toStdString();
}

TEST_P(DispatchSaveTest, AnEditMovesTheNoteToANewKeyAndACancelTakesEveryRowOfItsOwn)
{
    QList<DispatchLine> many;
    for (int i = 0; i < 150; ++i)
        many << line(i % 2 ? u"S2"_s : u"S1"_s, "1", "10");
    many[0].note = QString(1200, u'Ş');
    const qint64 key = saved(note(many, DispatchKind::Sales));
    EXPECT_EQ(card(u"S1"_s), m("-65"));
    EXPECT_EQ(firm().scalar(u"SELECT belge FROM irsdetay WHERE kno = 501"_s).toString(), QString(990, u'Ş'));

    // An invoice carrying the note's number as its typed dispatch number keeps its rows.
    insertRow(firm(), u"evrakstok"_s,
              {{u"stokkodu"_s, u"S2"_s},
               {u"girencikan"_s, u"ÇIKAN"_s},
               {u"adet"_s, money("1")},
               {u"tutari"_s, money("10")},
               {u"fisno"_s, u"FTR-9"_s},
               {u"irsaliyeno"_s, QString::number(key)}});
    EXPECT_TRUE(recalcStockTotals(firm(), u"S2"_s));

    // The edit keeps the transport it was loaded with.
    std::optional<DispatchNote> loaded = LoadDispatchNote(firm(), key);
    ASSERT_TRUE(loaded);
    DispatchSave edit;
    edit.note = *loaded;
    edit.note.lines = {line(u"S1"_s, "4", "10")};
    edit.editedKey = key;
    edit.movesStock = true;
    {
        Session noRight = session;
        noRight.rightDelete = 0;
        const QStringList before = everything();
        EXPECT_FALSE(SaveDispatchNote(noRight, edit).outcome.booked());
        EXPECT_EQ(everything(), before);
    }
    const qint64 edited = saved(edit);
    EXPECT_EQ(edited, key + 1);
    EXPECT_FALSE(LoadDispatchNote(firm(), key));
    EXPECT_EQ(
        rows(firm(), u"SELECT kod FROM irsdetay WHERE evr = ?"_s, {moneyParam(Money::fromInt(key))}).size(),
        0);
    EXPECT_EQ(movements(key).size(), 0);
    EXPECT_EQ(LoadDispatchNote(firm(), edited)->transport, note({}).note.transport);
    EXPECT_EQ(card(u"S1"_s), m("6"));
    EXPECT_EQ(card(u"S2"_s), m("9"));
    expectCardsAsTheirRows();

    // In edit mode the cancel asks nothing.
    DialogsScope dialogs;
    EXPECT_TRUE(CancelDispatchNote(session, {edited, false, true, true}).booked());
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(card(u"S1"_s), m("10"));
    EXPECT_EQ(card(u"S2"_s), m("9"));
    expectCardsAsTheirRows();
    EXPECT_EQ(
        rows(firm(), u"SELECT fisno FROM evrakstok WHERE irsaliyeno = ?"_s, {QString::number(key)}).size(),
        1);
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM irsana"_s).size(), 0);
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM irsdetay"_s).size(), 0);
}

TEST_P(DispatchSaveTest, ARefusalANoAtTheLastQuestionOrAFailureHalfWayChangesNothing)
{
    const DispatchSave s = note({line(u"S1"_s, "5", "10"), line(u"S2"_s, "1", "10")});
    const qint64 key = saved(s);
    const QStringList before = everything();

    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
        EXPECT_FALSE(CancelDispatchNote(session, {key, false, false, true}).booked());
        EXPECT_EQ(dialogs->entries.size(), 3);
        EXPECT_EQ(dialogs->entries.first().text, dispatchCancelQuestion());
        EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
        EXPECT_EQ(everything(), before);
    }
    for (const QString &at : {u"stock"_s, u"other"_s}) {
        for (const qint64 edited : {qint64(0), key}) {
            DispatchSave broken = s;
            broken.editedKey = edited;
            broken.beforeOwner
                = [&](const QString &owner) { return owner == at ? u"disk dolu"_s : QString(); };
            EXPECT_EQ(SaveDispatchNote(session, broken).outcome.kind, postings::PostingOutcome::Kind::Failed)
                << at.toStdString() << edited;
            EXPECT_EQ(everything(), before) << at.toStdString() << edited;
        }
    }
    {
        DispatchCancel broken {key, false, true, true};
        broken.beforeOwner
            = [](const QString &owner) { return owner == u"stock" ? u"disk dolu"_s : QString(); };
        EXPECT_FALSE(CancelDispatchNote(session, broken).booked());
        EXPECT_EQ(everything(), before);
    }
    const struct
    {
        const char *what;
        std::function<void(DispatchSave &, Session &)> change;
        int focus;
        QString message;
    } refusals[] = {
        {"locked firm", [](DispatchSave &, Session &s) { s.firmLocked = 1; }, DispatchNoFocus, {}},
        {"no line", [](DispatchSave &d, Session &) { d.note.lines.clear(); }, DispatchNoFocus, {}},
        {"no account",
         [](DispatchSave &d, Session &) { d.note.header.accountCode.clear(); },
         DispatchAccountBox,
         {}},
        {"closed period", [](DispatchSave &d, Session &) { d.note.header.date = QDate(2024, 12, 31); },
         DispatchDateBox, closedPeriodMessage()},
        {"edit of a note in a closed period",
         [key](DispatchSave &d, Session &s) {
             d.editedKey = key;
             s.closedPeriodDate = noteDay;
             d.note.header.date = noteDay.addDays(1);
         },
         DispatchDateBox, closedPeriodMessage()},
    };
    for (const auto &r : refusals) {
        DispatchSave d = s;
        Session own = session;
        r.change(d, own);
        const DispatchSaveResult result = SaveDispatchNote(own, d);
        EXPECT_EQ(result.outcome.kind, postings::PostingOutcome::Kind::Refused) << r.what;
        EXPECT_EQ(result.outcome.focus, r.focus) << r.what;
        EXPECT_EQ(result.outcome.message, r.message) << r.what;
        EXPECT_EQ(everything(), before) << r.what;
    }
    Session closed = session;
    closed.closedPeriodDate = noteDay;
    EXPECT_EQ(CancelDispatchNote(closed, {key, false, true, true}).message, closedPeriodMessage());
    EXPECT_FALSE(CancelDispatchNote(session, {key, true, false, true}).booked()); // new mode
    EXPECT_EQ(everything(), before);
}

TEST_P(DispatchSaveTest, TwoWorkstationsSavingAtOnceGetKeysOfTheirOwn)
{
    constexpr int perStation = 6;
    const ServerSpec firmServer = firm().server(), sharedServer = shared().server();
    const QString firmName = firm().name(), sharedName = shared().name();
    const bool apart = bool(m_shared);
    QList<qint64> keys[2];
    QStringList failures[2];
    auto run = [&](int who) {
        Session own = session;
        own.firmConnection = Database::open(firmServer, firmName);
        own.sharedConnection = apart ? Database::open(sharedServer, sharedName) : own.firmConnection;
        for (int i = 0; i < perStation; ++i) {
            // Each sales note of its own number: one a number is refused at the save.
            DispatchSave s = note({line(u"S1"_s, "1", "10")}, DispatchKind::Sales);
            s.note.header.invoiceNumber = QString::number(100 * (who + 1) + i);
            const DispatchSaveResult r = SaveDispatchNote(own, s);
            if (r.outcome.booked())
                keys[who] << r.key;
            else
                failures[who] << r.outcome.message;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], QStringList());
    QList<qint64> all = keys[0] + keys[1];
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 2 * perStation);
    EXPECT_EQ(card(u"S1"_s), m("10") - Money::fromInt(2 * perStation));
    EXPECT_EQ(rows(firm(), u"SELECT DISTINCT kayitno FROM evrakstok WHERE fisno LIKE 'İRS-%'"_s).size(),
              2 * perStation);
}

// The counters set back by hand behind a stored note: the next note is refused naming the key its
// database holds, whether the notes stand beside the counters or in a branch's own database.
TEST_P(DispatchSaveTest, ANoteIsNotGivenAKeyAStoredNoteHolds)
{
    DialogsScope dialogs;
    const qint64 first = saved(note({line(u"S1"_s, "1", "10")}));
    ASSERT_TRUE(shared().exec(u"UPDATE kno SET ftkno = ?"_s, {moneyParam(Money::fromInt(first - 1))}).ok);
    DispatchSaveResult r;
    {
        const ExpectedSqlFailures refused;
        r = SaveDispatchNote(session, note({line(u"S2"_s, "1", "10")}));
    }
    EXPECT_FALSE(r.outcome.booked());
    const QString told = r.outcome.message + dialogs->texts().join(u'\n');
    EXPECT_TRUE(told.contains(u"%1 numarası irsana tablosunda zaten kullanılıyor"_s.arg(first)))
        << told.toStdString();
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM irsana"_s).size(), 1);
    EXPECT_EQ(counter(u"ftkno"_s), first - 1);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, DispatchSaveTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test
