// The pay the hours of a month earn, computed from the month alone.
#include "staff/timesheet/timesheet_pay.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::staff;
using namespace Qt::StringLiterals;

namespace {

// June 2025: 30 days, the 1st a Sunday.
const QDate kJune(2025, 6, 1);
const QDate kAfterJune(2025, 7, 10);
const QDate kBeforeJune(2025, 5, 1);

// A row with 8 normal hours; the percentages: weekend 100, holiday 200, out of town 50, other 20,
// overtime 50. Sundays of kind weekend as a build leaves them.
TimesheetRow payRow(const QString &basis, const char *salary)
{
    TimesheetRow r;
    r.code = u"0001"_s;
    r.normalHours = u"8"_s;
    r.basis = basis;
    r.salary = ToMoney(QString::fromLatin1(salary)).format(2);
    r.percents = {Money::fromInt(100), Money::fromInt(200), Money::fromInt(50), Money::fromInt(20),
                  Money::fromInt(50)};
    setRates(r);
    r.hired = u"01/01/2000"_s;
    r.left = u"01/01/2050"_s;
    for (int d = 1; d <= 30; ++d)
        if (kJune.addDays(d - 1).dayOfWeek() == Qt::Sunday)
            r.kinds[d - 1] = DayKind::Weekend;
    return r;
}

TimesheetMonth monthOf(TimesheetRow row)
{
    TimesheetMonth m;
    m.first = kJune;
    m.rows << std::move(row);
    return m;
}

TEST(TimesheetRate, SalaryRaisedByThePercentToTheEvenWholeNumber)
{
    const struct
    {
        const char *salary, *percent;
        qint64 rate;
    } cases[] = {{"30000", "50", 45000}, {"30000", "0", 30000},     {"1", "50", 2}, {"5", "50", 8},
                 {"1", "150", 2},        {"12345.67", "10", 13580}, {"0", "100", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(
            timesheetRate(ToMoney(QString::fromLatin1(c.salary)), ToMoney(QString::fromLatin1(c.percent))),
            Money::fromInt(c.rate))
            << c.salary << " " << c.percent;
}

TEST(TimesheetPay, PastSundaysOfMonthlyStaffArePaidRestDays)
{
    TimesheetRow r = payRow(u"AYLIK"_s, "30000");
    for (int d = 1; d <= 30; ++d)
        if (kJune.addDays(d - 1).dayOfWeek() != Qt::Sunday)
            r.cells[d - 1] = u"8"_s;

    TimesheetMonth done = monthOf(r);
    ComputeTimesheetPay(done, kAfterJune);
    EXPECT_EQ(done.rows[0].pay, u"30000"_s);
    EXPECT_EQ(done.total, Money::fromInt(30000));
    for (int d : {1, 8, 15, 22, 29})
        EXPECT_EQ(done.rows[0].cells[d - 1], u"T"_s) << d;

    // Shown on Monday the 16th: the two Sundays to come are still empty and earn nothing.
    TimesheetMonth running = monthOf(r);
    ComputeTimesheetPay(running, QDate(2025, 6, 16));
    EXPECT_EQ(running.rows[0].pay, u"28000"_s);
    EXPECT_EQ(running.rows[0].cells[21], QString());

    // Daily staff get no rest days.
    TimesheetMonth daily = monthOf(payRow(u"GÜNLÜK"_s, "800"));
    ComputeTimesheetPay(daily, kAfterJune);
    EXPECT_EQ(daily.rows[0].cells[0], QString());
}

TEST(TimesheetPay, OneDayEarnsByItsKindHoursAndBasis)
{
    // S 30,000 over 30 days: 1,000 a normal day; R38 60,000, R39 90,000, R40 45,000, R41 36,000,
    // R42 45,000.
    const struct
    {
        const char *basis, *salary, *cell;
        DayKind kind;
        const char *pay, *overtime;
    } cases[] = {
        {"AYLIK", "30000", "8", DayKind::Normal, "1000", ""},
        // S × 1.25 / D + (R42 − S) × 0.25 / D
        {"AYLIK", "30000", "10", DayKind::Overtime, "1375", "2"},
        {"AYLIK", "30000", "8", DayKind::Weekend, "2000", ""},
        // R38 × 1.25 / D + (R42 − S) × 0.25 / D
        {"AYLIK", "30000", "10", DayKind::Weekend, "2625", "2"},
        {"AYLIK", "30000", "4", DayKind::Holiday, "1500", ""},
        {"AYLIK", "30000", "8", DayKind::OutOfTown, "1500", ""},
        {"AYLIK", "30000", "8", DayKind::OtherDuty, "1200", ""},
        {"AYLIK", "30000", "T", DayKind::Holiday, "1000", ""},
        {"AYLIK", "30000", "i", DayKind::Normal, "0", ""},
        {"AYLIK", "0", "8", DayKind::Normal, "0", ""},
        {"SAATLİK", "30000", "8", DayKind::Normal, "0", ""},
        {"GÜNLÜK", "800", "4", DayKind::Normal, "400", ""},
        {"GÜNLÜK", "800", "12", DayKind::Overtime, "1200", ""},
        {"GÜNLÜK", "800", "T", DayKind::Normal, "0", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.basis) + " " + c.cell);
        TimesheetRow r = payRow(QString::fromUtf8(c.basis), c.salary);
        r.cells[2] = QString::fromUtf8(c.cell); // Tuesday the 3rd
        r.kinds[2] = c.kind;
        TimesheetMonth m = monthOf(r);
        ComputeTimesheetPay(m, kBeforeJune);
        EXPECT_EQ(m.rows[0].pay, QString::fromLatin1(c.pay));
        EXPECT_EQ(m.rows[0].overtime, QString::fromLatin1(c.overtime));
    }
}

TEST(TimesheetPay, TheQuickRowPayHasNoSplitAndNoServiceDates)
{
    TimesheetRow r = payRow(u"AYLIK"_s, "30000");
    r.hired = u"10/06/2025"_s;
    r.cells[4] = u"8"_s; // the 5th, before the hiring
    r.cells[11] = u"10"_s; // the 12th
    r.kinds[11] = DayKind::Overtime;
    r.overtime = u"7"_s;
    TimesheetMonth m = monthOf(r);

    ComputeTimesheetPay(m, kBeforeJune);
    EXPECT_EQ(m.rows[0].pay, u"1375"_s);
    EXPECT_EQ(m.rows[0].overtime, u"2"_s);
    EXPECT_EQ(m.total, Money::fromInt(1375));

    // 1,000 for the 5th; the 12th all at R42: 45,000 × 10 / 8 / 30.
    m.rows[0].overtime = u"7"_s;
    RecomputeRowPay(m, 0);
    EXPECT_EQ(m.rows[0].pay, u"2875"_s);
    EXPECT_EQ(m.rows[0].overtime, u"7"_s);
    EXPECT_EQ(m.total, Money::fromInt(1375));
}

TEST(TimesheetPay, PayShownAndKeptForTheTotal)
{
    const struct
    {
        const char *pay, *kept;
        qint64 shown;
    } cases[] = {{"1234.995", "1235", 1235}, {"1234.05", "1234", 1234},    {"1234.5", "1234.5", 1234},
                 {"1235.5", "1235.5", 1236}, {"1234.98", "1234.98", 1235}, {"0.05", "0", 0}};
    for (const auto &c : cases) {
        const Money pay = ToMoney(QString::fromLatin1(c.pay));
        EXPECT_EQ(timesheetPayKept(pay), ToMoney(QString::fromLatin1(c.kept))) << c.pay;
        EXPECT_EQ(timesheetPayShown(pay), Money::fromInt(c.shown)) << c.pay;
    }

    // Two daily rows of 1234.5 and 1235.5 (800 × 12.345 / 8 and 800 × 12.355 / 8).
    TimesheetMonth m = monthOf(payRow(u"GÜNLÜK"_s, "800"));
    m.rows << m.rows[0];
    m.rows[0].cells[2] = u"12.345"_s;
    m.rows[1].cells[2] = u"12.355"_s;
    ComputeTimesheetPay(m, kBeforeJune);
    EXPECT_EQ(m.rows[0].pay, u"1234"_s);
    EXPECT_EQ(m.rows[1].pay, u"1236"_s);
    EXPECT_EQ(m.total, Money::fromInt(2470));
}

TEST(TimesheetPay, FillAllDaysPaysLeaveDaysAsWorked)
{
    TimesheetRow r = payRow(u"GÜNLÜK"_s, "800");
    r.cells[2] = u"T"_s;
    r.cells[3] = u"i"_s;
    TimesheetMonth m = monthOf(r);
    FillAllDays(m, kBeforeJune);
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(m.rows[0].cells[d - 1], u"8"_s) << d;
    EXPECT_EQ(m.rows[0].pay, u"24000"_s);
}

TEST(TimesheetPay, SalariesRefreshFromTheCardsOnlyAfterYes)
{
    test::FreshDatabase fresh;
    ASSERT_TRUE(schema::ensureTable(fresh.db(), schema::table(u"personeltanit"_s)));
    test::insertRow(fresh.db(), u"personeltanit"_s,
                    {{u"kod"_s, u"0001"_s},
                     {u"ref"_s, u"10"_s},
                     {u"maas"_s, test::money("3000")},
                     {u"maastak"_s, u"GÜNLÜK"_s},
                     {u"ek_mesai"_s, test::money("10")}});
    TimesheetMonth m = monthOf(payRow(u"AYLIK"_s, "30000"));
    m.rows << payRow(u"AYLIK"_s, "30000");
    m.rows[1].code = u"0099"_s; // its card is gone
    m.rows[0].cells[2] = m.rows[1].cells[2] = u"5"_s;

    test::DialogsScope dialogs;
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(RefreshTimesheetSalaries(m, fresh.db(), kBeforeJune));
    EXPECT_EQ(m.rows[0].salary, u"30,000.00"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    EXPECT_TRUE(RefreshTimesheetSalaries(m, fresh.db(), kBeforeJune));
    EXPECT_EQ(m.rows[0].salary, u"3,000.00"_s);
    EXPECT_EQ(m.rows[0].basis, u"GÜNLÜK"_s);
    EXPECT_EQ(m.rows[0].normalHours, u"10"_s);
    EXPECT_EQ(m.rows[0].rates[OvertimeRate], u"3300"_s);
    EXPECT_EQ(m.rows[0].pay, u"1500"_s);
    EXPECT_EQ(m.rows[1].salary, u"30,000.00"_s);
    EXPECT_TRUE(dialogs->said(u"Maaş Bilgileri Güncellendi."_s));

    // One row asks nothing.
    m.rows.removeLast();
    EXPECT_FALSE(RefreshTimesheetSalaries(m, fresh.db(), kBeforeJune));
    EXPECT_EQ(dialogs->entries.size(), 3);
}

} // namespace
