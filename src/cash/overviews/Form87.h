// Form87: the day's income and expenses ("GÜNLÜK GELİR GİDERLER"), read-only, with the day's
// total income and total expense.
#pragma once

#include "cash/overviews/income_expense_overviews.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::cash {

class Form87 : public QWidget
{
    Q_OBJECT
public:
    explicit Form87(Session &session, QWidget *parent = nullptr);

    void ListDayIncomeExpense();
    // "yaz" prints (nothing is printed yet), "cik" closes.
    void RunDailyIncomeExpenseCommand(const QString &command);

    DateBox *DTPicker1;
    Grid *MSFlexGrid1;
    QLineEdit *Text1, *Text2; // TOPLAM GELİR, TOPLAM GİDER
    QToolButton *b5, *b8; // YAZDIR, ÇIKIŞ

private:
    Session &m_session;
};

} // namespace zepo::cash
