#include "staff/timesheet/timesheet_pay.h"

#include "core/dialogs.h"
#include "core/routines.h"

#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString kMonthly = u"AYLIK"_s;
const QString kDaily = u"GÜNLÜK"_s;
const QString kPaidDayOff = u"T"_s;

// Each term of the pay is a money amount before it is added.
Money term(double value)
{
    return Money::fromDouble(value).value_or(Money());
}

qint64 floorWhole(Money m)
{
    const qint64 u = m.units();
    return u >= 0 ? u / Money::Scale : -((-u + Money::Scale - 1) / Money::Scale);
}

// The monthly amount a day of this kind earns per normal day; the salary for normal days.
double kindAmount(const std::array<double, RateCount> &rates, DayKind kind, double salary,
                  bool overtimeAtRate)
{
    switch (kind) {
    case DayKind::Normal:
        return salary;
    case DayKind::Overtime:
        return overtimeAtRate ? rates[OvertimeRate] : salary;
    case DayKind::Weekend:
        return rates[WeekendRate];
    case DayKind::Holiday:
        return rates[HolidayRate];
    case DayKind::OutOfTown:
        return rates[OutOfTownRate];
    case DayKind::OtherDuty:
        return rates[OtherDutyRate];
    }
    return 0;
}

// One row's pay. `full`: the build's computation (Sunday rest, hiring and leaving dates,
// overtime split, overtime hours); otherwise the quick one after a typed edit.
Money rowPay(const TimesheetMonth &m, TimesheetRow &r, const QDate &today, bool full)
{
    const double S = ToMoney(r.salary).toDouble();
    if (S <= 0)
        return {};
    const double H = ToMoney(r.normalHours).toDouble();
    const int D = m.days();
    QDate hired = parseShortDate(r.hired), left = parseShortDate(r.left);
    if (!hired.isValid())
        hired = QDate(2000, 1, 1);
    if (!left.isValid())
        left = QDate(2050, 1, 1);
    // Dates as day numbers: in service from day `from` to day `to`, Sundays before `past`.
    const int from = m.daysUpTo(hired.addDays(-1)) + 1, to = m.daysUpTo(left);
    const int past = m.daysUpTo(today.addDays(-1));
    std::array<double, RateCount> rates;
    for (int i = 0; i < RateCount; ++i)
        rates[i] = ToMoney(r.rates[i]).toDouble();
    const double overtimeRate = rates[OvertimeRate];
    const bool monthly = r.basis == kMonthly, daily = r.basis == kDaily;
    Money pay, overtime;
    bool lastOff = false;
    DayKind lastKind = DayKind::Normal;
    Money lastHours = Money::fromInt(-1), lastTerm;
    for (int d = 1; d <= D; ++d) {
        QString &c = r.cells[d - 1];
        if (full && monthly && c.isEmpty() && d <= past && m.sunday(d))
            c = kPaidDayOff;
        const Money hours = dayCellHours(c);
        const double h = hours.toDouble();
        const bool inService = !full || (d >= from && d <= to);
        const bool dayOff = c.size() == 1 && c[0] == u'T';
        if (monthly && H > 0 && (dayOff || h > 0) && inService) {
            if (full && h > H) {
                overtime += hours - Money::fromDouble(H).value_or(Money());
                pay += term(overtimeRate * ((h - H) / H) / D);
                pay -= term(S * ((h - H) / H) / D);
            }
            // Most days repeat the one before: the same kind and hours earn the same.
            const DayKind kind = dayOff ? DayKind::Normal : r.kinds[d - 1];
            if (!(dayOff == lastOff && kind == lastKind && hours == lastHours)) {
                lastOff = dayOff;
                lastKind = kind;
                lastHours = hours;
                lastTerm
                    = dayOff ? term(S * (H / H) / D) : term(kindAmount(rates, kind, S, !full) * (h / H) / D);
            }
            pay += lastTerm;
        }
        if (daily && H > 0 && h > 0 && inService)
            pay += term(S * h / H);
    }
    if (full)
        r.overtime = overtime > Money() ? overtime.toPlainString() : QString();
    return pay;
}

} // namespace

Money timesheetPayKept(Money pay)
{
    qint64 whole = floorWhole(pay);
    qint64 fraction = pay.units() - whole * Money::Scale;
    if (fraction >= Money::Scale * 99 / 100) {
        ++whole;
        fraction = 0;
    }
    if (fraction < Money::Scale / 10)
        fraction = 0;
    return Money::fromUnits(whole * Money::Scale + fraction);
}

Money timesheetPayShown(Money pay)
{
    const Money kept = timesheetPayKept(pay);
    qint64 whole = floorWhole(kept);
    const qint64 fraction = kept.units() - whole * Money::Scale;
    if (2 * fraction > Money::Scale || (2 * fraction == Money::Scale && (whole & 1)))
        ++whole;
    return Money::fromInt(whole);
}

void ComputeTimesheetPay(TimesheetMonth &month, const QDate &today)
{
    Money total;
    for (TimesheetRow &r : month.rows) {
        const Money pay = timesheetPayKept(rowPay(month, r, today, true));
        r.pay = QString::number(timesheetPayShown(pay).wholePart());
        total += pay;
    }
    month.total = total;
}

void RecomputeRowPay(TimesheetMonth &month, int row)
{
    if (row < 0 || row >= month.rows.size())
        return;
    TimesheetRow &r = month.rows[row];
    r.pay = QString::number(timesheetPayShown(rowPay(month, r, QDate(), false)).wholePart());
}

void FillAllDays(TimesheetMonth &month, const QDate &today)
{
    for (TimesheetRow &r : month.rows)
        for (int d = 1; d <= month.days(); ++d)
            r.cells[d - 1] = r.normalHours;
    ComputeTimesheetPay(month, today);
}

bool RefreshTimesheetSalaries(TimesheetMonth &month, const Database &shared, const QDate &today)
{
    if (month.rows.size() < 2)
        return false;
    if (!askYes(u"Seçilen Döneme Ait Puantaj Maaş Verileri Güncel Maaş Verileri ile Güncellenecektir! "
                "Devam Etmek İstiyor Musunuz?"_s,
                Answer::No, Icon::Warning, u"Uyarı"_s))
        return false;
    QSqlQuery cards = shared.query(u"SELECT kod, ref, maas, maastak, haftasonu_fark, bayram_fark, "
                                   "sehirdisi_fark, diger_gorevler_fark, ek_mesai FROM personeltanit"_s);
    QHash<QString, int> rowOf;
    for (int i = 0; i < month.rows.size(); ++i)
        rowOf.insert(month.rows[i].code, i);
    while (cards.next()) {
        const auto it = rowOf.constFind(cards.value(0).toString());
        if (it == rowOf.cend())
            continue;
        TimesheetRow &r = month.rows[*it];
        r.normalHours = ToMoney(cards.value(1)).toPlainString();
        r.salary = ToMoney(cards.value(2)).format(2);
        r.basis = cards.value(3).toString();
        for (int i = 0; i < RateCount; ++i)
            r.percents[i] = ToMoney(cards.value(4 + i));
        setRates(r);
    }
    ComputeTimesheetPay(month, today);
    say(u"Maaş Bilgileri Güncellendi."_s, Icon::None, QString());
    return true;
}

} // namespace zepo::staff
