// The invoice area's screens in the screen registry.
#pragma once

#include "invoices/requests.h"

namespace zepo {
struct StatementCommand;
}

namespace zepo::invoices {

void registerScreens();
// The invoice screen's routines of the account choice and the line grid, under their names.
void registerInvoiceRoutines();
// What the statement hands its discount and invoicing panel: the account and the F3 marks.
BatchPanelRequest batchPanelRequest(const StatementCommand &command);

} // namespace zepo::invoices
