// VADESİ GELEN ÖDEMELER RAPORU: the accounts beyond a balance limit with what of their debt or
// credit has fallen due by their payment term.
#pragma once

#include "account_reports/customer_reports.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form3033 : public QWidget
{
    Q_OBJECT
public:
    explicit Form3033(Session &session, QWidget *parent = nullptr);

    void DueAccounts(); // "YENİLE"
    void SortDueAccounts();
    void PrintDueAccounts();
    void ExportDueAccounts();

    QComboBox *Combo5, *Combo3, *Combo4, *Combo2, *Combo1;
    QLineEdit *Text6, *Text5, *Text1;
    QPushButton *Comm;
    QToolButton *b5, *Cmd_excelprn, *b8;
    Grid *MSHFlexGrid1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session &m_session;
};

} // namespace zepo::account_reports
