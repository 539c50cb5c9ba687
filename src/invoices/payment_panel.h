// The payment panel of the invoice screen: how the invoice is paid, the due date, one discount
// amount and the posting ticks; Enter in the due date, the paid amount or the bank name asks for
// the save. A thin view over the payment rules.
#pragma once

#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/payment_rules.h"

#include <QDate>
#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zepo {
class DateBox;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::invoices {

struct PaymentChoice;

class PaymentPanel : public QGroupBox
{
    Q_OBJECT
public:
    PaymentPanel(int amountDecimals, QWidget *parent);

    // Shown with the save check's proposal; the invoice date and grand total feed the buttons.
    void open(const PaymentChoice &proposal, const QDate &invoiceDate, Money grandTotal, int rightDelete);

    struct Values
    {
        PaymentKind kind = PaymentKind::OnAccount;
        Money paid;
        QDate dueDate;
        QString bankCode, bankName;
        bool postToAccount = true, postToStock = true, deductFromOrders = true;
    };
    Values values(SaveStarter starter) const;
    // The grand total after a discount was spread: what the cash and bank buttons propose.
    void setGrandTotal(Money total) { m_grandTotal = total; }
    // A bank picked from the list, as Enter in its code.
    void takeBank(const QString &code, const QString &name);

signals:
    void saveRequested(const zepo::invoices::PaymentPanel::Values &values);
    void discountEntered(zepo::Money amount);
    void bankListRequested();
    void bankLookUp(const QString &code); // Enter in the code: the screen fills the name
    void closed();

private:
    void choose(PaymentKind kind);
    void showKinds();
    void close();

    QDate m_invoiceDate;
    Money m_grandTotal;
    PaymentKind m_kind = PaymentKind::OnAccount;
    bool m_ticksClearedByRule = false; // at the last opening
    QLineEdit *Text35, *Text55, *Text9, *Text58;
    MoneyBox *Text36, *Text43;
    QLineEdit *Text34, *Text42; // Text36 and Text43 as shown
    QWidget *m_discountRow;
    DateBox *MaskEdBox2;
    QGroupBox *Frame2, *Frame9;
    QPushButton *Commandpos, *Command8, *Command9;
    QCheckBox *Check1, *Check2, *Check3;
    KeyTable *m_keys;
};

} // namespace zepo::invoices
