#include "account_reports/plans/payment_plan.h"

#include "core/routines.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

namespace {

using cash::DueKind;

QList<DueKind> kindsOf(PlanFilter filter)
{
    switch (filter) {
    case PlanFilter::All:
        break;
    case PlanFilter::Terms:
        return {DueKind::Term};
    case PlanFilter::Papers:
        return {DueKind::Paper};
    case PlanFilter::Instalments:
        return {DueKind::Instalment};
    case PlanFilter::Loans:
        return {DueKind::LoanInstalment};
    case PlanFilter::Planned:
        return {DueKind::Planned};
    }
    return cash::DueRequest().kinds;
}

PaymentPlan build(const Database &firm, const Database &shared, const cash::DueRequest &request)
{
    static const QDate origin(1990, 1, 1);
    PaymentPlan out;
    out.error = cash::ReadDueSources(firm, shared, request, [&out](cash::DueSourceRow &&r) {
        PlanTotals &t = out.totals;
        (r.collect ? t.collections : t.payments) += r.counted;
        if (r.settled)
            (r.collect ? t.collected : t.paid) += r.counted;
        std::optional<qint64> day;
        if (r.due.isValid())
            day = origin.daysTo(r.due);
        out.rows << PlanRow {std::move(r), day};
    });
    if (!out.error.isEmpty())
        return PaymentPlan {.error = out.error};
    // Sorted by key and position, the rows moved once: ties keep the order they were read in.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(out.rows.size());
    for (qsizetype i = 0; i < out.rows.size(); ++i)
        order.emplace_back(out.rows[i].dayNumber.value_or(std::numeric_limits<qint64>::max()), i);
    std::sort(order.begin(), order.end());
    QList<PlanRow> sorted;
    sorted.reserve(out.rows.size());
    for (const auto &[key, i] : order)
        sorted << std::move(out.rows[i]);
    out.rows = std::move(sorted);
    return out;
}

} // namespace

QStringList planFilterTexts()
{
    return {u"Tüm İşlemler"_s,    u"Cari Vadeliler"_s, u"Çek-Senetler"_s, u"Kredili Satış Taksitleri"_s,
            u"Banka Kredileri"_s, u"Diğer Vadeliler"_s};
}

QString kindWord(cash::DueKind kind)
{
    switch (kind) {
    case DueKind::Term:
        return u"CARİ"_s;
    case DueKind::Paper:
        return u"ÇEKLER"_s;
    case DueKind::Instalment:
        return u"TAKSİT"_s;
    case DueKind::LoanInstalment:
        return u"KREDİ TAKSİT"_s;
    case DueKind::Planned:
        return u"MASRAF"_s;
    }
    return {};
}

PaymentPlan BuildPaymentPlan(const Database &firm, const Database &shared, PlanFilter filter,
                             int amountDecimals)
{
    return build(firm, shared, {cash::DueScope::WholePlan, QDate(), kindsOf(filter), amountDecimals});
}

PaymentPlan MonthlyPaymentPlan(const Database &firm, const Database &shared, PlanFilter filter,
                               const QDate &picked, int amountDecimals)
{
    if (!picked.isValid())
        return {};
    return build(firm, shared, {cash::DueScope::Month, picked, kindsOf(filter), amountDecimals});
}

QStringList planRowCells(const PlanRow &row, int amountDecimals)
{
    const cash::DueSourceRow &r = row.source;
    const QString amount = r.shown.format(amountDecimals);
    const QString other = r.kind == DueKind::Term ? QString() : u"0"_s;
    return {r.due.isValid() ? formatShortDate(r.due) : QString(),
            r.text,
            r.collect ? amount : other,
            r.collect ? other : amount,
            r.settled ? SettledWord : u"-"_s,
            r.recordNo,
            kindWord(r.kind),
            row.dayNumber ? QString::number(*row.dayNumber) : QString(),
            r.account};
}

QString periodText(const QDate &picked)
{
    return QLocale(QLocale::Turkish).toString(picked, u"MMMM & yyyy"_s);
}

} // namespace zepo::account_reports::plans
