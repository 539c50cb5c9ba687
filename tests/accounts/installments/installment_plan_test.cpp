// The payment plan: due dates kept on the first date's day of month across short months and
// leap years, equal shares to three decimals, and amounts typed by hand with the rest spread.
#include "../entry_fixture.h"
#include "accounts/installments/installment_plan.h"

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;

namespace {

QList<QDate> datesOf(const QList<PlanEntry> &plan)
{
    QList<QDate> out;
    for (const PlanEntry &p : plan)
        out << p.due;
    return out;
}

QList<Money> amountsOf(const QList<PlanEntry> &plan)
{
    QList<Money> out;
    for (const PlanEntry &p : plan)
        out << p.amount;
    return out;
}

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TEST(InstallmentPlan, DueDatesKeepTheFirstDatesDayOfMonth)
{
    struct Case
    {
        const char *first;
        int interval;
        QList<const char *> dates;
    };
    const QList<Case> cases {
        {"31.01.2025",
         30,
         {"31.01.2025", "28.02.2025", "31.03.2025", "30.04.2025", "31.05.2025", "30.06.2025"}},
        {"31.01.2024", 30, {"31.01.2024", "29.02.2024", "31.03.2024"}},
        {"30.01.2025", 30, {"30.01.2025", "28.02.2025", "30.03.2025", "30.04.2025"}},
        {"07.05.2025", 90, {"07.05.2025", "07.08.2025", "07.11.2025", "07.02.2026"}},
        {"06.01.2025", 30, {"06.01.2025", "06.02.2025", "06.03.2025", "06.04.2025", "06.05.2025"}},
        {"15.01.2025", 90, {"15.01.2025", "15.04.2025", "15.07.2025"}},
        {"31.12.2025", 30, {"31.12.2025", "31.01.2026", "28.02.2026", "31.03.2026"}},
        {"20.03.2025", 0, {"20.03.2025", "20.03.2025", "20.03.2025"}},
    };
    for (const Case &c : cases) {
        QList<QDate> want;
        for (const char *t : c.dates)
            want << d(t);
        const QList<PlanEntry> plan
            = ComputeInstallmentPlan(d(c.first), c.interval, int(want.size()), m("300"), Money());
        EXPECT_EQ(datesOf(plan), want) << c.first << " every " << c.interval;
    }
}

TEST(InstallmentPlan, EveryInstallmentGetsTheSameShareToThreeDecimals)
{
    struct Case
    {
        const char *total, *down;
        int count;
        const char *each;
    };
    for (const Case &c : QList<Case> {{"1334.50", "234.50", 3, "366.667"},
                                      {"200", "0", 3, "66.667"},
                                      {"100", "100", 4, "0"},
                                      {"0.0020", "0", 4, "0.001"}, // 0.0005 each: half goes up
                                      {"1000", "0", 7, "142.857"}}) {
        const QList<PlanEntry> plan
            = ComputeInstallmentPlan(d("10.07.2025"), 30, c.count, m(c.total), m(c.down));
        EXPECT_EQ(amountsOf(plan), QList<Money>(c.count, m(c.each))) << c.total << " - " << c.down;
    }
    // The rounding difference stays where it is.
    Money sum;
    for (const PlanEntry &p : ComputeInstallmentPlan(d("10.07.2025"), 30, 3, m("1334.50"), m("234.50")))
        sum += p.amount;
    EXPECT_EQ(sum, m("1100.001"));
}

TEST(InstallmentPlan, NoPlanForNoneOrTooManyInstallments)
{
    EXPECT_TRUE(ComputeInstallmentPlan(d("10.07.2025"), 30, 0, m("100"), Money()).isEmpty());
    EXPECT_TRUE(ComputeInstallmentPlan(d("10.07.2025"), 30, 101, m("100"), Money()).isEmpty());
    EXPECT_TRUE(ComputeInstallmentPlan(QDate(), 30, 3, m("100"), Money()).isEmpty());
    EXPECT_EQ(ComputeInstallmentPlan(d("10.07.2025"), 30, 100, m("100"), Money()).size(), 100);
}

TEST(InstallmentPlan, ATypedAmountFixesItsInstallmentAndTheRestIsSpread)
{
    const Money credit = m("1100");
    QList<PlanEntry> plan = ComputeInstallmentPlan(d("10.07.2025"), 30, 3, credit, Money());
    TypedAmounts typed;

    EXPECT_TRUE(RespreadInstallments(&plan, &typed, 2, QStringLiteral("500"), credit));
    EXPECT_EQ(amountsOf(plan), (QList<Money> {m("300"), m("500"), m("300")}));
    EXPECT_TRUE(RespreadInstallments(&plan, &typed, 3, QStringLiteral("200"), credit));
    EXPECT_EQ(amountsOf(plan), (QList<Money> {m("400"), m("500"), m("200")}));

    // The amount it already has, an empty or a non-numeric text: nothing changes, nothing is marked.
    for (const char *text : {"400", "", "  ", "abc", "12a"}) {
        EXPECT_FALSE(RespreadInstallments(&plan, &typed, 1, QString::fromLatin1(text), credit)) << text;
        EXPECT_EQ(amountsOf(plan), (QList<Money> {m("400"), m("500"), m("200")})) << text;
        EXPECT_FALSE(typed.test(1)) << text;
    }
    // Every installment fixed: the typed one alone changes.
    EXPECT_TRUE(RespreadInstallments(&plan, &typed, 1, QStringLiteral("100"), credit));
    EXPECT_EQ(amountsOf(plan), (QList<Money> {m("100"), m("500"), m("200")}));
}

TEST(InstallmentPlan, MarksOutlastARebuiltPlan)
{
    const Money credit = m("1000");
    QList<PlanEntry> plan = ComputeInstallmentPlan(d("10.07.2025"), 30, 4, credit, Money());
    TypedAmounts typed;
    ASSERT_TRUE(RespreadInstallments(&plan, &typed, 1, QStringLiteral("400"), credit));

    plan = ComputeInstallmentPlan(d("10.07.2025"), 30, 4, credit, Money());
    EXPECT_EQ(amountsOf(plan), QList<Money>(4, m("250")));
    // The first keeps its mark: typing the second spreads the rest over the third and fourth.
    ASSERT_TRUE(RespreadInstallments(&plan, &typed, 2, QStringLiteral("100"), credit));
    EXPECT_EQ(amountsOf(plan), (QList<Money> {m("250"), m("100"), m("325"), m("325")}));
    // A share that does not divide evenly is kept to four decimals.
    ASSERT_TRUE(RespreadInstallments(&plan, &typed, 3, QStringLiteral("0"), credit));
    EXPECT_EQ(amountsOf(plan), (QList<Money> {m("250"), m("100"), m("0"), m("650")}));
    typed.reset();
    ASSERT_TRUE(RespreadInstallments(&plan, &typed, 1, QStringLiteral("1"), m("1000")));
    EXPECT_EQ(plan[1].amount, m("333"));
    ASSERT_TRUE(RespreadInstallments(&plan, &typed, 1, QStringLiteral("0"), m("100")));
    EXPECT_EQ(plan[1].amount, m("33.3333"));
}
