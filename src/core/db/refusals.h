// Why the program does not use a database it reached: its text is for the user, where a
// database that could not be reached gets the screen's own words.
#pragma once

#include <QString>

namespace zepo {

// Whether an error of Database::open is such a refusal (the session's settings, the encoding's or
// the tables' owner) rather than a database that could not be reached.
bool isRefusal(const QString &error);
// Whether it is the answer of a server (or a pool) that was reached: such a refusal, or a login the
// server refused with its reason and what to do.
bool refusedByServer(const QString &error);

} // namespace zepo
