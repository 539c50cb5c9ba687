// The leave panel "İzinler" of the staff statement: the staff member's leave with the annual
// entitlement and what is left of it, and the leave form "İzin Kayıt Formu" where a leave is
// entered or corrected.
#pragma once

#include "staff/staff_leave.h"

#include <QGroupBox>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::staff {

class LeavePanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit LeavePanel(Session &session, QWidget *parent = nullptr);

    // "PERSONEL İZİNLERİ": the panel for the loaded staff member; nothing while it is shown or
    // without a staff member.
    void OpenLeavePanel(const std::optional<StaffHeader> &staff);
    // The statement shows another staff member, or none: the shown panel follows it, and a leave
    // form begun for somebody else is put away.
    void follow(const std::optional<StaffHeader> &staff);
    void RefreshLeaveList();
    void StartNewLeave();
    void EditLeave();
    void DeleteLeave();
    void SaveLeave();
    void ExportLeaveList();
    void PrintLeaveForm();
    void CountLeaveDays();

    QLineEdit *Text20, *Text11, *Text12, *Text18, *Text19;
    QPushButton *Command12, *Command13, *Command14, *Command15, *Command18, *Command19;
    Grid *MSFlexGrid2;
    QGroupBox *Frame5;
    QComboBox *Combo2;
    DateBox *DTPicker1, *DTPicker2;
    MoneyBox *Text21;
    QLineEdit *Text23, *Text22, *Text24;
    QLabel *Label29;
    QPushButton *Command16, *Command17;

private:
    void buildForm();
    void declareKeys();
    void showStaff();
    void closeForm();
    std::optional<Leave> selectedLeave() const;

    Session &m_session;
    KeyTable *m_keys;
    std::optional<StaffHeader> m_staff;
    QList<Leave> m_leaves; // as the grid lists them
    QString m_formStaff; // the staff member the leave form was opened for
};

} // namespace zepo::staff
