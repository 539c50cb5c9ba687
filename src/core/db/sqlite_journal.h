// What a SQLite database file must be before the program opens it: SQLite deletes the journal beside
// an empty file and replays a journal over whatever file stands beside it, so a journal that holds
// the last commits of a lost file, or of another file, is never handed to it.
#pragma once

#include <QString>

namespace zepo {

// Why the database file `file` is not opened, for the user; empty where it may be. A missing or
// 0-byte file is refused only where a journal holding commits stands beside it.
QString sqliteFileRefusal(const QString &file);
// Whether an error of Database::open is such a refusal.
bool isSqliteFileRefusal(const QString &error);
// Whether `error` is the refusal of a file that is not a SQLite database.
bool isNotADatabaseRefusal(const QString &error);
// What is done before a backup is put in the place of `file`, for the advice that says so.
QString beforePuttingABackupInPlace(const QString &file);

} // namespace zepo
