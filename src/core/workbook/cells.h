// What the workbook readers share: a sheet's bounds, the key of a cell, the unpacked limit, and
// how number formats show a number.
#pragma once

#include <utility>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace zepo::workbook {

// A sheet's bounds: column XFD, row 1,048,576; both fit the cell key.
inline constexpr int sheetRows = 1 << 20;
inline constexpr int sheetColumns = 16384;
// All parts of a package unpacked together, or an old workbook's file; far above any real
// workbook, far below a bomb.
inline constexpr qint64 maxUnpacked = qint64(200) << 20;

inline bool inSheet(int row, int column)
{
    return row >= 1 && row <= sheetRows && column >= 1 && column <= sheetColumns;
}

inline qint64 cellKey(int row, int column)
{
    return (qint64(row) << 20) | column;
}

// How a number format shows a cell's number; worked out once per format, never per cell.
struct NumberShown
{
    enum Kind : uint8_t {
        Number, // as a number: General, amounts, text
        Date, // a day, with or without its time: read as the day
        Time, // a time of day without its day: read as the number, shown as the time
        Elapsed, // a duration ([h]:mm): read as the number, shown as hours past 24
    };
    // The first unit a time shows: mm:ss and [m]:ss start at the minutes.
    enum Unit : uint8_t { Hours, Minutes, Seconds };
    // How a positive number reads, and any number where the format has one section of numbers.
    Kind kind : 2 = Number;
    // The sections of numbers the format has (1 to 3) and the kinds of those a negative number
    // and zero select: "0;dd.mm.yyyy" reads 5 as a number, -5 as a day.
    uint8_t sections : 2 = 1;
    Kind negative : 2 = Number;
    Kind zero : 2 = Number;
    bool seconds : 1 = false; // a time shown with its seconds
    bool minutes : 1 = false; // with its minutes after its hours
    bool twelveHour : 1 = false; // AM/PM
    uint8_t first : 2 = Hours; // a Unit
    bool padded : 1 = false; // the first unit with two digits (hh, mm)
    bool paddedAfter : 1 = false; // the units after it with two digits (h:mm:ss, not h:m:s)
    uint8_t decimals : 2 = 0; // of the seconds (ss.0)
    bool letter : 1 = false; // A/P in place of AM/PM
    bool lowerLetter : 1 = false; // written a/p, shown so

    // The kind of the section `number` selects.
    Kind kindOf(double number) const
    {
        if (number < 0 && sections >= 2)
            return negative;
        if (number == 0 && sections >= 3)
            return zero;
        return kind;
    }
    bool operator==(const NumberShown &) const = default;
};
// It sits in each cell of an old workbook, between the cell's position and kind and its number.
static_assert(sizeof(NumberShown) <= 3);

// How a built-in number format (by its id) shows a number.
NumberShown shownById(int id);
// How a number format code shows a number, by its grammar.
NumberShown shownByCode(QStringView code);
// The value a number cell reads as: the day for a date (counted from 1900, or from 1904 in a
// workbook kept so), else the number itself, also where it names no day the calendar holds.
QVariant shownValue(double number, NumberShown shown, bool from1904 = false);
// What the spreadsheet shows for a number in a time or duration format ("18:00", "36:00",
// "6:00 PM"); empty for other formats.
QString shownTime(double number, NumberShown shown);

// The day a serial number of a date cell stands for; the number itself where it names no day:
// below 1 (below 0 from 1904) and 60, the 29 February 1900 a spreadsheet counts and no calendar
// holds.
QVariant serialDate(double serial, bool from1904 = false);
// The serial number of a day, counted from 1900 or 1904 as serialDate() reads it.
qint64 daySerial(const QDate &date, bool from1904 = false);

// "A" for 1, "AB" for 28.
QString columnLetters(int column);

// Why a workbook whose formula cell carries no result of its calculation is refused, after
// "<file> okunamadı: ".
QString formulaWithoutResult(const QString &sheet, const QString &cell);
// A formula of an old workbook that kept a text of zero bytes, as Gnumeric's Excel 95 keeps one in
// UTF-16.
QString garbledText(const QString &sheet, const QString &cell);
// A formula of an .xls LibreOffice saved that kept 0 where it may have given a text.
QString textNotKeptInXls(const QString &sheet, const QString &cell);
// Why one whose formula can only give TRUE or FALSE kept the number 0 is refused, as LibreOffice
// keeps FALSE in its first .xlsx of an old workbook and as it keeps a writer's placeholder alike.
QString booleanKeptAsZero(const QString &sheet, const QString &cell);
// Why one whose formula, worked out by the reader, gives another result than the one kept is
// refused: `kept` and `worked` as Value::shown() gives them.
QString keptResultDiffers(const QString &sheet, const QString &cell, const QString &kept,
                          const QString &worked);
// Why one whose formula Excel and LibreOffice give different values for is refused, where the
// file does not show which of them worked it out.
QString programsDiffer(const QString &sheet, const QString &cell);
inline QString keptResultDiffers(const QString &sheet, const QString &cell,
                                 const std::pair<QString, QString> &keptAndWorked)
{
    return keptResultDiffers(sheet, cell, keptAndWorked.first, keptAndWorked.second);
}

} // namespace zepo::workbook
