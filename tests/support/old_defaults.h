// A database whose new sessions get the defaults of a server shared with older applications.
#pragma once

#include "core/db/database.h"

namespace zepo::test {

// Gives the PostgreSQL database of `db` the defaults that servers shared with older applications
// keep (backslashes escaping in literals, repeatable read, "SQL, DMY" dates, Istanbul time, escaped
// bytea, fewer float digits, intervals in the standard's style), and returns a new connection to
// it, which takes them unless it sets its own. Closed on SQLite, or when they could not be given.
Database reopenUnderOldDefaults(const Database &db);

} // namespace zepo::test
