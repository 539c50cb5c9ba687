#include "cash/overviews/overview_excel.h"

#include "core/money.h"
#include "core/workbook/excel.h"

using namespace Qt::StringLiterals;

namespace zepo::cash {

void fillOverviewSheet(Workbook &book, const OverviewSheet &s)
{
    book.setCell(1, 2, s.title);
    for (int i = 0; i < s.left.size() && i < 4; ++i)
        book.setCell(2 + i, 1, s.left[i]);
    for (int i = 0; i < s.right.size() && i < 2; ++i)
        book.setCell(2 + i, 3, s.right[i]);
    int row = s.firstRow;
    for (const OverviewGrid &g : s.grids) {
        book.setCell(row++, 1, g.heading);
        QList<QStringList> lines {g.captions};
        lines += g.rows;
        Money total;
        for (const QStringList &line : lines) {
            for (int c = 0; c < g.columns && c < line.size(); ++c)
                book.setCell(row, c + 1, line[c]);
            if (&line != &lines.first())
                total += ToMoney(line.value(g.amountColumn));
            ++row;
        }
        book.setCell(row, g.amountColumn + 1, u"Toplam : "_s + total.format(s.amountDecimals));
        row += 2;
    }
}

bool exportOverviewSheet(const OverviewSheet &sheet)
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return false;
    fillOverviewSheet(*book, sheet);
    return ShowExcelWorkbook(*book);
}

} // namespace zepo::cash
