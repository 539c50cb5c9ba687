// TAHSİLAT VE ÖDEME PLANI: every amount to collect and to pay by due date, the planned items
// entered here, the rows marked settled, the print and Excel copy of a date range.
#pragma once

#include "account_reports/plans/payment_plan.h"
#include "account_reports/plans/plan_writes.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class MoneyBox;
} // namespace zepo

namespace zepo::account_reports::plans {

class Form55 : public QWidget
{
    Q_OBJECT
public:
    explicit Form55(Session &session, QWidget *parent = nullptr);

    // Rebuilds the grid and the six totals for the filter; the marks go.
    void BuildPaymentPlan();
    void TogglePlanRowMark();
    void MarkPlanItemPaid();
    void NewPlannedItem();
    void EditPlannedItem();
    void DeletePlannedItem();
    void SavePlannedItem();
    void PrintPaymentPlan();
    void ExportPaymentPlanToExcel();
    const QList<PlanMark> &marks() const { return m_marks; }
    bool editing() const { return m_editing.has_value(); }

    QComboBox *Combo2;
    QLabel *Label6, *Label9;
    Grid *MSFlexGrid1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QToolButton *b2, *b3, *b4, *Com44, *Command6, *b8;
    QFrame *Frame1, *Frame3;
    DateBox *MASKEDBOX1, *maskedbox3, *MASKEDBOX2;
    QLineEdit *Text12, *Text14, *Text11;
    MoneyBox *Text9;
    QPushButton *Command3, *Command4;
    QToolButton *cyaz, *Cmd_excelprn, *cipt;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void closePanel();
    void closeRange();
    bool currentIs(const QString &kind, bool openOnly) const;

    Session &m_session;
    QList<PlanMark> m_marks;
    std::optional<PostingNo> m_editing; // the planned item being changed
    bool m_built = false;
};

} // namespace zepo::account_reports::plans
