// The shift account screen's close, re-open and cancel, plugged into its command hooks.
#pragma once

#include "fuel/close/shift_close.h"

namespace zepo::fuel {

void registerShiftCloseCommands();

// The close as the screen runs it: a refusal said; the date question, and for a difference the
// staff may take over the staff question, both No by default; the close; then what it did said.
postings::PostingOutcome CloseShownShift(const Session &session, const ComputedShiftAccount &account,
                                         const ShiftCloseHooks &hooks = {});

} // namespace zepo::fuel
