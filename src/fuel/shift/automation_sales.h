// The forecourt automation's credit sales taken into the shift details grid, and the two card
// lists that decide which sales are credit sales: a card on the cash list paid at the pump.
#pragma once

#include "fuel/shift/shift_screen_state.h"

#include <QString>
#include <QStringList>

namespace zepo {
class Database;
}

namespace zepo::fuel {

struct AutomationCardLists
{
    QStringList credit; // always taken in
    QStringList cash; // never taken in
};

enum class CardList { Credit, Cash };

// The lists as the options file keeps them, in key order, empty keys left out.
AutomationCardLists readAutomationCardLists();

// Adds the typed number to a list and says how it went; false when nothing changed.
bool AddCardNumber(AutomationCardLists &lists, CardList list, const QString &typed);
// Removes the first entry equal to the typed number; says so even when there was none.
bool RemoveCardNumber(AutomationCardLists &lists, CardList list, const QString &typed);

// Appends the credit sales of the automation file at `path` to the grid rows, with the fuel
// item of each product code and the latest customer of each plate, and says how many rows the
// grid now holds. A file that cannot be read is said and leaves the grid as it was.
bool ImportAutomationSales(const Database &firm, const QString &path, const AutomationCardLists &lists,
                           ShiftScreen &s, int amountDecimals, int priceDecimals);

} // namespace zepo::fuel
