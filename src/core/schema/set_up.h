// Whether a first start finished setting up the master database.
#pragma once

namespace zepo {

class Database;

// Whether the master database holds a finished installation: its tables, and the mark the first
// start's table update leaves (an installation older than the mark's table counts as finished).
bool setUpFinished(const Database &master);
// Leaves that mark where its table is; the all-firms update does it once it has updated the master
// database.
void markSetUpFinished(const Database &master);

} // namespace zepo
