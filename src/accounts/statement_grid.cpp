#include "accounts/statement_grid.h"

namespace zepo {

QList<GridColumn> statementColumns()
{
    QList<GridColumn> out;
    const QList<StatementGridColumn> &columns = statementGridColumns();
    for (int c = 0; c < columns.size(); ++c) {
        const StatementGridColumn &s = columns.at(c);
        GridColumn column(s.heading, s.twips);
        if (s.scalePlus >= 0)
            column = std::move(column).scaled(s.scalePlus);
        if (!s.iniKey.isEmpty())
            column = std::move(column).withKey(s.iniKey);
        if (c <= int(StatementColumn::Slip))
            column = std::move(column).aligned(Qt::AlignHCenter);
        else if (c == int(StatementColumn::Description))
            column = std::move(column).aligned(Qt::AlignLeft);
        else if (c == int(StatementColumn::Due))
            column = std::move(column).aligned(Qt::AlignHCenter);
        if (c == int(StatementColumn::Date) || c == int(StatementColumn::Due))
            column = std::move(column).showingDates();
        else
            column = std::move(column).aligned(Qt::AlignRight);
        out << column;
    }
    return out;
}

QList<GridRow> statementGridRows(const Statement &statement, StatementColouring colouring)
{
    static const QList<int> banded {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, int(StatementColumn::Due)};
    const QList<bool> bands = statementBands(statement, colouring);
    const QRgb band = statementBandColour().rgba();
    QList<GridRow> rows;
    rows.reserve(statement.rows.size() + 1);
    for (qsizetype i = 0; i < statement.rows.size(); ++i) {
        const StatementRow &r = statement.rows.at(i);
        QStringList texts;
        texts.reserve(statementColumnCount);
        for (int c = 0; c < statementColumnCount; ++c)
            texts << statementCellText(statement, r, StatementColumn(c));
        GridRow row(std::move(texts));
        if (bands.at(i))
            for (const int c : banded)
                row.setColors(c, 0, band);
        if (const std::optional<QColor> date = dateCellColour(statement, r))
            row.setColors(int(StatementColumn::Date), 0, date->rgba());
        rows << std::move(row);
    }
    rows << GridRow(QStringList(statementColumnCount));
    return rows;
}

} // namespace zepo
