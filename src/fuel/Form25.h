// Form25: VARDİYA TANITIMI: the station's shifts, each with its supervisor and the staff who
// work in it.
#pragma once

#include "fuel/shift_definitions.h"
#include "ui/card_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
}

namespace zepo::fuel {

class StationGrid;

class Form25 : public QWidget
{
    Q_OBJECT
public:
    explicit Form25(Session &session, QWidget *parent = nullptr);

    enum class StaffTarget { Supervisor, Grid };

    zepo::CardController &card() { return m_card; }
    // Refills the shift list; a name shows that shift and its staff.
    void LoadShiftDefinition(const QString &name);
    void ClearShiftScreen();
    void TakeShiftStaff(const QString &code, StaffTarget target);

    QComboBox *Combo1; // the shift
    QLineEdit *Text2, *Text3; // the supervisor's code and name
    StationGrid *MSFlexGrid1; // the shift's staff
    QLabel *Label6;

private:
    void declareKeys();
    void gridEnter();
    void openStaffList(StaffTarget target);
    bool save();
    void deleteShift();
    ShiftDefinition typed() const;

    Session &m_session;
    zepo::CardController m_card;
    bool m_loading = false;
};

} // namespace zepo::fuel
