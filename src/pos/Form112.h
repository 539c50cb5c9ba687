// Form112: the till's day sales list ("GÜNLÜK BARKODLU SATIŞLAR"): the lines of a date, of one
// cashier and item, their totals, corrections typed on screen for the totals and the print,
// and the deletes of a line, of a cashier's day and of the day end.
#pragma once

#include "pos/day_list.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::pos {

class Form112 : public QWidget
{
    Q_OBJECT
public:
    explicit Form112(Session &session, QWidget *parent = nullptr);

    enum Column { Time, Code, Name, Quantity, Price, Discount, Vat, Amount, Kind };

    const QList<DayListLine> &lines() const { return m_lines; }
    const DayListTotals &totals() const { return m_totals; }

    DateBox *DTPicker1;
    QComboBox *Combo1; // the cashier
    QLabel *Label5; // the cashier's name
    QLineEdit *Text19; // the item filter
    QPushButton *Commstlst;
    Grid *MSFlexGrid1;
    QLabel *Label6; // total quantity
    QLabel *Label4; // SATIŞ İPTALİ
    QLineEdit *Text13, *Text14, *Text15, *Text16, *Text17;
    QToolButton *V33, *b4, *SWQ, *Command25, *b8;

public slots:
    void ListDaySales();
    void DeleteSaleLine();
    void DeleteCashierDaySales();
    void CancelDayEnd();
    void Print();

private:
    void build();
    void bindKeys();
    void activated();
    void cashierChosen();
    void openStockList();
    void showLine(int row);
    void showTotals();
    void cellEdited(int row, int col);
    void sortByKind();
    bool askTimes(const QString &question, int times);
    void sayResult(const DayListResult &result);
    DayListContext context() const;

    Session &m_session;
    KeyTable *m_keys;
    QList<DayListLine> m_lines; // grid row i is m_lines[i - 1]
    DayListTotals m_totals;
    bool m_picked = false;
};

} // namespace zepo::pos
