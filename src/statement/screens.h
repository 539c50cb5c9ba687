// The statement commands offered by name to the statement screen.
#pragma once

namespace zepo::statement {

// Registers the routines "DeleteLedgerRow" and "CorrectLedgerRow" (core/named_routines.h).
void registerScreens();

} // namespace zepo::statement
