// AYLIK ÖDEME PLANI: the collection and payment plan of one month, settled rows included, with
// the loan instalments still unpaid from before; read again at each build.
#pragma once

#include "account_reports/plans/payment_plan.h"
#include "account_reports/plans/plan_writes.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::account_reports::plans {

class Form308 : public QWidget
{
    Q_OBJECT
public:
    explicit Form308(Session &session, QWidget *parent = nullptr);

    // Rebuilds the grid and the totals for the filter and the picked month; the marks go.
    void MonthlyPaymentPlan();
    void PrintMonthlyPaymentPlan();
    const QList<PlanMark> &marks() const { return m_marks; }

    QComboBox *Combo2;
    DateBox *DTPicker1;
    QLabel *Label1;
    Grid *MSFlexGrid1;
    QFrame *Frame1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QToolButton *command6, *command7;

private:
    void toggleMark();

    Session &m_session;
    QList<PlanMark> m_marks;
    PlanTotals m_totals;
};

} // namespace zepo::account_reports::plans
