// A finalised trip taken back to recorded when its freight line is deleted on the statement:
// every row its posting wrote removed through the owners, inside the deletion's own unit.
#pragma once

#include "postings/reversal.h"

namespace zepo::logistics {

// The trip of the row's posting back to recorded, its ledger lines, vehicle rows, driver row and
// hire and income rows removed, and the cards they were on summed again; the pass ends here. A
// trip saved on the trip entry screen also loses its supplier line and its own vehicle's freight
// income. The first owner's error, nothing else done then.
QString undoFinalisedTrip(const Database &firm, const Database &shared, const LedgerPass &pass,
                          OriginStep *step);

// Sets it as the handler of the trips' ledger rows.
void registerTripOriginHandler();

} // namespace zepo::logistics
