// The account card's cached totals: borc, alacak, bakiye and their text copies.
#pragma once

#include "accounts/ledger/ledger_row_code.h"
#include "core/money.h"

#include <QString>

namespace zepo {

class Database;

// Adds one movement to the card of `account` by one UPDATE of its amounts (GİREN: alacak up and
// bakiye down; ÇIKAN: borc and bakiye up), then writes the text copies of the two columns
// again. Inside the caller's transaction on the shared connection; an error when no card has
// the code, so that the posting stops.
QString raiseBalanceCache(const Database &shared, const QString &account, MovementDirection direction,
                          Money amount, int amountDecimals);

// A movement settled at once: its amount added to both borc and alacak of the card, bakiye
// derived again, with the text copies; an error when no card has the code.
QString raiseBothSides(const Database &shared, const QString &account, Money amount, int amountDecimals);

// The card's borc and alacak summed again from its ledger rows, exact, bakiye = borc - alacak,
// with the text copies. False when the card is not there or a statement failed; nothing is
// changed then.
bool ResyncAccountTotals(const Database &shared, const QString &code, int amountDecimals,
                         QString *error = nullptr);

} // namespace zepo
