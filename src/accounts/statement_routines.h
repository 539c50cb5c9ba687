// The statement screen's row deletion and correction (F7, F6) and its notes, plugged in.
#pragma once

namespace zepo {
struct StatementCommand;
struct StatementScreen;
} // namespace zepo

namespace zepo::statement {

// Registers the statement routines "DeleteLedgerRow" and "CorrectLedgerRow", and those of the
// row notes, attached files, the account note and the agenda.
void registerScreens();

// What the statement screen shows, as the deletion and the correction check it.
StatementScreen statementScreenOf(const StatementCommand &command);

} // namespace zepo::statement
