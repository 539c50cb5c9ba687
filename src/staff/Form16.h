// PERSONEL İŞLEMLERİ: one staff member's statement, and the entry panel where the movements are
// entered, corrected and deleted.
#pragma once

#include "staff/staff_statement.h"
#include "ui/grid_model.h"
#include "ui/screen_registry.h"

#include <QWidget>
#include <optional>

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
class MoneyBox;
} // namespace zepo

namespace zepo::staff {

class LeavePanel;

// The statement's grid rows: date, slip, description, debit, credit, then hidden the code, the
// plain debit and credit and the number, the running balance, hidden the mark and the row id.
QList<GridColumn> staffStatementColumns(int amountDecimals);
QList<GridRow> staffStatementRows(const QList<StatementLine> &lines, int amountDecimals);

class Form16 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form16(Session &session, QWidget *parent = nullptr);

    // StaffCardRequest: that staff member's statement, read anew.
    void applyArguments(const ScreenArgs &arguments) override;

    void LoadStaffStatement(QString code);
    void StartStaffMovement();
    void EditStaffMovement();
    void DeleteStaffMovement();
    void SaveStaffMovement();
    void PrintStaffStatement();
    void ExportStaffStatement();
    bool correcting() const { return m_correction.has_value(); }

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text25, *Text5, *Text6, *Text7, *Text8;
    QLabel *Label30;
    QPushButton *command4, *command1, *command2, *command3, *command6, *command7, *Command11;
    Grid *MSFlexGrid1;
    QGroupBox *Frame4;
    DateBox *maskedbox3, *MASKEDBOX2;
    QPushButton *cyaz, *Cmd_excelprn, *cipt;
    QGroupBox *Frame1;
    DateBox *Maskedbox1;
    QLineEdit *Text13, *Text14, *Text15, *Text16;
    MoneyBox *Text17;
    QWidget *Frame2;
    QPushButton *MAS, *Command8, *Command9, *Command10, *Command5, *CMFKP;
    QCheckBox *Check1, *Check2;
    QWidget *bankBoxes;
    QLineEdit *Text9, *Text10;
    LeavePanel *Frame3;

private:
    QWidget *buildHeader();
    void buildEntryPanel();
    void buildReportDates();
    void declareKeys();
    void clearStatement();
    void showStatement(const QString &code);
    void reloadShown();
    void closePanel();
    void enterInDate();
    void showKinds();
    void chooseKind(const QString &kind);
    void cashTicked();
    void bankTicked();
    void bankEntered();
    bool lookUpBank();
    void openStaffList();
    void openBankList();
    void closeReportDates();
    bool reportDatesInOrder() const;
    StaffWork work() const;
    std::optional<StatementRowKey> selectedRow() const;

    Session &m_session;
    KeyTable *m_keys;
    std::optional<StaffHeader> m_header; // the staff member shown
    QList<StatementLine> m_lines; // what the grid shows
    std::optional<CorrectionToken> m_correction;
    bool m_busy = false; // the screen's own command runs: the data events it causes change nothing
};

} // namespace zepo::staff
