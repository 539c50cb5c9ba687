// Bound values: amounts, days, ranges of whole days and Turkish capitals, on the engine under test.
#include "core/db/database.h"
#include "core/db/params.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class ParamsTest : public ::testing::Test
{
protected:
    test::ProgramDir home;
    test::FreshDatabase db;
};

} // namespace

TEST_F(ParamsTest, UpperTrMatchesTheEnginesUpperCasing)
{
    const Database &d = db.db();
    const struct
    {
        QString text, upper;
    } cases[] = {
        {u"istanbul"_s, u"İSTANBUL"_s}, {u"ılık"_s, u"ILIK"_s},   {u"çağrı şöğüt"_s, u"ÇAĞRI ŞÖĞÜT"_s},
        {u"İzmir"_s, u"İZMİR"_s},       {u"Iğdır"_s, u"IĞDIR"_s}, {u"abc-12 x"_s, u"ABC-12 X"_s},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(upperTr(c.text), c.upper) << c.text.toStdString();
        if (c.text.isEmpty())
            continue;
        const Scalar engine = d.scalar(u"SELECT "_s + d.dialect().upper(u"?"_s), {c.text});
        ASSERT_TRUE(engine.ok()) << engine.error.toStdString();
        EXPECT_EQ(engine.toString(), upperTr(c.text)) << c.text.toStdString();
    }
}

TEST_F(ParamsTest, ADayRangeHoldsEveryTimeOfItsDaysAndNothingElse)
{
    const Database &d = db.db();
    ASSERT_TRUE(
        d.exec(u"CREATE TABLE gunler (no INTEGER, an %1, gun %2)"_s.arg(
                   d.dialect().typeName({ColumnType::DateTime}), d.dialect().typeName({ColumnType::Date})))
            .ok);
    const QDate first(2026, 2, 27), last(2026, 3, 1); // across the end of February
    const struct
    {
        QDateTime at;
        bool inside;
    } rows[] = {
        {QDateTime(first.addDays(-1), QTime(23, 59, 59)), false},
        {QDateTime(first, QTime(0, 0)), true},
        {QDateTime(first, QTime(13, 45, 10)), true},
        {QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), true},
        {QDateTime(last, QTime(0, 0)), true},
        {QDateTime(last, QTime(23, 59, 59, 500)), true},
        {QDateTime(last.addDays(1), QTime(0, 0)), false},
    };
    QList<int> expected;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        ASSERT_TRUE(
            d.exec(u"INSERT INTO gunler (no, an, gun) VALUES (?, ?, ?)"_s, {i, rows[i].at, rows[i].at.date()})
                .ok);
        if (rows[i].inside)
            expected << i;
    }
    const DayRange range = dayRange(first, last);
    for (const QString &column : {u"an"_s, u"gun"_s}) {
        QList<int> found;
        for (const Row &r :
             d.rows(u"SELECT no FROM gunler WHERE "_s + DayRange::condition(column) + u" ORDER BY no"_s,
                    range.params()))
            found << r.value(0).toInt();
        EXPECT_EQ(found, expected) << column.toStdString();
    }
    // One day alone.
    EXPECT_EQ(d.scalar(u"SELECT count(*) FROM gunler WHERE "_s + DayRange::condition(u"an"_s),
                       dayRange(first).params())
                  .toInt(),
              2);
}

TEST_F(ParamsTest, AmountsAndDaysRoundTripAsBound)
{
    const Database &d = db.db();
    ASSERT_TRUE(
        d.exec(u"CREATE TABLE degerler (no INTEGER, tutar %1, an %2)"_s.arg(
                   d.dialect().typeName({ColumnType::Money}), d.dialect().typeName({ColumnType::DateTime})))
            .ok);
    const struct
    {
        Money amount;
        QDate day;
    } cases[] = {
        {*Money::parse(u"1234.5678"_s), QDate(2026, 12, 14)},
        {*Money::parse(u"-0.0001"_s), QDate(2000, 1, 1)},
        {Money(), QDate()},
    };
    int no = 0;
    for (const auto &c : cases) {
        ASSERT_TRUE(d.exec(u"INSERT INTO degerler (no, tutar, an) VALUES (?, ?, ?)"_s,
                           {++no, moneyParam(c.amount), dayParam(c.day)})
                        .ok);
        const Rows back = d.rows(u"SELECT tutar, an FROM degerler WHERE no = ?"_s, {no});
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(ToMoney(back[0][0]), c.amount);
        if (c.day.isValid()) {
            EXPECT_EQ(dateTimeOf(back[0][1]), QDateTime(c.day, QTime(0, 0)));
        } else {
            EXPECT_TRUE(back[0][1].isNull());
        }
    }
}

TEST_F(ParamsTest, DatesAndTimesReadBackAsWrittenWhateverTheLocalZone)
{
    const Database &d = db.db();
    ASSERT_TRUE(
        d.exec(u"CREATE TABLE anlar (no INTEGER, an %1)"_s.arg(d.dialect().typeName({ColumnType::DateTime})))
            .ok);
    // Istanbul keeps one offset all year; Berlin puts its clocks forward and back.
    const char *const zones[] = {"Europe/Istanbul", "Europe/Berlin"};
    const struct
    {
        QDate day;
        QTime time; // invalid: bound as a day
    } cases[] = {
        {QDate(2024, 3, 31), {}}, // Berlin's clocks go forward that night
        {QDate(2024, 10, 27), QTime(2, 30)}, // an hour Berlin lives twice
        {QDate(2024, 7, 15), QTime(14, 5, 9)},
        {QDate(2024, 1, 15), QTime(23, 59, 59)},
        {QDate(2016, 9, 7), QTime(0, 0)}, // Istanbul's last change of offset
        {QDate(1999, 12, 31), QTime(12, 0)},
    };
    int no = 0;
    for (const char *written : zones)
        for (const char *read : zones) {
            const int first = no + 1;
            {
                const test::LocalZoneScope zone(written);
                for (const auto &c : cases) {
                    const QVariant bound
                        = c.time.isValid() ? QVariant(QDateTime(c.day, c.time)) : dayParam(c.day);
                    ASSERT_TRUE(d.exec(u"INSERT INTO anlar (no, an) VALUES (?, ?)"_s, {++no, bound}).ok);
                }
            }
            const test::LocalZoneScope zone(read);
            const Rows back = d.rows(u"SELECT an FROM anlar WHERE no >= ? ORDER BY no"_s, {first});
            ASSERT_EQ(back.size(), qsizetype(std::size(cases)));
            for (int i = 0; i < back.size(); ++i) {
                const auto &c = cases[i];
                const QTime shown = c.time.isValid() ? c.time : QTime(0, 0);
                const std::string where
                    = std::string(written) + " -> " + read + ", " + c.day.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(dateOf(back[i][0]), c.day) << where;
                const QDateTime at = dateTimeOf(back[i][0]);
                EXPECT_EQ(at.date(), c.day) << where;
                EXPECT_EQ(at.time(), shown) << where;
                // What is stored is the wall clock as written, found again by the same value.
                EXPECT_EQ(d.scalar(u"SELECT count(*) FROM anlar WHERE no = ? AND an = ?"_s,
                                   {first + i, QDateTime(c.day, shown, Qt::UTC)})
                              .toInt(),
                          1)
                    << where;
            }
        }
}
