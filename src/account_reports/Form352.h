// DÖNEMSEL CARİ HESAP ANALİZİ: per account of the groups the balance carried in, the period's
// debits and credits and the balance at its end.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form352 : public QWidget
{
    Q_OBJECT
public:
    explicit Form352(Session &session, QWidget *parent = nullptr);

    void PeriodicAccountAnalysis();
    void PrintPeriodicAnalysis();
    void ExportPeriodicAnalysis();

    QComboBox *Combo1, *Combo2, *Combo3;
    DateBox *DTPicker1, *DTPicker2;
    QCheckBox *Check1;
    QPushButton *Command1;
    Grid *MSFlexGrid1;
    QToolButton *b5, *Cmd_excelprn, *b1;

private:
    Session &m_session;
};

} // namespace zepo::account_reports
