// Filling a line of the shift details grid from a card: a typed or picked account, item,
// income/expense card or staff code, the account's plates, and the plate's last owner.
#pragma once

#include "fuel/shift/shift_kinds.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

enum class RowFill {
    Filled,
    Unchanged, // no card, or the user declined
    DefineAccount, // no such account and the user wants to define it: the account card opens
};

// Cells 1 and 2 from the account card. An unknown code offers to define it, a black-listed
// account asks first; both No by default.
RowFill FillRowAccount(const Session &session, QStringList &line, const QString &code);

// Cells 5, 6, 8, 12 and 23 to 27 from the item card, with its proposed price: sale price 1, or
// with "remember the last price" the price of the latest sale of the item to the line's
// account. An item outside the fuel and lube-oil groups is moved to lube oil on its card.
RowFill FillRowStock(const Session &session, QStringList &line, const QString &code, ShiftDetailKind kind);

// Cells 1, 2 and 14 from the income/expense card.
RowFill FillRowIncomeExpense(const Session &session, QStringList &line, const QString &code);
// Cells 1 and 2 from the staff card.
RowFill FillRowStaff(const Session &session, QStringList &line, const QString &code);

// The plates the account's ledger rows carry, each once.
QStringList LoadAccountPlates(const Session &session, const QString &code);

// The first plate beginning with the first `caret` characters of `typed`, in Turkish capitals.
std::optional<QString> CompletePlateText(const QStringList &plates, const QString &typed, int caret);

// True when the plate may go with the account: short plates, plates never used, plates last
// used by this account, or a Yes to the question (No by default).
bool ConfirmPlate(const Session &session, const QString &plate, const QString &code);

} // namespace zepo::fuel
