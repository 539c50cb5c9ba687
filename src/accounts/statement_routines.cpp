#include "accounts/statement_routines.h"

#include "accounts/requests.h"

#include "accounts/statement/statement_commands.h"
#include "accounts/statement/statement_hooks.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "accounts/statement/ledger_row_correction.h"
#include "accounts/statement_notes_view.h"
#include "ui/screen_registry.h"

namespace zepo::statement {

StatementScreen statementScreenOf(const StatementCommand &c)
{
    StatementScreen screen;
    screen.account = c.entry.accountCode;
    screen.firmTitle = c.entry.accountTitle;
    screen.currencyMark = c.entry.currency;
    screen.balanceText = c.entry.balanceText;
    screen.accountLoaded = c.accountLoaded;
    screen.statementView = c.installmentView == 1;
    screen.gridRows = c.gridRows;
    screen.blankRowSelected = c.row == nullptr;
    return screen;
}

namespace {

LedgerRowSelection selectionOf(const StatementCommand &c)
{
    return c.row ? ledgerRowSelectionOf(*c.row) : LedgerRowSelection();
}

} // namespace

void registerScreens()
{
    registerNotesRoutines();
    statementHooks().set(statement_hooks::deleteLedgerRow, [](StatementCommand &c) {
        const LedgerCommandResult r
            = DeleteLedgerRow(selectionOf(c), statementScreenOf(c), DeletionSession::of(c.session, now()));
        c.refill = r.reload;
    });
    // The entry screen takes the corrected row as the correction read it; the statement refills when
    // it closes.
    statementHooks().set(statement_hooks::correctLedgerRow, [](StatementCommand &c) {
        const CorrectionStart start
            = EditLedgerRow(selectionOf(c), statementScreenOf(c), DeletionSession::of(c.session, now()));
        c.refill = start.result.reload;
        if (start.result.outcome != LedgerCommandOutcome::Opened || !start.fill.show)
            return;
        if (start.fill.installmentCollection)
            handoffs().passedRecordKey = QStringLiteral("1");
        EntryRequest request = c.entry;
        request.projectCodes = accountProjectCodes(c.session.sharedConnection, request.accountCode);
        if (start.fill.correcting)
            request.correction = start.fill;
        ScreenRegistry::instance().show(QStringLiteral("Form5"), request);
    });
}

} // namespace zepo::statement
