// The item movements screen's print (report table sharrp) and its Excel export.
#pragma once

#include "stock/item_movements.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Workbook;
}

namespace zepo::stock {

// The sharrp rows of the listed movements of `stockCode` dated from `from` to `to` inclusive,
// each carrying the totals of all of them.
QList<QVariantMap> itemMovementPrintRows(const QString &stockCode, const QString &stockName,
                                         const QList<ItemMovementRow> &movements, const QDate &from,
                                         const QDate &to);

enum class MovementPrintOutcome {
    Nothing, // the first date is after the last
    NoMovements, // nothing is listed: nothing to print
    Printed,
    Failed, // said so
};

// Fills sharrp and prints the template "sharrp" under the firm's name, to the preview. A range
// without movements prints the empty table.
MovementPrintOutcome PrintItemMovements(const QString &firmName, const QString &stockCode,
                                        const QString &stockName, const QList<ItemMovementRow> &movements,
                                        const QDate &from, const QDate &to);

// What the export writes: the screen's header and its listed rows in the order shown.
struct ItemMovementsSheet
{
    QString stockCode;
    QString stockName;
    QString projectCode; // the "P.Kodu" text
    QDate today;
    QDate from, to;
    QList<ItemMovementRow> rows;
    int amountDecimals = 2;
    int priceDecimals = 4;
};

// Writes the header, the rows dated inside the range from row 7 on, the carried quantity
// before the first of them and the totals below the last; the number of rows written.
int fillItemMovementsSheet(Workbook &book, const ItemMovementsSheet &sheet);

// Nothing when the first date is after the last or nothing is listed; otherwise the template
// excel_rapor.xlsx filled and shown. False when nothing was shown.
bool ExportItemMovementsToExcel(const ItemMovementsSheet &sheet);

} // namespace zepo::stock
