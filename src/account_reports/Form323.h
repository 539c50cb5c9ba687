// GRUP EXTRESİ: the ledger rows of the accounts of the chosen groups between two dates, of one
// kind, with one running balance; printed for a narrower range with the earlier rows carried.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form323 : public QWidget
{
    Q_OBJECT
public:
    explicit Form323(Session &session, QWidget *parent = nullptr);

    void GroupStatement();
    void PrintGroupStatement();
    void ExportGroupStatement();

    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command7;
    Grid *MSFlexGrid1;
    QToolButton *b5, *Cmd_excelprn, *b8;
    QFrame *Frame1;
    DateBox *MaskEdBox1, *MaskEdBox2;
    QCheckBox *Check1;

private:
    void openPrintPanel();
    void closePrintPanel();

    Session &m_session;
};

} // namespace zepo::account_reports
