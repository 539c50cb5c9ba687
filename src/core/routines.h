// Small shared routines: regional formats, check digits, the wheel step of grids.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace zepo {

// The date and number formats the program works with, whatever the machine's locale.
struct RegionalFormats
{
    QString dateSeparator = QStringLiteral("/");
    QString decimalSign = QStringLiteral(".");
    QString longDate = QStringLiteral("dd MMMM yyyy dddd");
    QString monetaryDecimalSign = QStringLiteral(".");
    QString monetaryThousandSign = QStringLiteral(",");
    QString shortDate = QStringLiteral("dd/MM/yyyy");
    QString thousandSign = QStringLiteral(",");
};

const RegionalFormats &regionalFormats();
// Puts the program's fixed formats in force.
void ApplyRegionalSettings();

// dd/MM/yyyy, and the long date with Turkish month and day names.
QString formatShortDate(const QDate &date);
QString formatLongDate(const QDate &date);
// Reads a short date as the user types it (dd/MM/yyyy, also with "." or "-"); invalid otherwise.
QDate parseShortDate(const QString &text);

// 01/01/2050: a date left empty that must never fall due (expiry and validity dates).
inline const QDate NoDateValue {2050, 1, 1};

// A phone as the card keeps it: one with no digit, only its mask ("_ ___ ___ __ __"), is none.
QString phoneText(const QString &stored);

bool IsValidContainerNumber(const QVariant &number);
QString AppendEan13CheckDigit(const QString &code);

// The top row a wheel notch leads to: step = grid height / heading row height, kept within
// 10..20; toward the user (rotation <= 0) moves down, at most rows - 1; away moves up, at least 1.
int wheelScrollTopRow(int topRow, int rowCount, int gridHeight, int headingRowHeight, int rotation);

} // namespace zepo
