// Form525: SÖZLEŞME OPERASYON: contract jobs with their job form, and the month calendar of the
// vehicles they reserve with its reservation panel.
#pragma once

#include "ops/contracts/contract_jobs.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::ops {

class Form525 : public QWidget
{
    Q_OBJECT
public:
    explicit Form525(Session &session, QWidget *parent = nullptr);

    void LoadContractJobs();
    void LoadCalendar(); // the vehicle rows, then the month's marks
    void NewContractJob();
    void EditContractJob();
    void SaveContractJob();
    void DeleteContractJob();
    void LoadJobAccount(const QString &code);
    void OpenReservationPanel();
    void CreateReservation();
    void ListCellReservations();
    void DeleteReservation();
    void ExportContractJobs();
    void ExportReservationCalendar();

    DateBox *DTPicker1, *DTPicker2, *DTPicker3, *DTPicker4, *DTPicker5, *DTPicker6;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QGroupBox *Frame1, *Frame2;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text7, *Text8;
    MoneyBox *Text5, *Text9, *Text6;
    QComboBox *Combo1, *Combo2, *Combo3;
    QCheckBox *Check1;
    QLabel *Label21, *Label25, *Label5, *Label6, *Label7;
    QToolButton *command7, *b1, *Command3, *b2, *b3, *b4, *Command1, *Command4, *Command2, *n7, *b8, *b6,
        *Command5;

private:
    QWidget *buildJobForm();
    QWidget *buildReservationPanel();
    void declareKeys();
    void recalcAmount();
    void recalcPrice();
    void closeJobForm();
    ContractJob jobOfRow(int row) const;

    Session &m_session;
    KeyTable *m_keys;
    ContractJob m_panelJob;
    bool m_writing = false;
};

} // namespace zepo::ops
