// The station with its shift tables: the firm's headers, readings and summaries, and the shared
// database's counters row the shift numbers come from.
#pragma once

#include "core/db/params.h"
#include "fuel/shift_state.h"
#include "station_fixture.h"

namespace zepo::test {

class ShiftTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        for (const char *t : {"totana", "totdetay", "satana", "ozet"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QStringLiteral("pkno"))));
    }

    static fuel::ShiftOpening shift(const QString &name, const QDate &date)
    {
        return {name, QStringLiteral("S1"), QStringLiteral("SORUMLU"), date};
    }
    qint64 openNow(const QString &name, const QDate &date)
    {
        const fuel::OpenResult r
            = fuel::openShiftNow(session(), shift(name, date), fuel::HeaderMark::MeterScreen);
        EXPECT_EQ(r.outcome, fuel::OpenOutcome::Opened);
        return r.number;
    }
    // Closes the open shift the way the shift close marks it.
    void closeShift()
    {
        ASSERT_TRUE(firm().exec(QStringLiteral("UPDATE pkno SET svdurum = 'K'")).ok);
        ASSERT_TRUE(firm().exec(QStringLiteral("UPDATE satana SET durum = 'K'")).ok);
        ASSERT_TRUE(firm().exec(QStringLiteral("UPDATE totana SET durum = 'K'")).ok);
    }
    void addSales(const QDate &date, const QString &state, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(firm()
                            .insertRow(QStringLiteral("satana"),
                                       {{QStringLiteral("vardiye"), QStringLiteral("V%1").arg(i)},
                                        {QStringLiteral("tarih"), dayParam(date)},
                                        {QStringLiteral("durum"), state}})
                            .ok);
    }
    void addSummary(const QDate &date, int kno)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("ozet"),
                                   {{QStringLiteral("tarih"), dayParam(date)},
                                    {QStringLiteral("kno"), moneyParam(Money::fromInt(kno))}})
                        .ok);
    }
    QStringList shiftRows()
    {
        return firmRows()
            + dumpTables(firm(), {},
                         {QStringLiteral("totana"), QStringLiteral("satana"), QStringLiteral("totdetay")})
            + dumpTables(shared(), QStringLiteral("shared."), {QStringLiteral("pkno")});
    }
};

} // namespace zepo::test
