// "Dosya Bakımı": NULL fills, purges of rows without their other half, recalculation, shrink.
#pragma once

#include "core/db/database.h"

#include <QString>

namespace zepo {

struct Session;

struct MaintenanceCounts
{
    int invoiceHeadersRemoved = 0; // datalar rows without lines
    int invoiceLinesRemoved = 0; // detay rows without a header
    int bankMovementsRemoved = 0; // bankahareket rows without a bank card
};

// The data steps: on the firm database '-' into NULL series, notes and document kinds,
// invoice numbers cut to their last 14 characters and the invoice halves without the other
// purged; on the shared database '-' into NULL ledger document kinds and the bank movements
// whose bank has no card purged (a NULL bank code counts as the empty code). Each database's
// steps run in one transaction, the firm's first; false with the reason when one failed, and
// that database is left as it was.
bool cleanFirmData(const Database &firm, const Database &shared, MaintenanceCounts *counts = nullptr,
                   QString *error = nullptr);

// The menu item: asks, cleans behind the wait window, recalculates every balance and
// shrinks the firm database. A failing step stops the run and is said.
void MaintainFirmDatabase(const Session &session);

} // namespace zepo
