// The account an invoice is made out to: found by code or tax number, loaded with its black-list
// question, balances, currency, project codes and billing titles; its e-invoice status asked of
// the integrator; and the check made just before an invoice is posted (risk limit, a card for
// every line, a rate for a foreign currency).
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/einvoice/einvoice_integrator.h"
#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_lines.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::invoices {

// The account card as the invoice header takes it (musteri).
struct InvoiceAccount
{
    QString code, title, address, person, district, city, taxOffice, taxNumber;
    Money debit, credit, balance;
    QString currency; // sube: the account's currency becomes the invoice's
    QString fax;
    Money riskLimit;
    bool blackListed = false; // kara "E"
    bool eInvoiceUser = false; // efatura 1
};

// The card of `code`; none when there is none or it could not be read (*error).
std::optional<InvoiceAccount> findInvoiceAccount(const Database &shared, const QString &code,
                                                 QString *error = nullptr);
// The code of the account whose tax number is `taxNumber`; empty when none.
QString accountCodeOfTaxNumber(const Database &shared, const QString &taxNumber);

QString defineAccountQuestion(); // an unknown code in the new or correction mode; No by default
QString blackListQuestion(); // a black-listed account; No by default

// What LoadInvoiceAccount puts on the screen.
struct LoadedAccount
{
    InvoiceAccount account;
    QStringList projectCodes; // the account's ledger project codes ("P.Kodu"), "0" left out
    QStringList titles; // its alternative billing titles
    bool focusTitle = false; // code "M": the title is typed on each invoice
};
// Reads the card of `code`, asks about a black-listed account (No: none, and the header is left as
// it was) and gathers its project codes and titles. An invoice of transport operations takes no
// other account.
std::optional<LoadedAccount> LoadInvoiceAccount(const Database &shared, const QString &code,
                                                const QString &projectCode);

// The alternative billing titles of one account (muhasebe), ascending; a failing read gives none.
QStringList FillAccountTitles(const Database &shared, const QString &accountCode);
// The boxes a chosen title fills: "-" for an empty address, tax office or number.
struct BillingTitle
{
    QString title, address, taxOffice, taxNumber;
};
// Only a title of `accountCode` itself is found.
std::optional<BillingTitle> billingTitle(const Database &shared, const QString &accountCode,
                                         const QString &title);

// Whether the integrator knows the tax number as an e-invoice user; the answer is said as it
// comes ("E-FATURA İÇİN UYGUNDUR" or, after a second 2005, "E-ARŞİV İÇİN UYGUNDUR").
enum class EInvoiceStatus { Registered, NotRegistered, Unknown };
// The account's loading asks: both answers are said.
EInvoiceStatus askInvoiceEInvoiceStatus(const Database &firm, const QString &taxNumber,
                                        EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());
// The "c" button asks: only a registered user is said.
EInvoiceStatus checkTaxpayerButton(const Database &firm, const QString &taxNumber,
                                   EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());

// Where the posting check stops, and what it says (nothing for a missing rate).
struct InvoiceRefusal
{
    enum class Focus { AccountCode, Grid, Rate };
    QString message; // empty: refused without a word
    Icon icon = Icon::Critical;
    QString title;
    Focus focus = Focus::Grid;
    int row = 0; // the line to show, for a missing card
    bool hidePaymentPanel = false;
};

struct RiskCheckInput
{
    Database shared;
    Database firm;
    QString accountCode;
    DocumentMode mode = DocumentMode::Sales;
    Money grandTotal;
    Currency currency = Currency::Lira;
    Money rate;
    // The stored invoice a correction replaces: its ledger rows leave the balance.
    qint64 correctedKey = 0;
};

QString riskLimitQuestion(); // No by default
// Passes (none), or refuses. The balance and limit are the header's account's, read now.
std::optional<InvoiceRefusal> CheckInvoiceRiskAndCards(const RiskCheckInput &in, const InvoiceLines &lines);

} // namespace zepo::invoices
