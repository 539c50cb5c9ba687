// Closing the open fuel shift: the staff's share of the difference, the summary row, the tanks,
// the totalizers, the cash fuel sales, every detail row's postings and the closed states, as
// one unit over the firm and shared databases.
#pragma once

#include "fuel/close/shift_account.h"
#include "postings/posting.h"

#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

struct ShiftCloseHooks
{
    // Called with the name of each step inside the unit ("tanks", "states"...); an error fails
    // the unit there. Tests break the close with it.
    std::function<QString(const QString &step)> beforeStep;
};

// Closes the shift `account` shows, when it is the open one. Refusals say why and write nothing;
// the questions are asked before the unit; a failure writes nothing and says so. After the commit
// the balances are summed again, the accounts without a card named, the close said and logged.
postings::PostingOutcome CloseShift(const Session &session, const ComputedShiftAccount &account,
                                    const ShiftCloseHooks &hooks = {});

} // namespace zepo::fuel
