// AYLIK MÜŞTERİ SATIŞLARI: every account's sales and discounts of a month with the discounts'
// share, printed as a list or spread over the month's days.
#pragma once

#include "account_reports/account_reports.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class GroupPanel;

class Form406 : public QWidget
{
    Q_OBJECT
public:
    explicit Form406(Session &session, QWidget *parent = nullptr);

    void MonthlySales(const AccountGroupFilter &groups);
    void PrintMonthlySales();
    void PrintDailySales();

    QDateEdit *DTPicker1;
    QPushButton *Command1;
    QToolButton *B1, *b4, *b5, *b9, *b8;
    GroupPanel *Frame1;
    Grid *MSHFlexGrid1;
    QLineEdit *Text5, *Text1;

private:
    void activated();

    Session &m_session;
};

} // namespace zepo::account_reports
