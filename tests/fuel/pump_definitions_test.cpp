// Pumps and nozzles: the numbers drawn, nozzles kept by their number on the pump, and the route
// stops and ticket offices that share the pumps' table left alone.
#include "fuel/pump_definitions.h"
#include "station_fixture.h"

#include "core/db/params.h"
#include "core/schema/creation.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class PumpDefinitionsTest : public StationTest
{
protected:
    static Nozzle nozzle(const QString &number, const QString &tank = u"T1"_s, const QString &price = u"1"_s)
    {
        return {number, u"MOTORİN"_s, u"MOT"_s, tank, u"MOT"_s, price, u"1"_s, u"2"_s};
    }
    QString nozzleValue(const QString &column, const QString &number, const QString &pump = u"P1"_s)
    {
        return text(firm(), u"SELECT %1 FROM tabanca WHERE pad = ? AND tad = ?"_s.arg(column),
                    {pump, number});
    }
    qint64 evr(const QString &number)
    {
        return ToMoney(firm()
                           .scalar(u"SELECT evr FROM tabanca WHERE pad = ? AND tad = ?"_s, {u"P1"_s, number})
                           .value)
            .wholePart();
    }
    void stop(const QString &kind, const QString &name)
    {
        ASSERT_TRUE(
            firm().insertRow(u"pompaana"_s, {{u"kod"_s, kind}, {u"ad"_s, name}, {u"ada"_s, u"1"_s}}).ok);
    }
};

TEST(PriceNumberTest, EmptyOrZeroIsTheFirstPrice)
{
    const std::pair<const char16_t *, const char16_t *> cases[]
        = {{u"", u"1"}, {u"0", u"1"}, {u"2", u"2"}, {u"3.0", u"3"}, {u"abc", u"1"}};
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(storedPriceNumber(QString::fromUtf16(typed)), QString::fromUtf16(stored));
}

TEST_F(PumpDefinitionsTest, ANewPumpDrawsItsNumberAndOneNozzleNumberPerGridRow)
{
    DialogsScope dialogs;
    const qint64 pumps = counter(u"pkno"_s), nozzles = counter(u"tbkno"_s);
    const PumpCard pump {
        u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s), nozzle(u"2"_s, u"T2"_s, u"0"_s), nozzle(u"3"_s)}};
    const CardResult saved = SavePump(session(), pump, CardMode::New);
    ASSERT_EQ(saved.outcome, CardOutcome::Saved) << saved.error.toStdString();
    EXPECT_EQ(saved.number, pumps + 1);
    EXPECT_EQ(counter(u"pkno"_s), pumps + 1);
    EXPECT_EQ(counter(u"tbkno"_s), nozzles + 4);
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(evr(n), nozzles + i);
        EXPECT_TRUE(ToMoney(nozzleValue(u"totalizor"_s, n)).isZero());
        EXPECT_EQ(ToMoney(nozzleValue(u"kno"_s, n)).wholePart(), pumps + 1);
        EXPECT_EQ(nozzleValue(u"pada"_s, n), u"ADA1"_s);
    }
    EXPECT_EQ(nozzleValue(u"pkod"_s, u"2"_s), u"1"_s);
    EXPECT_EQ(text(firm(), u"SELECT kod || '|' || ada FROM pompaana WHERE ad = ?"_s, {u"P1"_s}), u"0|ADA1"_s);

    // The name is taken now: said, and nothing written, the counters included.
    const QStringList rows = firmRows();
    EXPECT_EQ(SavePump(session(), pump, CardMode::New).outcome, CardOutcome::Exists);
    EXPECT_EQ(firmRows(), rows);
    EXPECT_TRUE(dialogs->said(u"Bu İsimle Pompa Mevcut!"_s));
}

TEST_F(PumpDefinitionsTest, AnEditKeepsTheNozzlesItFindsAndThoseLeftOutOfTheGrid)
{
    ASSERT_EQ(
        SavePump(session(), {u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s), nozzle(u"2"_s)}}, CardMode::New).outcome,
        CardOutcome::Saved);
    firm().exec(u"UPDATE tabanca SET totalizor = ? WHERE tad = ?"_s,
                {moneyParam(Money::fromInt(5000)), u"1"_s});
    const qint64 first = evr(u"1"_s), nozzles = counter(u"tbkno"_s), pumps = counter(u"pkno"_s);

    // Nozzle 2 was taken off the grid, a row without number is skipped, nozzle 4 is new.
    const PumpCard edited {u"P1"_s, u"ADA2"_s, {nozzle(u"1"_s, u"T2"_s), nozzle(u""_s), nozzle(u"4"_s)}};
    const CardResult saved = SavePump(session(), edited, CardMode::Edit);
    ASSERT_EQ(saved.outcome, CardOutcome::Saved) << saved.error.toStdString();
    EXPECT_EQ(counter(u"pkno"_s), pumps);
    EXPECT_EQ(counter(u"tbkno"_s), nozzles + 4);
    EXPECT_EQ(evr(u"1"_s), first);
    EXPECT_EQ(ToMoney(nozzleValue(u"totalizor"_s, u"1"_s)), Money::fromInt(5000));
    EXPECT_EQ(nozzleValue(u"tank"_s, u"1"_s), u"T2"_s);
    EXPECT_EQ(nozzleValue(u"pada"_s, u"1"_s), u"ADA2"_s);
    EXPECT_EQ(evr(u"4"_s), nozzles + 3);
    EXPECT_EQ(nozzleValue(u"pada"_s, u"2"_s), u"ADA1"_s); // stored still, as it was
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tabanca"_s).toInt(), 3);
    EXPECT_EQ(text(firm(), u"SELECT ada FROM pompaana WHERE ad = ?"_s, {u"P1"_s}), u"ADA2"_s);

    const PumpCard loaded = loadPump(firm(), u"P1"_s);
    EXPECT_EQ(loaded.island, u"ADA2"_s);
    QStringList numbers;
    for (const Nozzle &n : loaded.nozzles)
        numbers << n.number;
    EXPECT_EQ(numbers, (QStringList {u"1"_s, u"2"_s, u"4"_s}));

    // The pump goes with the nozzles of its island only.
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeletePump(session(), u"P1"_s, u"ADA2"_s).outcome, CardOutcome::Saved);
    EXPECT_TRUE(pumpNames(firm()).isEmpty());
    EXPECT_EQ(text(firm(), u"SELECT tad FROM tabanca"_s), u"2"_s);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries[0].text, u"BU POMPANIN KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
}

TEST_F(PumpDefinitionsTest, RouteStopsAndTicketOfficesAreNoPumps)
{
    stop(u"Guzergah"_s, u"P1"_s);
    stop(u"Yazane"_s, u"Y1"_s);
    const QStringList others = dumpTables(firm(), {}, {u"pompaana"_s});
    EXPECT_TRUE(pumpNames(firm()).isEmpty());
    EXPECT_TRUE(loadPump(firm(), u"P1"_s).name.isEmpty());

    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeletePump(session(), u"P1"_s, u"1"_s).outcome, CardOutcome::Nothing);
    EXPECT_EQ(dumpTables(firm(), {}, {u"pompaana"_s}), others);

    ASSERT_EQ(SavePump(session(), {u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s)}}, CardMode::New).outcome,
              CardOutcome::Saved);
    EXPECT_EQ(pumpNames(firm()), QStringList {u"P1"_s});
    EXPECT_EQ(text(firm(), u"SELECT ada FROM pompaana WHERE kod = ?"_s, {u"Guzergah"_s}), u"1"_s);
}

TEST_F(PumpDefinitionsTest, AnIncompleteGridOrALockedFirmWritesNothing)
{
    DialogsScope dialogs;
    const QStringList rows = firmRows();
    const PumpCard noTank {u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s, u""_s)}};
    EXPECT_EQ(SavePump(session(), noTank, CardMode::New).outcome, CardOutcome::Nothing);
    EXPECT_EQ(SavePump(session(), {u"P1"_s, u"ADA1"_s, {}}, CardMode::New).outcome, CardOutcome::Nothing);
    session().firmLocked = 1;
    EXPECT_EQ(SavePump(session(), {u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s)}}, CardMode::New).outcome,
              CardOutcome::Nothing);
    EXPECT_EQ(firmRows(), rows);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

// The station's counters emptied and made again by the table update, with a ticket office keeping its
// fee where a pump keeps its number: the next pump and its nozzles take numbers no pump or nozzle
// holds.
TEST_F(PumpDefinitionsTest, CountersMadeAgainGiveNoPumpOrNozzleANumberInUse)
{
    DialogsScope dialogs;
    ASSERT_EQ(SavePump(session(), {u"P1"_s, u"ADA1"_s, {nozzle(u"1"_s), nozzle(u"2"_s), nozzle(u"3"_s)}},
                       CardMode::New)
                  .outcome,
              CardOutcome::Saved);
    ASSERT_TRUE(firm()
                    .insertRow(u"pompaana"_s,
                               {{u"kod"_s, u"Yazane"_s},
                                {u"ad"_s, u"Y1"_s},
                                {u"ada"_s, u"-"_s},
                                {u"kno"_s, moneyParam(Money::fromInt(70002))}})
                    .ok);
    const qint64 firstPump
        = ToMoney(firm().scalar(u"SELECT kno FROM pompaana WHERE ad = 'P1'"_s).value).wholePart();
    for (const char *emptied : {"DELETE FROM pkno", "UPDATE pkno SET pkno = NULL, tbkno = NULL"}) {
        SCOPED_TRACE(emptied);
        ASSERT_TRUE(firm().exec(QString::fromLatin1(emptied)).ok);
        EXPECT_EQ(upgradeFirmDatabase(firm()), QStringList());
        const QString name
            = u"P%1"_s.arg(firm().scalar(u"SELECT COUNT(*) FROM pompaana WHERE kod = '0'"_s).toInt() + 1);
        const CardResult next
            = SavePump(session(), {name, u"ADA2"_s, {nozzle(u"1"_s), nozzle(u"2"_s)}}, CardMode::New);
        ASSERT_EQ(next.outcome, CardOutcome::Saved) << next.error.toStdString();
        EXPECT_GT(next.number, firstPump);
        EXPECT_LT(next.number, 70002);
        EXPECT_EQ(firm()
                      .scalar(u"SELECT COUNT(*) FROM pompaana WHERE kno = ?"_s,
                              {moneyParam(Money::fromInt(next.number))})
                      .toInt(),
                  1);
        // Each nozzle's number is its own: a meter change goes to one nozzle.
        EXPECT_EQ(
            firm()
                .scalar(
                    u"SELECT COUNT(*) FROM (SELECT evr FROM tabanca GROUP BY evr HAVING COUNT(*) > 1) d"_s)
                .toInt(),
            0);
    }
}

} // namespace
