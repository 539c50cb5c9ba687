#include "accounts/installments/installment_plan.h"

namespace zepo::installments {

namespace {

// The day moved onto day of month `target` when it is off it.
QDate ontoDay(const QDate &date, int target)
{
    if (date.day() == target)
        return date;
    for (int step : {-1, 1})
        for (int n = 1; n <= 5; ++n)
            if (const QDate d = date.addDays(step * n); d.day() == target)
                return d;
    // The target day is missing from the month, so the interval ran into the next one.
    if (date.day() <= 5 && target > 5)
        return date.addDays(-date.day());
    return date;
}

// `amount` / `count`, rounded half away from zero to three decimals in one step.
Money shareOf(Money amount, int count)
{
    const qint64 divisor = qint64(count) * 10; // a thousandth is ten units
    const qint64 u = amount.units();
    const qint64 q = u / divisor, r = u % divisor;
    const qint64 away = 2 * (r < 0 ? -r : r) >= divisor ? (u < 0 ? -1 : 1) : 0;
    return Money::fromUnits((q + away) * 10);
}

} // namespace

QList<PlanEntry> ComputeInstallmentPlan(const QDate &first, int intervalDays, int count, Money total,
                                        Money downPayment)
{
    QList<PlanEntry> plan;
    if (count <= 0 || count > maxInstallments || !first.isValid())
        return plan;
    const Money amount = shareOf(total - downPayment, count);
    QDate due = first;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            due = ontoDay(due.addDays(intervalDays), first.day());
        plan << PlanEntry {due, amount};
    }
    return plan;
}

bool RespreadInstallments(QList<PlanEntry> *plan, TypedAmounts *typed, int place, const QString &typedText,
                          Money creditAmount)
{
    const std::optional<Money> amount = Money::parse(typedText.trimmed());
    if (!amount || place < 1 || place > plan->size() || plan->size() > maxInstallments)
        return false;
    if (*amount == (*plan)[place - 1].amount)
        return false;
    typed->set(place);
    (*plan)[place - 1].amount = *amount;
    Money fixed;
    int open = 0;
    for (int i = 1; i <= plan->size(); ++i) {
        if (typed->test(i))
            fixed += (*plan)[i - 1].amount;
        else
            ++open;
    }
    if (open == 0)
        return true;
    const Money share = (creditAmount - fixed) / Money::fromInt(open);
    for (int i = 1; i <= plan->size(); ++i)
        if (!typed->test(i))
            (*plan)[i - 1].amount = share;
    return true;
}

} // namespace zepo::installments
