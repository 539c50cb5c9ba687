// The functions the program's statements call on SQLite that the engine lacks or spells otherwise:
// Turkish case (tr_upper, tr_lower), left and right by characters, and the exact money sum
// (money_sum, money_fits).
#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace zepo {

// The engine's own handle under a Qt connection; null when it is no SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
// Gives a connection the functions; a null handle is left alone.
void registerSqliteFunctions(sqlite3 *handle);
// The refusal of an amount (`sum`: a total) beyond what a SQLite REAL holds exactly.
QString sqliteLimitMessage(bool sum);

} // namespace zepo
