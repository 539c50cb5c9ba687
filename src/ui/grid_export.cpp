#include "ui/grid_export.h"

#include "core/workbook/workbook.h"
#include "ui/grid_model.h"

namespace zepo {

void writeRows(Workbook &book, int firstRow, int firstColumn, const QList<GridRow> &rows,
               const QList<int> &columns)
{
    for (int r = 0; r < rows.size(); ++r) {
        const GridRow &row = rows.at(r);
        const qsizetype n = columns.isEmpty() ? row.size() : columns.size();
        for (qsizetype i = 0; i < n; ++i)
            book.setCell(firstRow + r, firstColumn + int(i),
                         row.exportValue(columns.isEmpty() ? int(i) : columns.at(i)));
    }
}

} // namespace zepo
