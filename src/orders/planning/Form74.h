// Form74: invoice planning ("FATURA PLANLAMA EKRANI"): an account's credit sales of a period
// gathered into a sales invoice, saved and printed.
#pragma once

#include "orders/planning/credit_sales.h"
#include "orders/planning/planned_save.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::orders {

class Form74 : public QWidget
{
    Q_OBJECT
public:
    explicit Form74(Session &session, QWidget *parent = nullptr);

    void ListAccounts();
    void OpenAccount();
    void TakeTitle(const QString &title);
    void SendToList();
    void SendAllToList();
    void RemoveFromList();
    void RecallHeader();
    void CompleteNumber();
    void SaveInvoice();
    void PrintInvoice();
    void ShowInvoiceOfSale();
    void OpenReceiptEntry();
    void TestReceipt();
    void AcceptReceipt();
    void OpenCorrection();
    void WriteCorrection();

    // What the screen holds, for the prints and the save.
    PlannedInvoice plannedInvoice() const;

    QGroupBox *Frame1, *Frame2, *Frame3;
    DateBox *DTPicker1, *DTPicker2, *DTPicker3;
    QCheckBox *Check1, *Check2;
    QPushButton *Command1, *Command6, *Command4;
    Grid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4;
    QLineEdit *Text1, *Text2;
    QComboBox *TEXT8;
    QLineEdit *Text9, *Text10, *Text11, *Text12;
    QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7;
    QPushButton *Command16, *Command7, *Command2, *Command3;
    QPushButton *Command9, *Command8, *Command10, *Command15, *Command5, *Command12;
    QPushButton *Command11, *Command14;
    QGroupBox *Frame4, *Frame5;
    DateBox *DTPicker4, *DTPicker5;
    QLineEdit *Text13, *Text14, *Text15, *Text17, *Text18, *Text19;
    QComboBox *text16;
    QLineEdit *Text26, *Text25, *Text24;
    QPushButton *b1, *Command13;
    QPushButton *b8;

private:
    void showSales();
    void rebuildLines();
    PlannedReceipt typedReceipt() const;
    void storeOption(QCheckBox *box, const QString &key);

    Session &m_session;
    KeyTable *m_keys;
    QString m_code; // the account opened
    PlanTitles m_titles;
    QList<AccountDiscountLine> m_discounts;
    QList<CreditSale> m_off; // the account's sales left off the invoice, as MSFlexGrid3 shows them
    QList<PlannedReceipt> m_on; // the invoice's receipts, as MSFlexGrid4 shows them
    PlannedInvoiceLines m_lines;
};

} // namespace zepo::orders
