// The month timesheet of the staff who are not office staff: the day cells built from their
// leave, the stored timesheet, the crew days and the duty and holiday periods; the pay each row
// earned; and what its print and export take of it (the month as shown, unposted edits included).
#pragma once

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>

namespace zepo {
class Workbook;
} // namespace zepo

namespace zepo::staff {

enum class DayKind : quint8 { Normal, Overtime, Weekend, Holiday, OutOfTown, OtherDuty };

// The three ways the day cells are filled from the crew days.
enum class TimesheetView : quint8 { Hours = 1, Overtime = 2, TotalHours = 3 };

// The monthly amounts a day's hours earn besides the salary, from the card's percentages.
enum Rate { WeekendRate, HolidayRate, OutOfTownRate, OtherDutyRate, OvertimeRate, RateCount };

// The hours of a day cell: 0 for "T", "i", empty and anything that is not a number.
Money dayCellHours(const QString &cell);

struct TimesheetRow
{
    QString code, name; // kod, ad
    QString normalHours; // "Mesai": the hours of a normal day, as text
    std::array<QString, 31> cells; // day 1 to 31: hours, "T", "i" or empty
    std::array<DayKind, 31> kinds {};
    QString salary; // "Maaş", 2 decimals
    QString basis; // "AYLIK" or "GÜNLÜK"
    QString pay; // "Hakediş", a whole number
    QString overtime; // the month's overtime hours, empty when none
    std::array<QString, RateCount> rates; // whole numbers
    std::array<Money, RateCount> percents; // the card's, for rates made from another salary
    QString hired, left; // dd/MM/yyyy; 01/01/2000 and 01/01/2050 when the card has none

    Money hours(int day) const { return dayCellHours(cells[day - 1]); }
};

struct TimesheetMonth
{
    QDate first; // the first day of the month
    TimesheetView view = TimesheetView::TotalHours;
    QList<TimesheetRow> rows; // by name
    Money total; // "Toplam Tahakkuk", the unrounded pays summed
    QString error; // why the build stopped: the rows are then empty

    int days() const { return first.daysInMonth(); }
    // The month's stored rows: bounds that catch `tarih` as a bare date too, as older rows have it.
    DayRange range() const { return dayRange(first, date(days())); }
    QDate date(int day) const { return first.addDays(day - 1); }
    bool sunday(int day) const { return (first.dayOfWeek() + day - 2) % 7 == 6; }
    // The days of the month from the first to `to`, clamped to 0..days(): for date bounds as
    // day numbers.
    int daysUpTo(const QDate &to) const
    {
        if (!to.isValid() || to < first)
            return 0;
        return to >= first.addMonths(1) ? days() : to.day();
    }
};

// Where the sources are kept: staff, leave and stored timesheets on the shared database; duty
// and holiday periods and crew days on the firm database.
struct TimesheetSources
{
    Database shared, firm;
};

// The staff whose kind is neither "Büro" nor missing and who have not left by the first of the
// month, in name order, with one query per source for the whole month; then the pay.
TimesheetMonth BuildTimesheet(const TimesheetSources &sources, const QDate &month, TimesheetView view,
                              const QDate &today);

// A monthly amount from the salary: the salary raised by the percentage, to the nearest whole
// number with halves to the even neighbour.
Money timesheetRate(Money salary, Money percent);
// The five rates of a row from its salary column and its card's percentages.
void setRates(TimesheetRow &row);

// The names of the staff whose codes the list holds ("-0001-0003-"), each followed by "-", in
// name order.
QString padlar(const Database &shared, const QString &codes);

// What the cell editor puts into a day cell for the text typed: "T" and "i" as they are, a number
// above 0 and below 24 as its amount, anything else empties the cell.
QString dayCellFromEditor(const QString &typed);
// The typed buffer after a digit or a decimal sign typed into the grid itself: a number above 24
// becomes the normal hours; four characters at most.
QString dayCellBufferKey(const QString &buffer, QChar key, const QString &normalHours);

// The grid's headings, the hidden code column's empty.
QStringList timesheetHeadings();

// Report table "satisrap": one row per staff row, the day cells as amounts (0 for codes, empty
// cells and days the month lacks).
QList<QVariantMap> timesheetPrintRows(const TimesheetMonth &month);
// Sheet 1 of the export: the month's title, the headings and a row per staff member.
void fillTimesheetSheet(Workbook &book, const TimesheetMonth &month);

} // namespace zepo::staff
