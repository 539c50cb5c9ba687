// The items bought from and sold to one account within a period, read from the ledger, and
// their print.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo::stock {

struct AccountItemsQuery
{
    QString accountCode;
    QDate from, to; // both days included
    QString firmBranch; // rows of this branch (b2) only when it is longer than one character
};

// The account's card as the screen's header shows it.
struct AccountHeader
{
    bool found = false;
    QString code; // musterino
    QString title; // firmaismi
    QString name; // adsoyad
    QString address; // adres + " /" + sehir
    QString phone; // is telefonu
    QString mobile; // cep telefonu
    Money debit, credit, balance;
};

struct AccountItemRow
{
    QString code;
    QString name; // empty when no card has the code
    Money boughtQuantity, soldQuantity;
    Money boughtValue, soldValue;
    Money leftQuantity() const { return boughtQuantity - soldQuantity; }
    Money leftValue() const { return boughtValue - soldValue; }
};

struct AccountItems
{
    AccountHeader header;
    QList<AccountItemRow> rows; // by code
    QString error;
};

// Purchases are ledger rows of "G-ST…" or "A…" with islem "GİREN", sales rows of "Ç-ST…" or
// "S…" with "ÇIKAN"; one grouped statement on the shared database, the names from the firm's
// cards.
AccountItems ListAccountItems(const Database &firm, const Database &shared, const AccountItemsQuery &query);

// What the print takes: the header texts as shown and the listed rows.
struct AccountItemsReport
{
    QString balanceText, title, name, address, phone, mobile;
    QDate from, to;
    QList<AccountItemRow> rows;
};

// One hrkrpt row per item.
QList<QVariantMap> accountItemPrintRows(const AccountItemsReport &report);
// Nothing (false) without a title or without rows; otherwise hrkrpt filled and "cshareket"
// printed under the firm's name.
bool PrintAccountItems(const QString &firmName, const AccountItemsReport &report);

} // namespace zepo::stock
