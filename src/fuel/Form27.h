// Form27: the shift's till ("KASA", "Vardiya Kasası"): the cash the attendants hand in to a fuel
// shift, listed by shift and day, entered row by row, corrected and deleted; with no shift open it
// opens the one chosen.
#pragma once

#include "fuel/shift_cash_desk.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::fuel {

class StationGrid;

class Form27 : public QWidget
{
    Q_OBJECT
public:
    explicit Form27(Session &session, QWidget *parent = nullptr);

    enum class Mode { Browse, New, Edit };
    Mode mode() const { return m_mode; }
    // The shift number the rows are saved under.
    qint64 shiftNumber() const { return m_shift.number; }

    void ListShiftCashDeliveries(const QString &name);
    void StartShiftCashDelivery();
    void EditShiftCashDelivery();
    void DeleteShiftCashDelivery();
    void SaveShiftCashDelivery();
    void ClearCashDeskScreen();

    QLineEdit *Text1, *Text2, *Text3; // shift, staff code, staff name
    DateBox *DTPicker1;
    QLabel *Label6; // the mode
    QLineEdit *Text4; // TOPLAM
    StationGrid *MSFlexGrid1; // the deliveries
    QGroupBox *Frame1; // the shift list
    Grid *MSFlexGrid2;
    QToolButton *command4, *command1, *command2, *command3, *command6, *COMMAND5;

private:
    void activated();
    void showShiftList();
    void hideShiftList();
    void takeShift(const QString &name, bool fromList);
    void takeShiftForEntry(const QString &name, bool fromList);
    void gridEnter();
    void sumUp();
    void setMode(Mode mode);
    void escapeGrid();
    QString timeNow() const;

    Session &m_session;
    KeyTable *m_keys;
    Mode m_mode = Mode::Browse;
    CashDeskShift m_shift;
    // No shift was open when the entry began: the shift chosen may be opened.
    bool m_mayOpen = false;
    qint64 m_corrected = 0;
};

} // namespace zepo::fuel
