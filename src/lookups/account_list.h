// The account list's data: the accounts of `musteri` (shared database) by type, group, branch
// and a typed text; its group lists and group edit; its print, period statement and export.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace zepo {
class Workbook;
}

namespace zepo::lookups {

// The branch box's first entry: no branch condition.
QString allBranchesText();

// Two branches of one installation: users of other branches without the delete right do not
// see the accounts of the restricted branch, and the partner branch sees only those of its
// accounts whose grup1 names the partner. Off while no restricted branch is named (ayar.ini,
// [Ayar] Kisitli_Sube and Kisitli_Sube_Ortagi).
struct BranchRestriction
{
    QString restricted;
    QString partner;
};
BranchRestriction branchRestriction();

struct AccountListQuery
{
    QString text; // the search box
    int column = 1; // the grid's current column: 0 code, 1 title, 2-5 person name, 6 address
    bool contains = false; // "CÜMLE İÇİNDE ARA" (not on codes)
    QString accountType; // "TL", "$", "€" or empty; not applied while a group is chosen
    QString group1, group2, group3;
    QString firmBranch = QStringLiteral("-");
    QString branch; // the branch box; allBranchesText() or empty for no condition
    bool rightDelete = false;
    BranchRestriction restriction;
};

struct AccountListRow
{
    QString code, title, name, phone, mobile, address, currency;
    Money balance;
};

struct AccountRows
{
    QList<AccountListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// One account as the list's query reads it, each value taken when wanted; a text also as the
// engine hands it, so a list copies its characters without a string between.
class AccountItem
{
public:
    enum Field { Code, Title, Name, Phone, Mobile, Balance, Address, Currency };
    explicit AccountItem(const RowCells &cells)
        : m_cells(cells)
    {
    }
    QVariant field(Field f) const { return m_cells.value(int(f)); }
    QString text(Field f) const { return m_cells.text(int(f)); }
    // Valid until another field is read; *scratch holds a value that was no text.
    QStringView view(Field f, QString *scratch) const { return m_cells.view(int(f), scratch); }
    Money balance() const { return m_cells.moneyOrZero(Balance); }

private:
    const RowCells &m_cells;
};

// Hands each account that is not black-listed to `take`, in the order they were entered, as
// the query reads them (a list of 50,000 is never held twice). The error, or empty.
QString readAccountList(const Database &shared, const AccountListQuery &query,
                        const std::function<void(const AccountItem &item)> &take);
// The same accounts as one list.
AccountRows accountListRows(const Database &shared, const AccountListQuery &query);

// The balance as the list shows it: "1,234.50 TL", and two blanks before other currencies.
QString balanceText(Money balance, const QString &currency, int decimals);
// What follows the amount there: " TL", "  $".
QString balanceUnit(const QString &currency);

struct GroupLists
{
    QStringList group1, group2, group3;
    QString error;
};
// The groups in use, of the accounts of `branch` (also an empty one), or of every account
// for allBranchesText().
GroupLists accountGroupLists(const Database &shared, const QString &branch);

// Writes `value` into grup1, grup2 or grup3 ("GRUP1" ...) of the accounts `codes`, in one
// transaction. Empty on success, else what to tell the user; any other field changes nothing.
QString applyAccountGroupEdit(const Database &shared, const QString &field, const QString &value,
                              const QStringList &codes);

// The rows of report table `muslist` from the list's rows (its seven columns' texts).
QList<QVariantMap> accountListPrintRows(const QList<QStringList> &listRows);

// The period statement of the listed accounts, rows of `hrkrpt`: `listRows` are the list's rows
// (code, title, person name ...); with an account type, accounts of other currencies are left
// out.
QList<QVariantMap> accountMizanRows(const Database &shared, const QList<QStringList> &listRows,
                                    const QString &accountType, const QDate &first, const QDate &last,
                                    QString *error);

// The cards of `codes` into sheet 1 of `book` ("CARİ KARTLAR RAPORU"), one row each in this order.
// The caller brings the balances up to date first.
bool exportAccountCards(Workbook &book, const Database &shared, const QStringList &codes,
                        const QString &accountType, int decimals, const QDate &today, QString *error);

} // namespace zepo::lookups

// Texts and an amount: the list of 50,000 rows grows by moving bytes.
Q_DECLARE_TYPEINFO(zepo::lookups::AccountListRow, Q_RELOCATABLE_TYPE);
