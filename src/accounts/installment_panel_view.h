// The statement's installment panel (Frame12): the account's due days ("TAKSİT TABLOSU") with
// the payment, the late interest, the schedule's print and the collection receipt, or its
// sales ("SATIŞ TABLOSU") to correct or cancel. It lies over the statement screen Form1.
#pragma once

#include "accounts/installments/installment_panel.h"
#include "accounts/installments/installment_payment.h"

#include <QFrame>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
class Form1;
struct Session;
struct StatementCommand;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

class InstallmentPanel : public QFrame
{
    Q_OBJECT
public:
    InstallmentPanel(Session &session, Form1 *statement);

    // The panel of the statement, made the first time.
    static InstallmentPanel *of(Session &session, Form1 *statement);

    // F2 on the statement: the due days.
    void showDays(const StatementCommand &command);
    // The view the caption names, read again for the statement as it is now (after a sale,
    // a correction or an account picked).
    void refill(const StatementCommand &command);
    void showSales();
    void closePanel();

    void correctSale(); // F6
    void cancelSale(); // F7
    void proposeInterest(); // F3
    void openPayment(); // F11
    void printSchedule(); // "YAZDIR"
    void printReceipt(); // "TAH. MAKBUZU YAZDIR"

private:
    void build();
    void declareKeys();
    void take(const StatementCommand &command);
    void fillDays();
    void fillSales();
    void addInterest();
    void pay();
    bool writesAllowed() const;
    void printSlip(const QList<QVariantMap> &rows) const;
    installments::ScheduleHeader scheduleHeader() const;
    EntryAccount account() const;

    Session &m_session;
    Form1 *m_statement;
    KeyTable *m_keys;
    int m_view = 2; // 2 days, 3 sales
    // The statement as the panel took it last.
    QString m_code, m_title, m_person, m_address, m_phone, m_debit, m_credit, m_balance;
    QList<installments::DueRow> m_days;
    QList<installments::SaleRow> m_sales;

    QLabel *Label34;
    Grid *MSFlexGrid1;
    QFrame *Frame4;
    QFrame *Frame14;
    QGroupBox *Frame5;
    QLabel *Label32;
    MoneyBox *Text26;
    QGroupBox *Frame3;
    QLabel *Label36;
    QLabel *Label33;
    QLineEdit *Text15;
    MoneyBox *Text21;
};

// Plugs the panel into the statement's F2 and its activation.
void registerInstallmentPanel();

} // namespace zepo::accounts
