// The station with a shift's detail rows, and a stand-in for the save, delete and print that
// records which of them the screen handed its commands to.
#pragma once

#include "fuel/shift/shift_screen_state.h"
#include "shift_fixture.h"

namespace zepo::test {

struct RecordedWork : fuel::ShiftEntryWork
{
    QStringList calls;
    void recalcTotals(fuel::ShiftScreen &) override { calls << QStringLiteral("totals"); }
    void save(fuel::ShiftScreen &) override { calls << QStringLiteral("save"); }
    void deleteRows(fuel::ShiftScreen &) override { calls << QStringLiteral("delete"); }
    void print(fuel::ShiftScreen &) override { calls << QStringLiteral("print"); }
    void fillIncomeExpense(fuel::ShiftScreen &, const QString &code) override
    {
        calls << QStringLiteral("fill ") + code;
    }
};

class ShiftDetailsTest : public ShiftTest
{
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QStringLiteral("satdetay"))));
    }

    // One detail row of shift `evr`; `values` add to or replace the defaults.
    void addDetail(qint64 evr, qint64 kno, const QString &kind, const QVariantMap &values = {})
    {
        QVariantMap row {{QStringLiteral("evr"), moneyParam(Money::fromInt(evr))},
                         {QStringLiteral("kno"), moneyParam(Money::fromInt(kno))},
                         {QStringLiteral("islem"), kind},
                         {QStringLiteral("fis"), QString::number(100 + kno)},
                         {QStringLiteral("tutar"), moneyParam(Money::fromInt(10 * kno))}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        ASSERT_TRUE(firm().insertRow(QStringLiteral("satdetay"), row).ok);
    }
    void addHeader(const QString &name, const QDate &date, qint64 evr, const QString &state)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("satana"),
                                   {{QStringLiteral("vardiye"), name},
                                    {QStringLiteral("tarih"), dayParam(date)},
                                    {QStringLiteral("pkod"), QStringLiteral("P%1").arg(evr)},
                                    {QStringLiteral("pad"), QStringLiteral("SORUMLU %1").arg(evr)},
                                    {QStringLiteral("evr"), moneyParam(Money::fromInt(evr))},
                                    {QStringLiteral("durum"), state}})
                        .ok);
    }
    void addDefinition(const QString &name, int kno)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("vardiye"),
                                   {{QStringLiteral("ad"), name},
                                    {QStringLiteral("pkod"), QStringLiteral("S%1").arg(kno)},
                                    {QStringLiteral("pad"), QStringLiteral("PERSONEL %1").arg(kno)},
                                    {QStringLiteral("kno"), moneyParam(Money::fromInt(kno))}})
                        .ok);
    }
    void addShiftSummary(const QString &name, const QDate &date, qint64 evr, qint64 kno = 0)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("ozet"),
                                   {{QStringLiteral("vardiye"), name},
                                    {QStringLiteral("tarih"), dayParam(date)},
                                    {QStringLiteral("evr"), moneyParam(Money::fromInt(evr))},
                                    {QStringLiteral("kno"), moneyParam(Money::fromInt(kno))}})
                        .ok);
    }
};

} // namespace zepo::test
