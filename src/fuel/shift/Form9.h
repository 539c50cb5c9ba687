// Form9: VARDİYA DETAYLARI: what a shift records besides its meters, by kind of row. The view
// only renders the screen state; every command is a function of shift_screen_state.
#pragma once

#include "fuel/shift/automation_sales.h"
#include "fuel/shift/shift_grid_editor.h"
#include "fuel/shift/shift_save.h"
#include "fuel/shift/shift_screen_state.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::fuel {

class Form9 : public QWidget
{
    Q_OBJECT
public:
    explicit Form9(Session &session, QWidget *parent = nullptr);

    // Runs a command word as the picture buttons do.
    void RunShiftCommand(const QString &word);
    const ShiftScreen &screenState() const { return m_screen; }

    QLineEdit *Text34, *Text2, *Text3, *Text16;
    DateBox *DTPicker1;
    QComboBox *Combo1;
    QLabel *Label36;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QGroupBox *Frame4, *Frame8;
    QPushButton *B1, *b2, *b3, *b4, *n7, *b5, *b8, *OTO_TRANFER;
    // The automation's credit sales: the card lists, the file and its import.
    QGroupBox *Frame9;
    QComboBox *Combo5, *Combo6;
    QLineEdit *Text15;
    QPushButton *Command20, *Command19, *pkart_ekle, *Command266, *vrd_sec, *otoverial, *Command30;
    // The editors laid over a cell: description, plate, voucher date.
    QLineEdit *Text1;
    QComboBox *Combo4;
    DateBox *DTPicker2;
    // The payment buttons, the POS panel and the cheque/note panel.
    QGroupBox *Frame2, *Frame1, *Frame3;
    QGroupBox *Frame6; // the wait notice while a stored line is deleted
    QPushButton *Command7, *Command8, *Command9, *Command10, *Command11;
    QLineEdit *Text10, *Text11, *Text13, *Text14;
    DateBox *Text12;
    QLineEdit *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *MaskEdBox1;
    const ShiftGridEditor &gridEditor() const { return m_editor; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareKeys();
    // Runs `command` over the state as the boxes show it, then shows the state.
    void run(const std::function<void(const ShiftScreenContext &)> &command);
    void pull();
    void render();
    void renderFocus();
    void buildAutomationFrame();
    void showCardLists();
    void chooseAutomationFile();
    void buildEditors();
    void buildPaymentFrames();
    void renderEditor();
    void placeOver(QWidget *editor);
    void pullPanels();
    // Runs an editor step and shows what it left; the reply's list or card opens.
    void edit(const std::function<EditorReply(const ShiftScreenContext &)> &step);
    void openLookup(ShiftLookup list);
    bool gridKey(QKeyEvent *event);
    bool overlayKey(QObject *watched, QKeyEvent *event);

    Session &m_session;
    KeyTable *m_keys;
    ShiftEditorWork m_work; // the totals, the save; delete and print: none yet
    ShiftGridEditor m_editor;
    bool m_awaitingAccount = false; // the account card was opened to define the typed account
    AutomationCardLists m_cards;
    QList<ShiftOpening> m_definitions;
    ShiftScreen m_screen;
    ShiftDetailKind m_laidOut = ShiftDetailKind::All;
    bool m_rendering = false;
    bool m_sized = false;
};

} // namespace zepo::fuel
