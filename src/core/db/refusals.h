// Why the program does not use a database it reached: its text is for the user, where a
// database that could not be reached gets the screen's own words.
#pragma once

#include <QString>

namespace zepo {

// Why a PostgreSQL session on `database` is not used: its `setting` could not be made `wanted`,
// for the reason `why`.
QString sessionRefusal(const QString &database, const QString &setting, const QString &wanted,
                       const QString &why);
// Whether an error of Database::open is such a refusal or the encoding's (encodingRefusal) rather
// than a database that could not be reached.
bool isRefusal(const QString &error);

} // namespace zepo
