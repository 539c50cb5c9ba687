// MAAŞ EKLE: the month's salaries and living allowances credited to the staff marked in the
// salary schedule, the lists of what was credited, and the month's cancel.
#pragma once

#include "staff/salary_accruals.h"

#include <QWidget>

class QAbstractButton;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::staff {

class Form78 : public QWidget
{
    Q_OBJECT
public:
    explicit Form78(Session &session, QWidget *parent = nullptr);

    enum class View { Schedule, PostedSalaries, PostedAllowances };
    View view() const { return m_view; }
    // The codes marked, in the order of marking.
    const QStringList &marked() const { return m_marked; }

    void FillSalarySchedule();
    void FillPostedSalaries();
    void FillPostedAllowances();
    void AccrueMonthlySalaries();
    void AccrueLivingAllowance();
    void CancelMonthSalaries();
    // Marks or unmarks the grid's current row (the schedule only).
    void toggleMark();

    QDateEdit *DTPicker1, *DTPicker2;
    QLabel *Label4, *Label1, *Label2, *Label5;
    Grid *MSFlexGrid1;
    QLineEdit *Text3, *Text1;
    QAbstractButton *Com44, *b4, *b2, *b13, *b8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();
    StaffWork work() const;
    void show(const StaffOutcome &o);

    Session &m_session;
    View m_view = View::Schedule;
    QList<SalaryScheduleRow> m_schedule;
    QStringList m_marked;
};

} // namespace zepo::staff
