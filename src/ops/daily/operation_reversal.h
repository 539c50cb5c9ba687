// Deleting a posted day's ledger row on the account statement takes the whole posting of that
// operation apart: the handler of the vehicle ledger's rows ("ARAC") in the statement's
// deletion, inside its unit. Other rows of that origin lose the rows their numbers name.
#pragma once

#include "postings/reversal.h"

#include <functional>
#include <optional>

namespace zepo::ops {

// One kind of posting the handler takes apart from any of its ledger rows: nullopt when the row
// is not of such a posting, else the error (empty on success). Everything it removes goes through
// the owners of the rows, inside the deletion's unit; the deletion's own pass does not follow.
using VehiclePostingUndo = std::function<std::optional<QString>(const Database &firm, const Database &shared,
                                                                const LedgerPass &pass)>;

// The undos tried in order before the rows named by the code's numbers are removed; a day's
// posting is the first. Another posting of the vehicle ledger adds its own.
void addVehiclePostingUndo(VehiclePostingUndo undo);

// A posted day operation whose number `pass` names in field 9, taken apart whole.
std::optional<QString> undoDayPosting(const Database &firm, const Database &shared, const LedgerPass &pass);

// The handler itself, as registered under vehicleLedgerOrigin.
QString removeVehicleLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &pass,
                                   OriginStep *step);
// Registers it.
void registerVehicleLedgerOrigin();

} // namespace zepo::ops
