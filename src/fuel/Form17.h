// Form17: SAYAÇLAR: a shift opened, each pump's meters read into it, and the forecourt
// automation's file taken in.
#pragma once

#include "fuel/meter_readings.h"
#include "fuel/shift_state.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class ScreenActivation;
} // namespace zepo

namespace zepo::fuel {

class Form17 : public QWidget
{
    Q_OBJECT
public:
    explicit Form17(Session &session, QWidget *parent = nullptr);

    // The screen became the active one.
    void Activate();
    void StartNewReading();
    void SaveMeterReadings();
    // A toolbar word: "yeni", "kayit", "cik" ("ara" and "sil" do nothing).
    void RunMeterCommand(const QString &word);
    const MeterSheet &sheet() const { return m_sheet; }
    bool inNewRecord() const { return m_newRecord; }

    QLabel *Label3, *Label7;
    QLineEdit *Text1, *Text2, *Text13, *Text6, *Text5, *Text7, *Text15;
    DateBox *DTPicker1;
    Grid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3;
    QGroupBox *Frame1, *Frame2, *Frame9;
    QPushButton *b2, *n7, *b8, *B1, *b4, *OTO_TRANFER;
    QPushButton *vrd_sec, *Command67, *Command122, *Command30;
    QCheckBox *Check1;

private:
    void buildAutomationFrame();
    void declareKeys();
    void ClearMeterScreen();
    void showOpenShift(const ShiftState &open);
    // After a save: the grid and the pump emptied, the pump list offered.
    void nextPump();
    void openShiftList();
    void openPumpList();
    void fillLists();
    void chooseShiftFromList();
    void chooseShiftByName();
    void fillShift(const QString &name, const QString &supervisor, const QString &code);
    void chooseCurrentPump();
    void loadPump(const QString &pump, const QString &island);
    void showSheet();
    void gridCellEntered(int row, int col);
    void gridKey(const std::function<void()> &edit);
    void chooseAutomationFile();
    void closeScreen();

    Session &m_session;
    KeyTable *m_keys;
    ScreenActivation *m_activation;
    MeterSheet m_sheet;
    QList<ShiftOpening> m_shifts; // the definitions, as loaded with the screen's lists
    bool m_newRecord = false, m_opening = false, m_shiftChosen = false, m_savedSinceOpened = false;
    bool m_dateFocused = false;
    bool m_showing = false; // the grid is being filled: its cell moves are not the user's
};

} // namespace zepo::fuel
