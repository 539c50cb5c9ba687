// What the workbook readers share: a sheet's bounds, the key of a cell, the unpacked limit, and
// which number formats show a date.
#pragma once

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

// Built-in number formats that show a date.
bool isDateFormatId(int id);
// A format code that shows a date: a day or a year outside quoted text and brackets.
bool isDateFormatCode(const QString &code);

// The day a serial number of a date cell stands for, counted from 1900 (or from 1904 in a workbook
// kept so); the number itself where it names no day the calendar holds.
QVariant serialDate(double serial, bool from1904 = false);
// The serial number of a day, counted from 1900.
qint64 daySerial(const QDate &date);

// "A" for 1, "AB" for 28.
QString columnLetters(int column);

// Why a workbook whose formula cell carries no result of its calculation is refused, after
// "<file> okunamadı: ".
QString formulaWithoutResult(const QString &sheet, const QString &cell);

} // namespace zepo::workbook
