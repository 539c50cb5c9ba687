// What the two plan screens share of their grid and totals.
#pragma once

#include "account_reports/plans/payment_plan.h"
#include "ui/grid_model.h"

#include <QList>

namespace zepo {
class Grid;
}

class QGridLayout;
class QLineEdit;
class QWidget;

namespace zepo::account_reports::plans {

// The due date, the text, the two sides and the state, then the hidden record number, the kind
// and the hidden sort key, and the hidden account when asked; `twips` the six shown widths.
QList<GridColumn> planColumns(int places, bool withAccount, const QList<int> &twips);
// The plan's rows in the grid, their first `columns` cells.
void showPlanRows(Grid *grid, const PaymentPlan &plan, int places, int columns);
// A read-only total with its caption, at a cell pair of the totals' grid.
struct TotalPlace
{
    QString name, caption;
    int row, col;
};
QList<QLineEdit *> addTotalBoxes(QWidget *parent, QGridLayout *grid, const QList<TotalPlace> &places);
void showTotals(const PlanTotals &totals, int places, QLineEdit *payments, QLineEdit *collections,
                QLineEdit *paid, QLineEdit *collected, QLineEdit *paymentsLeft, QLineEdit *collectionsLeft);

} // namespace zepo::account_reports::plans
