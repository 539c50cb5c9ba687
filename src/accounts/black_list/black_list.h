// The black-listed accounts with their balances, and the rows of the list's print.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::accounts {

struct BlackListRow
{
    QString code, title, contact, phone, mobile; // musterino, firmaismi, adsoyad, telefon, cep telefonu
    QString balanceText; // bakiye, as summed just before
};

struct BlackList
{
    QList<BlackListRow> rows;
    Money total; // of the balances above 0
    QString error;
};

// Every card summed again from the ledger first; then the black-listed cards, of the firm's
// branch unless it is "-" or "MERKEZ". The balance is shown as summed: the card's text copy is
// not written by the sum and may be older.
BlackList FillBlackList(const Database &shared, const QString &firmBranch, int amountDecimals);

// Rows of report table `muslist`, in list order.
QList<QVariantMap> blackListPrintRows(const QList<BlackListRow> &rows);

} // namespace zepo::accounts
