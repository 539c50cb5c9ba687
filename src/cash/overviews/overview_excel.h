// The one Excel layout of the daily overview screens: a title, filter lines and, per grid, a
// heading, its caption row, its rows and a total.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {

class Workbook;

namespace cash {

struct OverviewGrid
{
    QString heading;
    QStringList captions;
    QList<QStringList> rows; // as shown
    int columns = 5; // written from column A
    int amountColumn = 3; // the column the total adds up
};

struct OverviewSheet
{
    QString title; // B1
    QStringList left; // A2 down to A5
    QStringList right; // C2 down to C3
    QList<OverviewGrid> grids;
    int firstRow = 6; // of the first grid's heading
    int amountDecimals = 2;
};

// Writes the sheet into the current sheet of `book`: each grid's heading in column A, its
// caption row and rows (A to E unless the grid says otherwise) from the row below, then
// "Toplam : " and the sum of the amount column (3 unless said otherwise) in the column below
// it; one empty row before the next grid.
void fillOverviewSheet(Workbook &book, const OverviewSheet &sheet);

// The template "excel_rapor.xlsx" filled and shown; false after a message when it cannot be.
bool exportOverviewSheet(const OverviewSheet &sheet);

} // namespace cash
} // namespace zepo
