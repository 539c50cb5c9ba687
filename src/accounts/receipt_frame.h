// The statement's receipts: a collection or payment row prints its receipt at once; otherwise
// the amount frame (Frame7) offers the next receipt number and prints a receipt for the amount
// typed.
#pragma once

#include "accounts/statement/receipts.h"

#include <QFrame>

class QLineEdit;

namespace zepo {
class Form1;
struct Session;
struct StatementCommand;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

class ReceiptFrame : public QFrame
{
    Q_OBJECT
public:
    ReceiptFrame(Session &session, Form1 *statement);
    static ReceiptFrame *of(Session &session, Form1 *statement);

    // Opens for a receipt of `kind` on the statement's account, under a number drawn now.
    void open(ReceiptKind kind, const ReceiptAccount &account);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void printTyped();
    void leave();

    Session &m_session;
    Form1 *m_statement;
    ReceiptKind m_kind = ReceiptKind::Collection;
    ReceiptAccount m_account;
    QLineEdit *Text42;
    MoneyBox *Text29;
};

// The receipt of the selected row, or the frame: the statement's "Tahsilat Fişi",
// "Tediye Fişi" and the installment panel's "TAH. MAKBUZU YAZDIR".
void printReceipt(ReceiptKind kind, const StatementCommand &command);
// Plugs the receipts into the statement's routines.
void registerReceipts();

} // namespace zepo::accounts
