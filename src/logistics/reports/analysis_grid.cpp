#include "logistics/reports/analysis_grid.h"

#include "core/routines.h"
#include "ui/grid.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

void setAnalysisColumns(Grid *grid, bool byFirm)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<GridColumn> columns {GridColumn(u"Tarih"_s, byFirm ? 1100 : 1200),
                               GridColumn(u"İş No"_s, 800),
                               GridColumn(byFirm ? u"İş Tarihi"_s : u"İş Tarih"_s, 1100),
                               GridColumn(u"Kont No"_s, 1500),
                               GridColumn(u"Plaka"_s, 1200),
                               GridColumn(u"Şöför"_s, 1500),
                               GridColumn(u"Açıklama"_s, 2000),
                               GridColumn(u"Giriş"_s, 900).aligned(right),
                               GridColumn(u"Çıkış"_s, 900).aligned(right),
                               GridColumn(QString(), 0)};
    columns[0].dates = columns[2].dates = true;
    grid->setColumns(columns);
}

void showAnalysis(Grid *grid, const AnalysisResult &found)
{
    QList<GridRow> rows;
    rows.reserve(found.lines.size());
    for (const AnalysisLine &l : found.lines) {
        GridRow row;
        row.reserve(10);
        row.addText(formatShortDate(l.date))
            .addText(l.workOrder.toPlainString())
            .addText(formatShortDate(l.workOrderDate))
            .addText(QString(l.container))
            .addText(QString(l.plate))
            .addText(QString(l.driver))
            .addText(QString(l.description))
            .addText(l.incoming ? l.in.toPlainString() : QString())
            .addText(l.incoming ? QString() : l.out.toPlainString())
            .addText(QString());
        rows << std::move(row);
    }
    grid->setRows(std::move(rows));
}

} // namespace zepo::logistics
