// A counters table the table update makes again: in a firm holding rows each counter starts past
// the numbers they hold, wherever the program writes them, so the next draw gives one no row has;
// in a firm without rows it starts as a first start makes it. A number the counter's column cannot
// hold is left out and told; a place or a branch's database that cannot be read stops the counters
// being made, named.
#include "../accounts/entry_fixture.h"
#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"
#include "fuel/tanker_operations.h"
#include "ops/contracts/contract_jobs.h"
#include "vehicles/card/vehicle_card.h"
#include "core/numbers/counters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

// What one table update of the firm said: its failures and what it told beside them.
struct Said
{
    QStringList failures, notes;
};

Said update(const Database &firm, const QList<schema::CounterSharer> &branches = {})
{
    Said out;
    out.failures = upgradeFirmDatabase(firm, branches, &out.notes);
    return out;
}

// The next number counter `name` of `table` gives, drawn as a posting draws it.
qint64 drawn(const Database &db, const QString &name, const QString &table = u"kno"_s)
{
    qint64 out = -1;
    const QString error = transact(db, [&] {
        const DrawnNumbers d = drawNumbers(db, {{name, 1}}, table);
        if (d.ok())
            out = d.values.first();
        return d.error;
    });
    EXPECT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
    return out;
}

void dropCounters(const Database &db)
{
    for (const QString &t : {u"kno"_s, u"pkno"_s})
        ASSERT_TRUE(db.exec(u"DROP TABLE "_s + t).ok);
}

// A row holding `n` in place `p`, with the values its condition names ("islem = '-'", "islem = ?").
void write(const Database &db, const schema::CounterPlace &p, qint64 n)
{
    QVariantMap row;
    const schema::Column *c = schema::table(p.table).column(p.column);
    if (!c) {
        ADD_FAILURE() << "no column " << p.table.toStdString() << "." << p.column.toStdString();
        return;
    }
    switch (p.kind) {
    case schema::CounterPlace::Number:
        row.insert(p.column, c->type.type == ColumnType::Money ? QVariant::fromValue(Money::fromInt(n)) : n);
        break;
    case schema::CounterPlace::Text:
        row.insert(p.column, QString::number(n));
        break;
    case schema::CounterPlace::CodeField: {
        // Ledger row codes of the kinds the declarations tell apart, as their saves write them.
        static const std::pair<const char *, const char *> kinds[] = {
            {"belge LIKE '_-TK-%'", "G-TK-1-0-0-C1-0-0-1"},
            {"belge LIKE 'Ç-TK-%'", "Ç-TK-1-0-0-C1-0-0-1"},
            {"belge LIKE '_-ÇK-%-0'", "G-ÇK-1-0-0-C1-0-0-0"},
            {"belge LIKE 'G-NK-%-007-0-%'", "G-NK-1-0-0-C1-007-0-0"},
        };
        QStringList fields(p.field + 1, u"0"_s);
        // A code the declaration tells by its first field ("... LIKE 'SFR-%'") starts with it.
        static const QRegularExpression prefix(u"LIKE '(\\w+)-%'"_s);
        const QRegularExpressionMatch m = prefix.match(p.where);
        fields[0] = m.hasMatch() ? m.captured(1) : u"G"_s;
        for (const auto &[where, code] : kinds)
            if (p.where == QString::fromUtf8(where))
                fields = QString::fromUtf8(code).split(u'-');
        fields[p.field] = QString::number(n);
        row.insert(p.column, fields.join(u'-'));
        break;
    }
    }
    static const QRegularExpression equals(u"^(\\w+) = (?:'([^']*)'|\\?)"_s);
    int param = 0;
    for (const QString &condition : p.where.split(u" AND "_s, Qt::SkipEmptyParts))
        if (const QRegularExpressionMatch m = equals.match(condition); m.hasMatch())
            row.insert(m.captured(1),
                       m.captured(2).isNull() ? p.params.value(param++) : QVariant(m.captured(2)));
    // The rows the other conditions tell.
    const std::pair<const char *, std::pair<const char *, QVariant>> others[] = {
        {"COALESCE(bit_saat, '') <> '-'", {"bit_saat", u"08:00"_s}},
        {"islem IN ('NAKİT', 'BANKA/POS')", {"islem", u"NAKİT"_s}},
        {"COALESCE(vardiye, '') <> '-'", {"vardiye", u"SABAH"_s}},
        {"kno >= 1", {"kno", QVariant::fromValue(Money::fromInt(1))}},
        {"COALESCE(kno, 0) < 1", {"kno", QVariant::fromValue(Money())}},
        {"COALESCE(durum, '') <> ''", {"durum", u"A"_s}},
    };
    for (const auto &[condition, value] : others)
        if (p.where == QString::fromUtf8(condition))
            row.insert(QString::fromLatin1(value.first), value.second);
    const ExecResult r = db.insertRow(p.table, row);
    ASSERT_TRUE(r.ok) << p.table.toStdString() << ": " << r.error.toStdString();
}

class CountersRemadeTest : public ::testing::Test
{
protected:
    CountersRemadeTest()
        : db(false)
    {
        account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    }

    EntryResult collect() const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = MovementDirection::Giren;
        e.kind = PaymentKind::Cash;
        e.description = u"TAHSİLAT"_s;
        e.amount = u"150"_s;
        return SaveCollectionOrPayment(e, db.session());
    }
    QVariantMap counters(const QString &table) const
    {
        const Database &f = db.firm();
        const schema::Table &t = schema::table(table);
        QVariantMap out;
        for (const schema::Column &c : t.columns)
            out.insert(
                c.name,
                f.scalar(u"SELECT %1 FROM %2"_s.arg(f.dialect().quote(c.name), table)).value.toString());
        return out;
    }
    void remake(const QStringList &tables) const
    {
        for (const QString &t : tables)
            ASSERT_TRUE(db.firm().exec(u"DROP TABLE "_s + t).ok);
        EXPECT_EQ(upgradeFirmDatabase(db.firm()), QStringList());
    }
    // The program's session over the firm, its counters at 500.
    Session &programSession() const
    {
        resetLoginState();
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db.firm();
        s.grantAllRights();
        s.amountDecimals = 2;
        s.firmCode = u"F01"_s;
        s.currentUserCode = u"ali"_s;
        db.setCounter("500");
        return s;
    }
    // The largest posting number the ledger and the cash book hold.
    qint64 highestInUse() const
    {
        const auto highest
            = [this](const QString &sql) { return ToMoney(db.firm().scalar(sql).value).wholePart(); };
        return std::max({highest(u"SELECT MAX(kayitno) FROM evraklar"_s),
                         highest(u"SELECT MAX(kasakayitno) FROM evraklar"_s),
                         highest(u"SELECT MAX(kasakayitno) FROM kasa"_s)});
    }

    EntryDatabases db;
    EntryAccount account;
};

TEST_F(CountersRemadeTest, AFirmWithPostingsDrawsPastTheNumbersItsRowsHold)
{
    db.setCounter("500");
    ASSERT_TRUE(collect().saved());
    const EntryResult last = collect();
    ASSERT_TRUE(last.saved());
    // A cheque series and a tanker's operation numbered from their own counters, and a shift definition
    // of the station.
    db.insert(db.firm(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"belge"_s, u"G-ÇK-7-0-70-C1-0-0-0"_s}});
    db.insert(db.firm(), u"tislem"_s, {{u"kno"_s, amountOf("40")}, {u"fis"_s, u"12"_s}});
    db.insert(db.firm(), u"vardiye"_s, {{u"ad"_s, u"SABAH"_s}, {u"kno"_s, amountOf("9")}});

    const qint64 inUse = highestInUse();
    ASSERT_GE(inUse, last.posting);
    remake({u"kno"_s, u"pkno"_s});
    const QVariantMap kno = counters(u"kno"_s), pkno = counters(u"pkno"_s);
    EXPECT_EQ(ToMoney(kno[u"cekkno"_s]), m("70"));
    EXPECT_EQ(ToMoney(kno[u"gskno"_s]), m("40"));
    EXPECT_EQ(ToMoney(kno[u"ftsonsayi"_s]), m("12"));
    EXPECT_EQ(ToMoney(pkno[u"vkno"_s]), m("9"));
    EXPECT_EQ(ToMoney(pkno[u"pkno"_s]), m("1")); // no pump defined: as a first start

    const EntryResult next = collect();
    ASSERT_TRUE(next.saved()) << next.message.toStdString();
    EXPECT_GT(next.posting, inUse);
}

// A cheque entry keeps its posting number in every field of its row code and as its paper's number:
// counters that number cheque series, card collections and installment sales are not made from it.
TEST_F(CountersRemadeTest, CountersOfTheirOwnRowsAreNotMadeFromAPostingsNumbers)
{
    db.setCounter("500");
    ChequeNoteEntry e;
    e.account = account;
    e.date = QDate(2025, 6, 10);
    e.direction = MovementDirection::Giren;
    e.description = u"HAZİRAN"_s;
    e.amount = u"1500"_s;
    e.number = u"A-123"_s;
    e.bank = u"ZİRAAT"_s;
    e.branch = u"KIZILAY"_s;
    e.owner = u"AHMET"_s;
    e.placeOfPayment = u"ANKARA"_s;
    e.dueDate = QDate(2025, 9, 1);
    const EntryResult saved = SaveChequeNoteEntry(e, db.session());
    ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
    ASSERT_GT(saved.posting, 500);
    remake({u"kno"_s});
    const QVariantMap kno = counters(u"kno"_s), seed = schema::table(u"kno"_s).seedRows.value(0);
    for (const QString &c : {u"cekkno"_s, u"ghkno"_s, u"bhkno"_s, u"takskno"_s})
        EXPECT_EQ(ToMoney(kno[c]), ToMoney(seed.value(c))) << c.toStdString();
    EXPECT_GE(ToMoney(kno[u"mhkno"_s]), Money::fromInt(saved.posting));
}

TEST_F(CountersRemadeTest, AFirmWithoutRowsGetsTheFirstStartsCounters)
{
    const QVariantMap kno = counters(u"kno"_s), pkno = counters(u"pkno"_s);
    db.firm().exec(u"DELETE FROM musteri"_s);
    remake({u"kno"_s, u"pkno"_s});
    EXPECT_EQ(counters(u"kno"_s), kno);
    EXPECT_EQ(counters(u"pkno"_s), pkno);
}

// Each declared place read: a number past all others written there is where the counter starts.
// Then both tables made again by the update, every counter drawing past the numbers of its places.
TEST_F(CountersRemadeTest, EveryCounterStartsPastANumberWrittenInAnyOfItsPlaces)
{
    const Database &f = db.firm();
    QHash<QString, qint64> highest;
    qint64 n = 1000;
    for (const schema::CounterDeclaration &c : schema::declaredCounters()) {
        for (const schema::CounterPlace &p : c.places) {
            ++n;
            ASSERT_NO_FATAL_FAILURE(write(f, p, n));
            highest[c.table + u'.' + c.name] = n;
            const schema::CounterStart start = schema::countersPastNumbersInUse(f, schema::table(c.table));
            ASSERT_TRUE(start.ok()) << start.refusal.toStdString();
            EXPECT_EQ(ToMoney(start.row.value(c.name)), Money::fromInt(n))
                << c.name.toStdString() << " in " << p.table.toStdString() << "." << p.column.toStdString();
        }
    }
    ASSERT_NO_FATAL_FAILURE(dropCounters(f));
    const Said said = update(f);
    EXPECT_EQ(said.failures, QStringList());
    EXPECT_EQ(said.notes, QStringList());
    for (const schema::CounterDeclaration &c : schema::declaredCounters()) {
        if (!c.places.isEmpty()) {
            EXPECT_GT(drawn(f, c.name, c.table), highest.value(c.table + u'.' + c.name))
                << c.name.toStdString();
        }
    }
}

// A vehicle card, a tanker card and a contract job saved by their own screens' code: the counters
// made again draw past the numbers they took.
TEST_F(CountersRemadeTest, NumbersTakenByCardsAndContractJobsAreNotGivenAgain)
{
    DialogsScope dialogs;
    Session &s = programSession();

    const vehicles::VehicleSave vehicle
        = vehicles::SaveVehicleCard(s, {{u"kod"_s, u"001"_s}, {u"plaka"_s, u"34 ABC 01"_s}, {u"belge"_s, 1}},
                                    vehicles::VehicleCardMode::New);
    ASSERT_TRUE(vehicle.outcome.done()) << vehicle.outcome.message.toStdString();
    fuel::TankerCard card;
    card.plate = u"34 TNK 01"_s;
    card.depot = u"ANA"_s;
    card.note = u"-"_s;
    card.capacity = Money::fromInt(20000);
    const fuel::CardResult tanker = fuel::SaveTankerCard(s, card, fuel::CardMode::New);
    ASSERT_EQ(tanker.outcome, fuel::CardOutcome::Saved) << tanker.error.toStdString();
    QString error;
    ops::ContractJob job;
    job.number = ops::NewContractJob(s, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    job.date = job.start = QDate(2025, 6, 10);
    job.document = u"S-1"_s;
    job.account = u"C1"_s;
    job.site = u"LİMAN"_s;
    job.description = u"VİNÇ"_s;
    job.amount = Money::fromInt(1000);
    job.vehicle = u"34 ABC 01"_s;
    ASSERT_EQ(ops::SaveContractJob(s, job, job.start, ops::ContractJobMode::New, false).outcome,
              ops::ContractJobSave::Outcome::Saved)
        << dialogs->texts().join(u'\n').toStdString();

    const Database &f = db.firm();
    ASSERT_NO_FATAL_FAILURE(dropCounters(f));
    EXPECT_EQ(update(f).failures, QStringList());
    EXPECT_GT(drawn(f, u"mhkno"_s), std::max(vehicle.no, tanker.number));
    EXPECT_GT(drawn(f, u"d3kno"_s), job.number.wholePart());
    resetLoginState();
}

enum class On { Both, SQLite, PostgreSQL };

// One firm's rows before its counters are made again, what the update says, and the next numbers.
struct Case
{
    const char *name;
    On on;
    std::function<void(const Database &firm)> rows;
    // The counters table is emptied of its row rather than dropped.
    bool emptied = false;
    QStringList failureHolds; // each in the one failure; none when empty
    QStringList notesHold; // each in one of the notes
    QList<std::tuple<QString, QString, qint64>> next; // table, counter, the number it draws next
};

void insert(const Database &db, const QString &table, const QVariantMap &row)
{
    const ExecResult r = db.insertRow(table, row);
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}
QVariant number(qint64 n)
{
    return QVariant::fromValue(Money::fromInt(n));
}
void postingsTo(const Database &db, qint64 last)
{
    insert(db, u"evraklar"_s,
           {{u"kayitno"_s, number(last - 1)}, {u"belge"_s, u"G-NK-%1-0-0-C1-0-0-0"_s.arg(last - 1)}});
    insert(db, u"evraklar"_s,
           {{u"kayitno"_s, number(last)}, {u"belge"_s, u"G-NK-%1-0-0-C1-0-0-0"_s.arg(last)}});
}

// One failure holding each of `failureHolds`, none when it is empty; a note holding each of
// `notesHold`, and no other note.
void expectSaid(const Said &said, const QStringList &failureHolds, const QStringList &notesHold)
{
    if (failureHolds.isEmpty()) {
        EXPECT_EQ(said.failures, QStringList());
    } else {
        EXPECT_EQ(said.failures.size(), 1) << said.failures.join(u'\n').toStdString();
        for (const QString &part : failureHolds)
            EXPECT_TRUE(said.failures.value(0).contains(part)) << said.failures.join(u'\n').toStdString();
    }
    EXPECT_EQ(said.notes.size(), notesHold.size()) << said.notes.join(u'\n').toStdString();
    for (const QString &part : notesHold)
        EXPECT_TRUE(std::any_of(said.notes.cbegin(), said.notes.cend(), [&](const QString &note) {
            return note.contains(part);
        })) << said.notes.join(u'\n').toStdString();
}

TEST(CountersRemadeCases, EachStartsPastTheNumbersInUseOrSaysWhyNot)
{
    const Case cases[] = {
        {"300 contract jobs among a till's rows",
         On::Both,
         [](const Database &f) {
             for (int i = 1; i <= 300; ++i)
                 insert(f, u"barkasa"_s, {{u"kno"_s, number(i)}, {u"islem"_s, u"-"_s}});
             insert(f, u"barkasa"_s, {{u"kno"_s, number(5000)}, {u"islem"_s, u"NAKİT"_s}});
         },
         false,
         {},
         {},
         {{u"kno"_s, u"d3kno"_s, 301}}},
        {"vehicle and tanker cards numbered past the last posting",
         On::Both,
         [](const Database &f) {
             postingsTo(f, 500);
             for (int i = 501; i <= 503; ++i)
                 insert(f, u"arac"_s, {{u"no"_s, number(i)}, {u"kod"_s, QString::number(i)}});
             insert(f, u"ttanit"_s, {{u"kno"_s, number(504)}, {u"plaka"_s, u"34 TNK 01"_s}});
         },
         false,
         {},
         {},
         {{u"kno"_s, u"mhkno"_s, 505}}},
        {"late shift rows' bank and expense numbers",
         On::Both,
         [](const Database &f) {
             postingsTo(f, 90);
             insert(f, u"evraklar"_s,
                    {{u"kayitno"_s, number(91)}, {u"belge"_s, u"G-NK-91-0-0-C1-007-0-300"_s}});
             insert(f, u"bankahareket"_s, {{u"kno"_s, number(300)}, {u"sube"_s, u"01"_s}});
             insert(f, u"masrafhareketi"_s, {{u"kayitno"_s, number(400)}, {u"masrafkodu"_s, u"E1"_s}});
         },
         false,
         {},
         {},
         // An expense row keeps its line's posting number, from mhkno.
         {{u"kno"_s, u"bhkno"_s, 301}, {u"kno"_s, u"mhkno"_s, 401}}},
        {"a 16-digit sales number and a 17-digit tanker operation",
         On::PostgreSQL,
         [](const Database &f) {
             insert(f, u"datalar"_s, {{u"fatno"_s, u"123"_s}, {u"islem"_s, u"SATIŞ"_s}});
             insert(f, u"datalar"_s, {{u"fatno"_s, u"2025000000000123"_s}, {u"islem"_s, u"SATIŞ"_s}});
             insert(f, u"tislem"_s, {{u"fis"_s, u"12345678901234567"_s}, {u"kno"_s, number(7)}});
         },
         false,
         {},
         {u"datalar tablosunun fatno sütunu içindeki 2025000000000123"_s,
          u"tislem tablosunun fis sütunu içindeki 12345678901234567"_s},
         {{u"kno"_s, u"ftsonsayi"_s, 124}, {u"kno"_s, u"gskno"_s, 8}}},
        {"a 13-digit sales number",
         On::SQLite,
         [](const Database &f) {
             insert(f, u"datalar"_s, {{u"fatno"_s, u"123"_s}, {u"islem"_s, u"SATIŞ"_s}});
             insert(f, u"datalar"_s, {{u"fatno"_s, u"1234567890123"_s}, {u"islem"_s, u"SATIŞ"_s}});
         },
         false,
         {},
         {u"datalar tablosunun fatno sütunu içindeki 1234567890123"_s},
         {{u"kno"_s, u"ftsonsayi"_s, 124}}},
        {"an emptied counters row",
         On::Both,
         [](const Database &f) { postingsTo(f, 500); },
         true,
         {},
         {},
         {{u"kno"_s, u"mhkno"_s, 501}}},
        {"a place that cannot be read",
         On::Both,
         [](const Database &f) { ASSERT_TRUE(f.exec(u"ALTER TABLE barkasa DROP COLUMN islem"_s).ok); },
         false,
         {u"kno tablosunun mhkno sayacı"_s, u"barkasa tablosu okunamadı"_s},
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryDatabases db(false);
        const Database &f = db.firm();
        if ((c.on == On::SQLite && f.engine() != Engine::SQLite)
            || (c.on == On::PostgreSQL && f.engine() != Engine::PostgreSQL))
            continue;
        ASSERT_NO_FATAL_FAILURE(c.rows(f));
        if (c.emptied) {
            ASSERT_TRUE(f.exec(u"DELETE FROM kno"_s).ok);
        } else {
            ASSERT_NO_FATAL_FAILURE(dropCounters(f));
        }
        std::optional<ExpectedSqlFailures> failing;
        if (!c.failureHolds.isEmpty())
            failing.emplace();
        const Said said = update(f);
        expectSaid(said, c.failureHolds, c.notesHold);
        if (!c.failureHolds.isEmpty()) {
            // Not made rather than made at numbers in use; the next update makes it once it can read.
            EXPECT_FALSE(f.dialect().tableExists(f, u"kno"_s));
            failing.reset();
            EXPECT_EQ(update(f).failures, QStringList());
            EXPECT_TRUE(f.dialect().tableExists(f, u"kno"_s));
        }
        EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM kno"_s).toInt(), 1);
        for (const auto &[table, counter, next] : c.next)
            EXPECT_EQ(drawn(f, counter, table), next) << counter.toStdString();
    }
}

// A branch writes into its own database the numbers it draws from its central firm's counters:
// the central counters start past them, or are not made while a branch cannot be read.
TEST(CountersRemadeCases, ABranchGroupsCountersStartPastTheNumbersInEveryMembersDatabase)
{
    EntryDatabases central(false), branch(false);
    ASSERT_NO_FATAL_FAILURE(postingsTo(central.firm(), 40));
    ASSERT_NO_FATAL_FAILURE(postingsTo(branch.firm(), 900));
    ASSERT_NO_FATAL_FAILURE(dropCounters(central.firm()));
    const QList<schema::CounterSharer> unread {{u"SUBE1"_s, branch.firm(), {}},
                                               {u"SUBE2"_s, Database(), u"Sunucuya bağlanılamadı"_s}};
    const Said refused = update(central.firm(), unread);
    ASSERT_EQ(refused.failures.size(), 2) << refused.failures.join(u'\n').toStdString();
    for (const QString &failure : refused.failures) {
        EXPECT_TRUE(failure.contains(u"SUBE2 (Sunucuya bağlanılamadı)"_s)) << failure.toStdString();
        EXPECT_FALSE(failure.contains(u"SUBE1"_s)) << failure.toStdString();
    }
    EXPECT_FALSE(central.firm().dialect().tableExists(central.firm(), u"kno"_s));

    EXPECT_EQ(update(central.firm(), {unread.first()}).failures, QStringList());
    EXPECT_EQ(drawn(central.firm(), u"mhkno"_s), 901);
}

// A counters table that is there but behind the numbers in use, empty in places, doubled or not
// a table: the update makes it one postings can use past every number, or says why it cannot, and
// never says it updated the tables over one postings cannot draw from.
TEST(CountersMadeWhole, ACountersTableThatIsThereIsBroughtPastTheNumbersInUse)
{
    struct Whole
    {
        const char *name;
        On on;
        std::function<void(const Database &firm)> change;
        QStringList failureHolds; // each in the one failure; none when empty
        QStringList notesHold;
        qint64 nextPosting; // what mhkno draws next; 0 when it cannot draw
    };
    const auto set = [](const char *sql) {
        return [sql](const Database &f) { ASSERT_TRUE(f.exec(QString::fromUtf8(sql)).ok) << sql; };
    };
    const Whole cases[] = {
        {"an older kno restored", On::Both, set("UPDATE kno SET mhkno = 3"), {}, {u"3 yerine 500"_s}, 501},
        {"a counter ahead of the numbers", On::Both, set("UPDATE kno SET mhkno = 900"), {}, {}, 901},
        // A typed number kept by an older program: the next number proposed would keep its fraction.
        {"a counter at a fraction",
         On::Both,
         set("UPDATE kno SET mhkno = 900.5, d2kno = 12.5"),
         {},
         {u"mhkno sayacı tam sayı değildi (900.5); 900 yapıldı"_s,
          u"d2kno sayacı tam sayı değildi (12.5); 12"_s},
         901},
        {"an empty counter",
         On::Both,
         set("UPDATE kno SET mhkno = NULL"),
         {},
         {u"mhkno sayacı boştu"_s},
         501},
        {"a counter's column dropped",
         On::Both,
         set("ALTER TABLE kno DROP COLUMN mhkno"),
         {},
         {u"mhkno sayacı boştu"_s},
         501},
        {"two rows alike but for a counter",
         On::Both,
         [](const Database &f) {
             ASSERT_TRUE(f.exec(u"INSERT INTO kno SELECT * FROM kno"_s).ok);
             ASSERT_TRUE(f.exec(u"UPDATE kno SET mhkno = 2"_s).ok);
         },
         {},
         {u"2 yerine 500"_s, u"2 satırı"_s},
         501},
        {"two rows that differ beyond their counters",
         On::Both,
         [](const Database &f) {
             QVariantMap other = schema::table(u"kno"_s).seedRows.first();
             other.insert(u"ftsonseri"_s, u"B"_s);
             ASSERT_TRUE(f.insertRow(u"kno"_s, other).ok);
         },
         {u"kno tablosunda 2 satır var ve ftsonseri sütunları farklı"_s},
         {},
         0},
        {"a text that is no number where numbers are kept",
         On::SQLite,
         set("INSERT INTO evraklar (kayitno) VALUES ('12a')"),
         {},
         {},
         501},
        {"a view in the table's place",
         On::SQLite,
         [](const Database &f) {
             ASSERT_TRUE(f.exec(u"ALTER TABLE kno RENAME TO kno_eski"_s).ok);
             ASSERT_TRUE(f.exec(u"CREATE VIEW kno AS SELECT * FROM kno_eski"_s).ok);
         },
         {u"kno bir tablo değil, bir görünüm"_s},
         {},
         0},
    };
    for (const Whole &c : cases) {
        SCOPED_TRACE(c.name);
        EntryDatabases db(false);
        const Database &f = db.firm();
        if ((c.on == On::SQLite && f.engine() != Engine::SQLite)
            || (c.on == On::PostgreSQL && f.engine() != Engine::PostgreSQL))
            continue;
        ASSERT_NO_FATAL_FAILURE(postingsTo(f, 500));
        // Staff postings number into the same places.
        ASSERT_TRUE(f.exec(u"UPDATE kno SET mhkno = 500, perkno = 500"_s).ok);
        ASSERT_NO_FATAL_FAILURE(c.change(f));
        std::optional<ExpectedSqlFailures> failing;
        if (!c.failureHolds.isEmpty())
            failing.emplace();
        expectSaid(update(f), c.failureHolds, c.notesHold);
        if (c.nextPosting > 0) {
            EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM kno"_s).toInt(), 1);
            for (const schema::Column &column : schema::table(u"kno"_s).columns)
                if (column.type.type == ColumnType::Money) {
                    const QVariant v = f.scalar(u"SELECT %1 FROM kno"_s.arg(column.name)).value;
                    EXPECT_EQ(ToMoney(v).units() % Money::Scale, 0)
                        << column.name.toStdString() << " " << v.toString().toStdString();
                }
            EXPECT_EQ(drawn(f, u"mhkno"_s), c.nextPosting);
        }
    }
}

// A view standing for the counters table: F2 refuses it, and so does every draw, with the same words,
// whatever the view would give.
TEST_F(CountersRemadeTest, ACountersViewGivesNoNumberToAnySave)
{
    DialogsScope dialogs;
    Session &s = programSession();
    const Database &f = db.firm();
    ASSERT_TRUE(f.exec(u"ALTER TABLE kno RENAME TO kno_kept"_s).ok);
    ASSERT_TRUE(f.exec(u"CREATE VIEW kno AS SELECT * FROM kno_kept"_s).ok);
    if (f.engine() == Engine::SQLite) {
        ASSERT_TRUE(f.exec(u"CREATE TRIGGER kno_drawn INSTEAD OF UPDATE ON kno BEGIN "
                           u"UPDATE kno_kept SET mhkno = NEW.mhkno; END"_s)
                        .ok);
    }
    const QString refusal = schema::counterViewRefusal(u"kno"_s);
    ExpectedSqlFailures refused;
    const vehicles::VehicleSave vehicle
        = vehicles::SaveVehicleCard(s, {{u"kod"_s, u"001"_s}, {u"plaka"_s, u"34 ABC 01"_s}, {u"belge"_s, 1}},
                                    vehicles::VehicleCardMode::New);
    EXPECT_FALSE(vehicle.outcome.done());
    EXPECT_TRUE(vehicle.outcome.message.contains(refusal) || dialogs->said(refusal))
        << vehicle.outcome.message.toStdString() << dialogs->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.scalar(u"SELECT COUNT(*) FROM arac"_s).toInt(), 0);
    EXPECT_EQ(ToMoney(f.scalar(u"SELECT mhkno FROM kno_kept"_s).value).wholePart(), 500);
    QString error;
    EXPECT_TRUE(ops::NewContractJob(s, &error).isZero());
    EXPECT_TRUE(error.contains(refusal)) << error.toStdString();
    const Said said = update(f);
    ASSERT_EQ(said.failures.size(), 1);
    EXPECT_TRUE(said.failures.first().contains(refusal)) << said.failures.first().toStdString();
    resetLoginState();
}

// The last number a counter's column keeps: in use, it leaves no room for the next draw and is left
// out, told once; a counter that reaches it gives no more numbers and says which it is, and no draw
// gives 0 or a negative number.
TEST(CountersAtTheirEnd, TheLastNumberIsLeftOutAndNoDrawGoesPastIt)
{
    EntryDatabases db(false);
    const Database &f = db.firm();
    const qint64 last = schema::largestCounterNumber(f);
    EXPECT_EQ(last, f.engine() == Engine::SQLite ? 549'755'813'887LL : 922'337'203'685'477LL);
    ASSERT_NO_FATAL_FAILURE(postingsTo(f, 500));
    insert(f, u"evraklar"_s, {{u"kayitno"_s, number(last)}});
    ASSERT_NO_FATAL_FAILURE(dropCounters(f));
    const Said said = update(f);
    EXPECT_EQ(said.failures, QStringList());
    ASSERT_EQ(said.notes.size(), 1) << said.notes.join(u'\n').toStdString();
    EXPECT_TRUE(said.notes.first().contains(
        u"mhkno sayacı: evraklar tablosunun kayitno sütunu içindeki %1 numarası"_s.arg(last)))
        << said.notes.first().toStdString();
    EXPECT_EQ(drawn(f, u"mhkno"_s), 501);

    // The row holding the last number goes: a draw would refuse a number a row holds.
    ASSERT_TRUE(f.exec(u"DELETE FROM evraklar WHERE kayitno = ?"_s, {number(last)}).ok);
    const auto draw = [&](qint64 from, int step) {
        EXPECT_TRUE(f.exec(u"UPDATE kno SET mhkno = ?"_s, {number(from)}).ok);
        DrawnNumbers d;
        ExpectedSqlFailures refused;
        transact(f, [&] {
            d = drawNumbers(f, {{u"mhkno"_s, step}});
            return d.error;
        });
        return d;
    };
    EXPECT_EQ(draw(last - 1, 1).values, QList<qint64> {last});
    for (const auto &[from, step] : {std::pair {last, 1}, {last - 1, 2}}) {
        const DrawnNumbers past = draw(from, step);
        EXPECT_TRUE(past.values.isEmpty());
        EXPECT_TRUE(past.error.contains(u"kno tablosunun mhkno sayacı"_s)) << past.error.toStdString();
        // The refused draw rolled back with its save.
        EXPECT_EQ(ToMoney(f.scalar(u"SELECT mhkno FROM kno"_s).value).wholePart(), from);
    }
    const DrawnNumbers below = draw(-5, 1);
    EXPECT_TRUE(below.values.isEmpty());
    EXPECT_TRUE(below.error.contains(u"kno tablosunun mhkno sayacı geçersiz"_s)) << below.error.toStdString();
}

// A place the database lacked at a connection's first draw, made later by another's table update: the
// next draw of the same connection looks there too.
TEST(DrawnNumbersLook, APlaceMadeLaterIsLookedAtFromTheNextDraw)
{
    EntryDatabases db(false);
    const Database &f = db.firm();
    if (f.dialect().tableExists(f, u"orthar"_s)) {
        ASSERT_TRUE(f.exec(u"DROP TABLE orthar"_s).ok);
    }
    ASSERT_TRUE(f.exec(u"UPDATE kno SET mhkno = 100"_s).ok);
    EXPECT_EQ(drawn(f, u"mhkno"_s), 101);
    // Another workstation's update makes the table, and a partner's posting holds the next number.
    const Database other = Database::open(f.server(), f.name());
    ASSERT_TRUE(schema::ensureTable(other, schema::table(u"orthar"_s)));
    insert(other, u"orthar"_s, {{u"kno"_s, number(102)}, {u"kod"_s, u"O1"_s}});
    ExpectedSqlFailures refused;
    DrawnNumbers d;
    transact(f, [&] {
        d = drawNumbers(f, {{u"mhkno"_s, 1}});
        return d.error;
    });
    EXPECT_TRUE(d.error.contains(u"102 numarası orthar tablosunda zaten kullanılıyor"_s))
        << d.error.toStdString();
}
} // namespace
} // namespace zepo::test

namespace zepo::test {
namespace {

// A delete, cancel or reversal takes rows by number: where two counters number one place and their
// rows cannot be told apart, it takes the other's rows too.
TEST(CounterDeclarationsTest, NoTwoCountersNumberOnePlace)
{
    EXPECT_EQ(schema::countersSharingPlaces(), QStringList());
}

} // namespace
} // namespace zepo::test
