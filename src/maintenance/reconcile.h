// The invoice and ledger reconciliation: ledger rows of invoices that are gone are offered for
// deletion, rows such an invoice had taken over are released, and invoiced rows still without
// their discount and VAT are restated; then the account cards are summed again.
#pragma once

namespace zepo {
struct Session;
}

namespace zepo::maintenance {

// Asks three times, then a question per row of a vanished invoice, then writes every change
// in one transaction. True when it was committed.
bool ReconcileInvoiceLedger(const Session &session);

} // namespace zepo::maintenance
