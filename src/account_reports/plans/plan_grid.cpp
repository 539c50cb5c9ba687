#include "account_reports/plans/plan_grid.h"

#include "account_reports/screen_parts.h"

#include "stock/report_screen_parts.h"
#include "ui/grid.h"

#include <QGridLayout>
#include <QLabel>

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

QList<GridColumn> planColumns(int places, bool withAccount, const QList<int> &twips)
{
    QList<GridColumn> cols {GridColumn(u"Vadesi"_s, twips[0]).aligned(Qt::AlignLeft | Qt::AlignVCenter),
                            GridColumn(u"Açıklama"_s, twips[1]),
                            GridColumn(u"Tahsilat"_s, twips[2]).ofKind(GridKind::Money, places),
                            GridColumn(u"Ödeme"_s, twips[3]).ofKind(GridKind::Money, places),
                            GridColumn(u"Durum"_s, twips[4]),
                            GridColumn(QString(), 0),
                            GridColumn(u"İşlem"_s, twips[5]),
                            GridColumn(QString(), 0).ofKind(GridKind::Number, 0)};
    if (withAccount)
        cols << GridColumn(QString(), 0);
    return cols;
}

void showPlanRows(Grid *grid, const PaymentPlan &plan, int places, int columns)
{
    QList<QStringList> rows;
    rows.reserve(plan.rows.size());
    for (const PlanRow &r : plan.rows)
        rows << planRowCells(r, places).mid(0, columns);
    setTextRows(grid, std::move(rows));
}

QList<QLineEdit *> addTotalBoxes(QWidget *parent, QGridLayout *grid, const QList<TotalPlace> &places)
{
    QList<QLineEdit *> boxes;
    for (const TotalPlace &p : places) {
        QLineEdit *box = stock::totalBox(parent, p.name);
        grid->addWidget(new QLabel(p.caption, parent), p.row, p.col);
        grid->addWidget(box, p.row, p.col + 1);
        boxes << box;
    }
    return boxes;
}

void showTotals(const PlanTotals &t, int places, QLineEdit *payments, QLineEdit *collections, QLineEdit *paid,
                QLineEdit *collected, QLineEdit *paymentsLeft, QLineEdit *collectionsLeft)
{
    payments->setText(t.payments.format(places));
    collections->setText(t.collections.format(places));
    paid->setText(t.paid.format(places));
    collected->setText(t.collected.format(places));
    paymentsLeft->setText(t.paymentsLeft().format(places));
    collectionsLeft->setText(t.collectionsLeft().format(places));
}

} // namespace zepo::account_reports::plans
