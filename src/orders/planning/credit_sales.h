// The credit sales of a fuel station's shifts as the invoice planning reads them: the accounts
// that bought on credit in a period, an account's sales with their invoiced mark, and the
// receipts typed by hand, corrected and looked up.
#pragma once

#include "accounts/card/account_discounts.h"
#include "core/db/database.h"
#include "core/login_state.h"
#include "orders/planning/planned_lines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::orders {

QString creditSaleKind(); // "VERESİYE SATIŞLAR", as the shift stores it
QString receiptInListMessage(); // "Bu Fiş Bilgileri Listede Mevcut.!!!"

struct CreditSaleAccount
{
    QString code;
    QString name; // the card's; empty without a card
    int sales = 0;
    Money amount;
    bool operator==(const CreditSaleAccount &) const = default;
};

struct CreditSaleAccounts
{
    QList<CreditSaleAccount> accounts; // by name
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The accounts with credit sales whose receipt day is in the period; `onlyWithRegister` keeps
// the sales whose register number has two characters or more.
CreditSaleAccounts ListCreditSaleAccounts(const Session &session, const QDate &from, const QDate &to,
                                          bool onlyWithRegister);

struct CreditSale
{
    PlannedReceipt receipt; // saleRow its kno
    bool invoiced = false;
};

// The header an opened account proposes: its card's name and tax data, then its other titles.
struct PlanTitles
{
    bool found = false; // no card: the boxes keep what they hold
    QString name, address, taxOffice, taxNumber, city;
    QList<AccountingCodeLine> alternatives; // by name
};

struct CreditSales
{
    PlanTitles titles;
    QList<CreditSale> sales; // by plate
    QString error;
    bool ok() const { return error.isEmpty(); }
};

CreditSales OpenCreditSaleAccount(const Session &session, const QString &code, const QDate &from,
                                  const QDate &to, bool onlyWithRegister);

// The header of the last invoice that covered a receipt of one of the plates, tried in the
// order given; none when no plate has one.
struct RecalledHeader
{
    QString title, address, city, taxOffice, taxNumber;
    bool operator==(const RecalledHeader &) const = default;
};
std::optional<RecalledHeader> RecallHeader(const Database &firm, const QStringList &plates,
                                           QString *error = nullptr);

// The number after the series' highest sales invoice number written in digits only; 1 for a
// series without one. Empty on a read failure.
QString NextPlannedNumber(const Database &firm, const QString &series, QString *error = nullptr);

// The fuel items' names, in order, for receipts typed by hand.
QStringList FuelItemNames(const Database &firm, QString *error = nullptr);

// What a typed receipt's number meets.
enum class TypedReceiptCheck {
    Free, // the plate is next
    Invoiced, // refused: already on an invoice
    Kept, // a credit sale carries it and the user kept it there
};

// The receipt's register and receipt number and day looked up among the invoiced slips, then
// among the credit sales; a sale that carries it may give it up (No by default): a Yes marks
// the receipt to take it over when the invoice is saved, never before.
TypedReceiptCheck TestTypedReceipt(const Database &firm, PlannedReceipt *receipt, QString *error = nullptr);

enum class TypedReceiptAdded {
    Added,
    Incomplete, // a box empty or an amount 0: nothing happens
    UnknownItem, // no fuel stock card of that name: the product box takes the focus
    InList, // already on this invoice
    Invoiced,
    Kept,
    Failed,
};

// The typed receipt put at the end of `list` with its fuel item's stock code, after the tests
// of TestTypedReceipt run again.
TypedReceiptAdded AddTypedReceipt(const Database &firm, QList<PlannedReceipt> *list, PlannedReceipt receipt,
                                  QString *error = nullptr);

// A credit sale's receipt data corrected in its shift row. False when the row is gone, the
// user lacks the right or the firm is locked.
bool CorrectReceiptData(const Session &session, qint64 saleRow, const QDate &date, const QString &registerNo,
                        const QString &receiptNo, const QString &plate, QString *error = nullptr);

// The message naming the invoice an invoiced receipt stands on; none when there is none.
std::optional<QString> InvoiceOfReceipt(const Database &firm, const PlannedReceipt &receipt,
                                        QString *error = nullptr);

} // namespace zepo::orders
