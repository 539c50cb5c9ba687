// PUANTAJ DEFTERİ: the month timesheet of the field staff, the hours corrected day by day and
// the pay they earn.
#pragma once

#include "staff/timesheet/duty_allowances.h"
#include "staff/timesheet/timesheet.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::staff {

// The grid's columns besides the days (2 to 32).
enum TimesheetColumn {
    NameColumn = 0,
    HoursColumn = 1,
    FirstDayColumn = 2,
    CodeColumn = 33,
    SalaryColumn = 34,
    BasisColumn = 35,
    PayColumn = 36,
    OvertimeColumn = 37,
    FirstRateColumn = 38,
    HiredColumn = 43,
    LeftColumn = 44,
    TimesheetColumns = 45
};

class Form310 : public QWidget
{
    Q_OBJECT
public:
    explicit Form310(Session &session, QWidget *parent = nullptr);

    // The month of the picker in the chosen view, read anew; unposted edits are dropped.
    void BuildTimesheet();
    // A build once the screen has been drawn; until then no cell editor opens.
    void requestBuild();
    bool buildPending() const { return m_pending; }
    void ComputeTimesheetPay();
    void FillAllDays();
    void RefreshTimesheetSalaries();
    void PostTimesheetPay();
    void DeleteTimesheetMonth();
    void PrintTimesheet();
    // The duty and holiday panel: its boxes reset and both lists read anew.
    void OpenDutyPanel();
    void SaveDutyAllowance();
    void DeleteDutyAllowance();
    void ExportTimesheet();

    const TimesheetMonth &month() const { return m_month; }
    TimesheetView view() const;

    QDateEdit *DTPicker1;
    QRadioButton *Option1, *Option2, *Option3;
    QCheckBox *Check1;
    Grid *MSFlexGrid1;
    QLineEdit *Text6; // the cell editor over a day cell
    QLineEdit *Text1; // "Toplam Tahakkuk"
    QLabel *Label1, *Label7, *Label8, *Label9, *Label10, *Label13, *Label14;
    QAbstractButton *b1, *b4, *b5, *b6, *command7, *Command8, *Command9, *Cmd_excelprn, *Command1;

    // The duty and holiday panel.
    QGroupBox *Frame2;
    QComboBox *Combo1;
    DateBox *maskedbox1, *MASKEDBOX2;
    QLineEdit *Text3, *Text4, *Text5;
    Grid *MSFlexGrid3; // the staff to choose: "Seç", name, hidden code and branch
    Grid *MSFlexGrid2; // the periods
    QAbstractButton *Command5, *Command6, *Command2, *Command4, *Command3;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMonth();
    void showPays();
    void showRow(int row);
    void setCellText(int row, int col, const QString &text);
    bool isDayColumn(int col) const;
    void openEditor();
    void editorEdited(const QString &text);
    bool editorKey(QKeyEvent *event);
    bool gridKey(QKeyEvent *event);
    void recomputeRow(int row, int col);
    void openStaff(const QString &screen);
    void buildDutyPanel();
    void toggleChoice(int row);
    void markAllChoices(bool marked);

    Session &m_session;
    TimesheetMonth m_month;
    QList<DutyStaff> m_choices; // as the choice list shows them
    QList<DutyPeriod> m_periods; // as the period list shows them
    QString m_buffer; // typed into the grid itself
    bool m_pending = false;
    bool m_shown = false;
    bool m_queued = false; // a build waits for the event loop
};

} // namespace zepo::staff
