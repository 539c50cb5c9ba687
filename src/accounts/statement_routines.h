// The statement screen's row deletion and correction, plugged into its F7 and F6.
#pragma once

namespace zepo {
struct StatementCommand;
struct StatementScreen;
} // namespace zepo

namespace zepo::statement {

// Registers the statement routines "DeleteLedgerRow" and "CorrectLedgerRow".
void registerScreens();

// What the statement screen shows, as the deletion and the correction check it.
StatementScreen statementScreenOf(const StatementCommand &command);

} // namespace zepo::statement
