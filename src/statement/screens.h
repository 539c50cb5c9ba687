// The statement commands offered by name to the statement screen.
#pragma once

namespace zepo {
struct StatementScreen;
}

namespace zepo::statement {

// Registers the routines "DeleteLedgerRow", "CorrectLedgerRow" and "OpenTripEntryForAccount"
// (core/named_routines.h).
void registerScreens();

// The trip entry Form508 for a new trip of the shown account; false when no account is shown.
bool OpenTripEntryForAccount(const StatementScreen &screen);

} // namespace zepo::statement
