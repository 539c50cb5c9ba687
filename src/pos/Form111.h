// Form111: the till ("BARKODLU SATIŞ"): scans onto the sale grid, the receipt totals and
// discount, the change calculator, and the customer and payment panel.
#pragma once

#include "pos/payment_panel.h"
#include "pos/sale_code.h"
#include "pos/sale_receipt.h"
#include "pos/sale_save.h"
#include "pos/till_totals.h"
#include "pos/till_rules.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::pos {

class Form111 : public QWidget
{
    Q_OBJECT
public:
    explicit Form111(Session &session, QWidget *parent = nullptr);

    // The sale grid's columns; discount and VAT are kept but not shown.
    enum Column { Code, Name, Quantity, Price, Discount, Vat, Amount };

    const SaleReceipt &receipt() const { return m_receipt; }
    const PaymentPanel &payment() const { return m_panel; }

    DateBox *DTPicker1;
    QLineEdit *Text2; // the barcode box
    Grid *MSFlexGrid1;
    QToolButton *b1, *b4, *b5, *b8, *Command1;
    QCheckBox *Check1, *Check2, *Check3; // Satış Fişi Yazdır: cash, card, on account
    QPushButton *Q1, *Q2, *Q3; // the sale buttons NAKİT, VISA, VADELİ
    QLabel *Label11, *Label12, *Label18, *Label19, *Label20; // the cashier's till totals
    QTimer *Timer1;
    QLineEdit *Text13, *Text14, *Text15, *Text16, *Text17; // Toplam .. Genel Toplam
    QFrame *Frame2; // the keypad
    QPushButton *ks[10]; // the quick keys ks1 .. ks10
    QFrame *Frame5; // the change calculator
    MoneyBox *Text4;
    QLabel *Label22;
    QGroupBox *Frame4; // İSKONTO TUTARI
    MoneyBox *Text44;
    QGroupBox *Frame3; // MÜŞTERİ SEÇ
    QComboBox *Combo2;
    QLineEdit *Text10, *Text11, *Text5;
    MoneyBox *Text3;
    DateBox *MaskEdBox1;
    QFrame *Frame8;
    QPushButton *Command15, *Command2, *Command16;
    QFrame *Frame1;
    QLineEdit *Text9, *Text8;
    QPushButton *BankButtons[9]; // x1 .. x9

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    QWidget *buildSide();
    void buildPanel();
    void bindKeys();
    void start();
    void activated();

    void takeEntry();
    void addCode(const QString &text);
    void showReceipt();
    void toEmptyRow();
    void cellEdited(int row, int col);
    void removeLine();
    void openDiscount();
    void applyDiscount();
    void showChange();
    void closeScreen();
    void exitButton();
    void openStockPicker();
    // Opens a list whose pick goes to `take`.
    void openPicker(const QString &list, std::function<void(const QString &)> take);

    void hidePanel();
    void showPanel();
    AccountLookup accountEntered();
    bool walkInAccount();
    void openAccountPicker();
    void chooseCard();
    void bankEntered();
    void openBankPicker();
    void bankButton(int index);

    // The sale buttons and their checks.
    bool saleButtonChecks();
    bool cashSaleChecks();
    void cashButton();
    void cardButton();
    void onAccountButton();
    void checkDayClosed(bool onAccountStart);
    void showTillTotals();
    void saveSale(SaleKind kind);
    void focusFor(SaleFocus focus);
    bool printDecision(SaleKind kind);
    void printReceipt(SaleKind kind);
    void receiptSaved();
    void keepOpenSale();
    // The sale kept at the last change, back on the receipt; false (the screen closing) where it was not
    // read.
    bool restoreOpenSale();
    SaleSaveContext saveContext() const;

    TillRights rights() const;
    QDate saleDate() const;

    Session &m_session;
    KeyTable *m_keys;
    SaleParameters m_parameters;
    QuickKeys m_quickKeys;
    SaleReceipt m_receipt;
    PaymentPanel m_panel;
    bool m_pickArrived = false; // a list answered since it was opened
    bool m_onAccountButton = false; // the sale was started by VADELİ: its register file follows the save
    bool m_cashAddress = false; // the printed receipt's address after the first cash sale
    bool m_toPrinter = false; // receipts go straight to the printer
    TillTotals m_totals;
    // The sale date the totals on view were read for; none while they are blank.
    QDate m_totalsDay;
    QString m_station;
};

} // namespace zepo::pos
