// Form49: the period's income and expenses per card ("DÖNEMSEL GELİR GİDER ANALİZİ"), with the
// per-card print and the print of the period's lines.
#pragma once

#include "cash/overviews/income_expense_overviews.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::cash {

class Form49 : public QWidget
{
    Q_OBJECT
public:
    explicit Form49(Session &session, QWidget *parent = nullptr);

    void AnalyseIncomeExpensePeriod();
    void PrintIncomeExpenseByCard();
    void PrintIncomeExpenseLines();

    DateBox *DTPicker1, *DTPicker2; // İLK, SON
    QPushButton *Comm; // YENİLE
    Grid *MSFlexGrid1;
    QLineEdit *Text3, *Text4; // Toplam Gelir, Toplam Gider
    QToolButton *command7, *Command1, *b1; // per card, lines, close

private:
    Session &m_session;
    IncomeExpensePeriod m_period;
    QDate m_from, m_to; // of m_period
};

} // namespace zepo::cash
