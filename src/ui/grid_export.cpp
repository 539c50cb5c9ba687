#include "ui/grid_export.h"

#include "core/workbook/workbook.h"
#include "ui/grid_model.h"

namespace zepo {

void writeCell(Workbook &book, int row, int column, const GridCellView &cell)
{
    using Kind = GridCellView::Kind;
    switch (cell.kind) {
    case Kind::None:
        book.setText(row, column, cell.text);
        return;
    case Kind::Money:
        book.setMoney(row, column, cell.money());
        return;
    case Kind::Date:
        book.setDate(row, column, cell.date());
        return;
    case Kind::Number:
        book.setNumber(row, column, double(cell.number()));
        return;
    case Kind::Check:
        book.setBool(row, column, cell.check());
        return;
    case Kind::Other:
        book.setCell(row, column, *cell.other);
        return;
    }
}

void writeRows(Workbook &book, int firstRow, int firstColumn, const QList<GridRow> &rows,
               const QList<int> &columns)
{
    for (int r = 0; r < rows.size(); ++r) {
        const GridRow &row = rows.at(r);
        const qsizetype n = columns.isEmpty() ? row.size() : columns.size();
        for (qsizetype i = 0; i < n; ++i)
            writeCell(book, firstRow + r, firstColumn + int(i),
                      row.exportView(columns.isEmpty() ? int(i) : columns.at(i)));
    }
}

} // namespace zepo
