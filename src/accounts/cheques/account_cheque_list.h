// An account's cheques and notes as the batch screen lists them, with the list's print rows and
// its Excel export.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zepo {
class Workbook;
}

namespace zepo::accounts {

// The account's card beside the list.
struct AccountChequeCard
{
    QString code, title, address, phone;
    Money debit, credit, balance;
    QString currency; // sube
};

// One paper of the list.
struct AccountChequeListRow
{
    QDate due; // invalid when the paper has none
    QDate recorded;
    QString direction; // islem: "GİREN" / "ÇIKAN"
    QString number, bank, branch, payPlace, owner;
    Money amount;
    QString state; // ciroedildi
};

struct AccountCheques
{
    std::optional<AccountChequeCard> card; // none: no card has the code
    QList<AccountChequeListRow> rows;
    QString error;
};

// The card summed again from its ledger, then the account's own papers and those whose first
// debtor's text begins with its code, by due date.
AccountCheques LoadAccountCheques(const Database &shared, const QString &code);

// The list's ten titles, and a row's ten cells as the list shows them.
QStringList accountChequeListTitles();
QStringList accountChequeListTexts(const AccountChequeListRow &row, int amountDecimals);

// Rows of report table `irs`: the listed papers due within first..last, both days included.
QList<QVariantMap> accountChequePrintRows(const AccountChequeCard &card,
                                          const QList<AccountChequeListRow> &rows, const QDate &first,
                                          const QDate &last);

// Sheet 1 of `book`: the headings, the titles on row 6, then every listed paper due within the
// range or without a due date, and their total under "Toplam:".
void fillAccountChequeWorkbook(Workbook &book, const AccountChequeCard &card,
                               const QList<AccountChequeListRow> &rows, const QDate &first, const QDate &last,
                               const QDate &today, int amountDecimals);

} // namespace zepo::accounts
