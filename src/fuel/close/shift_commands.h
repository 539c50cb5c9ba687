// The shift account screen's close, re-open and cancel, plugged into its command hooks.
#pragma once

namespace zepo::fuel {

void registerShiftCloseCommands();

} // namespace zepo::fuel
