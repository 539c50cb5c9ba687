// An account's discounts by stock item (iskontolar) and its accounting sub-accounts (muhasebe).
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"

#include <QList>
#include <QString>

namespace zepo {

// Adding, correcting and deleting discount lines takes the delete right (a user's name grants
// nothing) and a firm that is not locked.
bool mayChangeAccountDiscounts(const Session &session);
// The accounting codes rewrite the card's own code: the card-edit right and an unlocked firm.
bool maySaveAccountingCodes(const Session &session);

// One line holds a rate or an amount; the item is kept by its name.
struct AccountDiscountLine
{
    QString item; // stok: the stock item's name
    Money rate; // isk, percent
    Money amount; // isk_tl
};

struct AccountDiscountLines
{
    QList<AccountDiscountLine> lines;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
AccountDiscountLines accountDiscountLines(const Database &shared, const QString &code);

enum class DiscountLineSaved {
    Nothing, // no item, or neither a rate nor an amount
    UnknownItem, // no stock card has that name
    Saved,
    Failed,
};
// The line of `item` for the account, replacing the one it has. The item is looked up by name
// in the firm's stock cards.
DiscountLineSaved SaveAccountDiscountLine(const Database &shared, const Database &firm, const QString &code,
                                          const AccountDiscountLine &line, QString *error = nullptr);
// Every line of the item with this rate; an empty text, or the error.
QString DeleteAccountDiscountLine(const Database &shared, const QString &code, const QString &item,
                                  Money rate);

// One sub-account of the account's main accounting code.
struct AccountingCodeLine
{
    QString code; // mh_kod
    QString name; // mh_ad
    QString taxOffice; // mh_vda
    QString taxNumber; // mh_vno
    QString address; // mh_adres
};

struct AccountingCodeLines
{
    QList<AccountingCodeLine> lines;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// In the order of their names.
AccountingCodeLines accountingCodeLines(const Database &shared, const QString &code);

enum class AccountingCodesSaved { Nothing, NoCard, Saved, Failed };
// The main code onto the card (b2) and the sub-accounts in place of the card's old ones, in one
// transaction; lines without a code or a name are left out.
AccountingCodesSaved SaveAccountingCodes(const Database &shared, const QString &code, const QString &mainCode,
                                         const QList<AccountingCodeLine> &lines, QString *error = nullptr);

} // namespace zepo
