// Form64: "AYAR": cancelling the last shift while it is open, and new totalizers on a pump's
// nozzles after a meter was replaced.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::fuel {

class StationGrid;

class Form64 : public QWidget
{
    Q_OBJECT
public:
    explicit Form64(Session &session, QWidget *parent = nullptr);

    void CancelLastShift();
    void LoadPumpNozzles(const QString &pump);
    void StartMeterChange();
    void ChangeMeters();
    bool changeOpen() const { return m_changeOpen; }

    // The cancel panel.
    QLineEdit *Text10, *Text2, *Text3; // shift, staff code, staff name
    QLabel *Label8; // the shift's date
    QPushButton *Command8;
    // The meter panel.
    QGroupBox *Frame1;
    QLineEdit *Text6, *Text5; // pump, island
    StationGrid *MSFlexGrid1; // the nozzles
    QLabel *Label6;
    QGroupBox *Frame3; // the pump list
    Grid *MSFlexGrid3;
    QToolButton *B1, *b3, *b5, *b8;

private:
    void activated();
    void showPumpList();
    void gridEnter();
    Money gridTotal() const;

    Session &m_session;
    KeyTable *m_keys;
    QDate m_heldDate;
    bool m_changeOpen = false;
    Money m_before;
};

} // namespace zepo::fuel
