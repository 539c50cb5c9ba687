// The customer and payment panel as data: the salesperson, the account (the walk-in account
// "P" or a customer bought on account), the payment kind, the paid amount, the due date and the
// POS bank account with its nine quick buttons.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <array>

namespace zepo::pos {

struct PosBankButton
{
    QString code;
    QString name;
};

enum class AccountLookup {
    NotFound, // nothing changes
    WalkIn, // the walk-in account
    OnAccount, // any other account: the sale goes on account, once the cashier confirms
    Failed,
};

enum class BankLookup { NotFound, Found, PosList, Failed };

class PaymentPanel
{
public:
    static QString walkInCode() { return QStringLiteral("P"); }
    static QString cashKind() { return QStringLiteral("NAKİT"); }
    static QString cardKind() { return QStringLiteral("BANKA/POS"); }
    static QString onAccountKind() { return QStringLiteral("VADELİ"); }
    // Said by the cash and card sale buttons, which sell to the walk-in account, when its card
    // is missing.
    static QString walkInMissing() { return QStringLiteral("Perakende Müşteri Hesabı (P) Tanımlı Değil!"); }

    // Empty again as the panel opens; the walk-in account is proposed unless the sale was
    // started as one on account.
    void reset(bool onAccountStart);

    // The `musteri` card of the code (read on the shared database).
    AccountLookup lookupAccount(const Database &shared, const QString &code, const QDate &saleDate);
    // The confirmation an account other than the walk-in one asks for; No by default.
    QString onAccountQuestion() const;

    void chooseCash(Money grandTotal);
    void chooseCard(Money grandTotal);
    void chooseOnAccount(const QDate &saleDate);

    // The `bankatanit` card of the code; "P" without such a card lists the first nine POS
    // accounts by name on the buttons.
    BankLookup lookupBank(const Database &shared, const QString &code);
    // A POS button: its account becomes the sale's bank. False for an empty button.
    bool takeBankButton(int index);

    QString salesperson = QStringLiteral("01");
    QString accountCode;
    QString accountName;
    QString kind;
    Money paid;
    QDate dueDate; // invalid: the empty mask
    QString bankCode;
    QString bankName;
    bool kindButtonsShown = false;
    bool bankPartShown = false;
    std::array<PosBankButton, 9> bankButtons;
    QString error; // of the last lookup that failed
};

// The salesperson numbers "01" to "20".
QStringList salespersonNumbers();

} // namespace zepo::pos
