// Correcting a statement row: the entry screen is filled with the stored row and saves the
// corrected entry as a new posting; in the same transaction the old row goes with every row it
// links, only if it is still the row that was opened.
#pragma once

#include "accounts/requests.h"
#include "accounts/statement/ledger_row_deletion.h"

namespace zepo {

struct CorrectionStart
{
    LedgerCommandResult result;
    EntryFill fill;
};

// The guards in order, the stored row, the fill by its kind and, for a kind the entry screen
// corrects, the open correction in ledgerCorrection(): its remover is the pass without guards or
// questions, and the notice follows the saved correction.
CorrectionStart EditLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                              const DeletionSession &session);

// The removal a correction's save runs inside its transaction: it first reads the old row and
// its cheque again; a row gone or changed, or a cheque no longer in the portfolio, fails the
// save so that nothing of it stays. The log row is written in the same unit.
LedgerRowRemover correctionRemover(const LedgerPass &pass);

} // namespace zepo
