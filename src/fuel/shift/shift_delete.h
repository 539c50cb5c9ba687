// Taking a line off a shift: a typed line only leaves the grid; a stored one goes with the
// shift's totals and, when the shift is closed, with its postings, the summary row and the
// staff's share, as one unit over the firm and shared databases.
#pragma once

#include "fuel/shift/shift_screen_state.h"
#include "postings/posting.h"

#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

struct CloseContext;

struct ShiftDeleteHooks
{
    // Called inside the unit before "postings" (the row's postings taken back) and "summary"
    // (the summary row and the staff's share); an error fails the unit there.
    std::function<QString(const QString &step)> beforeStep;
    // Called once a stored line's delete is confirmed, before the unit: the screen shows its wait
    // notice until the delete returns.
    std::function<void()> working;
};

// Deletes the grid's current line after asking (No by default). Refusals are silent and change
// nothing; a failure writes nothing. Outside a correction the rows are reloaded afterwards.
postings::PostingOutcome DeleteShiftRows(const Session &session, ShiftScreen &s,
                                         const ShiftDeleteHooks &hooks = {});

// Inside the caller's unit: the postings of the stored row `id` of shift `shiftNo`, which `ref`
// names, taken back.
QString reverseStoredShiftRow(const CloseContext &c, const Database &firm, const Database &shared,
                              qint64 shiftNo, const QVariant &id, const QString &ref);

} // namespace zepo::fuel
