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
// whose bank code names no card purged (a movement without a bank code is kept). Each database's
// steps run in one transaction, the firm's first; false with the reason when one failed, and
// that database is left as it was.
bool cleanFirmData(const Database &firm, const Database &shared, MaintenanceCounts *counts = nullptr,
                   QString *error = nullptr);

// What the user is told of the purges: the rows each one removed.
QString maintenanceReport(const MaintenanceCounts &counts);

// The menu item: asks, cleans behind the wait window, recalculates every balance and
// shrinks the firm database, then says what the purges removed and which tables another session
// held were left unshrunk. A failing step stops the run
// and is said, with what was removed before it.
void MaintainFirmDatabase(const Session &session);

} // namespace zepo
