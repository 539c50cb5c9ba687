// Form510: bank loans ("Krediler"): the loans' list, one loan's header and its instalment plan,
// and the payment of an instalment.
#pragma once

#include "bank/loans.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::bank {

class Form510 : public QWidget
{
    Q_OBJECT
public:
    explicit Form510(Session &session, QWidget *parent = nullptr);

    void FillLoans();
    void loadLoan(const QVariant &id);
    void newLoan();
    void makePlan();
    void saveLoan();
    void deleteLoan();
    void payInstalment();

    Grid *MSFlexGrid1; // loans
    QComboBox *Combo1; // bank
    QLineEdit *Text1, *Text2, *Text3; // loan number, description, kind
    DateBox *DTPicker1, *DTPicker2; // loan date, first due date
    MoneyBox *Text4, *Text5, *Text6, *Text7, *Text8; // amount, interest %, costs, instalments, instalment
    Grid *MSFlexGrid2; // plan
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;

private:
    void showPlan();

    Session &m_session;
    KeyTable *m_keys;
    QVariant m_id;
    QList<LoanInstalment> m_plan;
};

} // namespace zepo::bank
