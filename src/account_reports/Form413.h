// CARİ İSKONTO-VADE DURUMU: the accounts off the black list with their term, highest discount
// rate, last month's debits, balance and the difference of the two.
#pragma once

#include "account_reports/account_reports.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

class Form413 : public QWidget
{
    Q_OBJECT
public:
    explicit Form413(Session &session, QWidget *parent = nullptr);

    void DiscountTerms();
    void PrintDiscountTerms();
    void SortOnHeading(int col);

    QComboBox *Combo1, *Combo2, *Combo3;
    QCheckBox *Check1;
    QPushButton *Command5;
    QToolButton *command6, *command1;
    Grid *MSHFlexGrid1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();

    Session &m_session;
};

} // namespace zepo::account_reports
