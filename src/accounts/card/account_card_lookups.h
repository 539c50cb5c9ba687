// What the account card screen reads besides saving: the card by its code, the entries of its
// group boxes, cards of the same title, the firm's standard payment term.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QString>
#include <QStringList>

namespace zepo {

// The musteri row of `code`, every column.
NamedRow loadAccountCardRow(const Database &shared, const QString &code);

// The values on file of grup1, grup2 or grup3 (`group` 1 to 3), without blanks, in order.
QStringList accountGroupEntries(const Database &shared, int group);

// The person names of the cards whose firm title is exactly `title`; none when no card has it.
struct SameTitleCards
{
    bool found = false;
    QStringList personNames;
    QString error;
};
SameTitleCards cardsWithTitle(const Database &shared, const QString &title);

// standart_vade_gun of the firm's parametre row; 0 when there is none.
Money standardPaymentTerm(const Database &firm);

// stokismi of the stock card `stockCode`; empty when there is none.
QString stockItemName(const Database &firm, const QString &stockCode);

} // namespace zepo
