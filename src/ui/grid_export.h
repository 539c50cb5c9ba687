// A grid's exported rows into a template workbook.
#pragma once

#include <QList>

namespace zepo {

class GridRow;
class Workbook;
struct GridCellView;

// One cell as an export reads it, written as its kind: what setCell makes of the same value.
void writeCell(Workbook &book, int row, int column, const GridCellView &cell);

// Writes `rows` into the current sheet from (`firstRow`, `firstColumn`), counted from 1:
// the given columns of each row in that order (empty: all its cells), amounts and dates as
// values, other cells as their text.
void writeRows(Workbook &book, int firstRow, int firstColumn, const QList<GridRow> &rows,
               const QList<int> &columns = {});

} // namespace zepo
