// The stock side shared by the order and dispatch note saves: their cards' warehouses, the last
// purchase price a receipt leaves, and the removal of a document's rows with its cards summed
// again.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "postings/posting.h"

#include <QHash>
#include <QStringList>

namespace zepo::orders {

// The warehouse of each card named in `codes`, in one query; a code without a card is missing.
QString depotsOf(const Database &firm, const QStringList &codes, QHash<QString, QString> *depots);

// The card's last purchase price set to `price`, written with the posting.
postings::OtherWrite lastPurchasePrice(const QString &code, Money price);

// Deletes the stock rows matching `key` (a document's number and kind) and sums each card they
// touched again from the rows it keeps, each card once; *touched gets those cards.
QString removeAndResum(const Database &firm, const QVariantMap &key, QStringList *touched = nullptr);

} // namespace zepo::orders
