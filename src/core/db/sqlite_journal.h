// What a SQLite database file must be before the program opens it: SQLite deletes the journal beside
// an empty file and replays a journal over whatever file stands beside it, so a journal that holds
// the last commits of a lost file, or of another file, is never handed to it.
#pragma once

#include "core/db/refusals.h"

#include <QString>

struct sqlite3;

namespace zepo {

// Why the database file `file` is not opened (SqliteFile, or NotADatabase for a file that is no SQLite
// database or a damaged one); none where it may be. A missing or 0-byte file is refused only where a
// journal holding commits stands beside it. A journal is judged only where no process has the database
// open: then SQLite reads it as the program's opening would, and a file that reads as damaged with it
// is refused.
Refusal sqliteFileRefused(const QString &file);
// Its text for the user; empty where the file may be opened.
QString sqliteFileRefusal(const QString &file);
// Why the file `file` that `handle` has just opened is not used, where its first reads answer that
// it is damaged; the connection is then left to close without writing into it.
Refusal sqliteFirstReadsRefusal(sqlite3 *handle, const QString &file);
// What is done before a backup is put in the place of `file`, for the advice that says so.
QString beforePuttingABackupInPlace(const QString &file);

} // namespace zepo
