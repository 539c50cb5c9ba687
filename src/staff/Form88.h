// PERSONEL BORÇ ALACAK RAPORU: every staff member's balance carried into a date range, what was
// credited and what was paid out within it, and the balance at its end; printed and exported.
#pragma once

#include "staff/staff_reports.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::staff {

class Form88 : public QWidget
{
    Q_OBJECT
public:
    explicit Form88(Session &session, QWidget *parent = nullptr);

    void FillStaffBalanceReport();
    void PrintStaffBalanceReport();
    void ExportStaffBalanceReport();

    QToolButton *command6, *Cmd_excelprn, *command5; // print, Excel, close
    DateBox *DTPicker1, *DTPicker2; // İLK TARİH, SON TARİH
    QPushButton *Command1; // YENİLE
    QCheckBox *Check1; // "Yalnız Hareket Olan Hesaplar"
    Grid *MSFlexGrid1;

private:
    Session &m_session;
    BalanceSheetHead m_shown; // the range and the option the rows were made with
};

} // namespace zepo::staff
