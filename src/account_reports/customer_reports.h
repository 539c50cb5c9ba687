// Reports of the customers' standing: what has fallen due by each account's payment term, the
// month's sales and discounts per account with their days, the balances with the last
// collection, and the discount rates against the previous month's debits. Read-only.
#pragma once

#include "account_reports/account_reports.h"

#include <array>

namespace zepo::account_reports {

// "Raporlanacak Hesaplar" in its list's order.
enum class DueType { All = 0, Creditors = 1, Debtors = 2 };

struct DueAccountsRequest
{
    DueType type = DueType::All;
    Money limit; // exclusive on both sides
    AccountGroupFilter groups;
    QString firmBranch;
    QDate today;
};

struct DueAccountRow
{
    QString code, title, phone;
    Money balance;
    Money term; // days
    QString termText; // padded to three characters
    std::optional<Money> dueDebit; // a debtor's; a creditor shows "0"
    std::optional<Money> dueCredit; // a creditor's; a debtor shows nothing
};

struct DueAccountsResult
{
    QList<DueAccountRow> rows;
    Money debtorsTotal, creditorsTotal;
    QString error;
};

// The cards beyond the limit from their cached balances, each with what has fallen due by the
// day its term reaches back to: the side's movements up to that day less all the other side
// ever paid. One grouped statement for every card.
DueAccountsResult DueAccounts(const Database &shared, const DueAccountsRequest &request);

// The day an account's movements count as due up to: today less the term, whatever its length.
// Invalid when the term reaches past the calendar.
QDate dueCutoff(const QDate &today, Money term);

// A number's text padded with zeros to three characters ("7" → "007"); longer ones stay.
QString padDays(const QString &text);

struct MonthlySalesRow
{
    QString code, title, name, phone;
    Money sales, discounts;
    QString share; // "12.50"; empty when there were no sales
};

struct MonthlySalesResult
{
    QList<MonthlySalesRow> rows; // best customer first
    Money salesTotal, discountTotal;
    QString error;
};

// Every card of the firm's branch passing the groups, with its sales and discounts of the
// month of `month`; the share from the amounts as shown with `amountDecimals` places.
MonthlySalesResult MonthlySales(const Database &shared, const QDate &month, const AccountGroupFilter &groups,
                                const QString &firmBranch, int amountDecimals);

struct DailySalesResult
{
    QHash<QString, std::array<Money, 31>> days; // by account code; days the month lacks stay 0
    QString error;
};

// Every debit of the month by account and day, whatever the row.
DailySalesResult DailySales(const Database &shared, const QDate &month);

// "Sıralama Kriteri" of the balance and payment report, in its list's order.
enum class PaymentOrder { Balance = 0, FirmTitle = 1, PersonName = 2, LastPaymentDays = 3 };

struct BalancePaymentRow
{
    QString title, name, phone, code;
    Money balance;
    QString days; // "009", "1000"; "-" without a collection
    std::optional<Money> lastPayment;
};

struct BalancePaymentsResult
{
    QList<BalancePaymentRow> rows;
    Money total;
    QString error;
};

// The debtors in the criterion's order, each with its last cash or cheque collection.
BalancePaymentsResult BalancePayments(const Database &shared, PaymentOrder order,
                                      const AccountGroupFilter &groups, const QString &firmBranch,
                                      const QDate &today);

struct DiscountTermRow
{
    QString code, title, term;
    Money discount; // highest rate, 0 without discount lines
    Money lastMonth; // debits of the previous calendar month
    Money balance;
};

struct DiscountTermsResult
{
    QList<DiscountTermRow> rows;
    QString error;
};

// The distinct values of grup1, grup2 or grup3 (`group` 1..3) on the cards the branch sees.
QStringList BranchGroupValues(const Database &shared, int group, const QString &firmBranch,
                              QString *error = nullptr);

// The first day of the calendar month before the one of `today`.
QDate previousMonth(const QDate &today);

// The cards not on the black list whose search column (by the grid's current column: 0 the
// code, 1 the title, any other the person's name) holds a value.
DiscountTermsResult DiscountTerms(const Database &shared, const AccountGroupFilter &groups,
                                  bool onlyDiscounted, int searchColumn, const QString &firmBranch,
                                  const QDate &today);

} // namespace zepo::account_reports
