// MÜŞTERİ BAKİYE-ÖDEME RAPORU: the accounts that owe the firm, with the days since their last
// collection and its amount; a row opens the account's statement.
#pragma once

#include "account_reports/account_reports.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class GroupPanel;

class Form407 : public QWidget
{
    Q_OBJECT
public:
    explicit Form407(Session &session, QWidget *parent = nullptr);

    void BalancePayments(const AccountGroupFilter &groups);
    void OpenStatement();
    void PrintBalancePayments();

    QComboBox *Combo1;
    QToolButton *B1, *b4, *b5, *b8;
    GroupPanel *Frame1;
    Grid *MSHFlexGrid1;
    QLineEdit *Text5;

private:
    Session &m_session;
};

} // namespace zepo::account_reports
