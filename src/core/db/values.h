// Values as the engines store them and as they read them back.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlQuery;
struct sqlite3_stmt;

namespace zepo {

class Database;

// Values read back from either engine.
QDate dateOf(const QVariant &value);
QDateTime dateTimeOf(const QVariant &value);

// The binding of the database layer's own statements (Database::bindable gives each value).
// Binds every value; false with the reason when one cannot be stored.
bool bindAll(QSqlQuery &q, const QVariantList &params, const Database &db, QString *error);
// Binds a value on SQLite's own handle as Qt's SQLite driver binds it; `value` outlives the
// statement's run.
int bindDirect(sqlite3_stmt *stmt, int i, const QVariant &value);
// A column of the current row on SQLite's own handle, as Qt's SQLite driver reads it.
QVariant directValue(sqlite3_stmt *stmt, int i);

} // namespace zepo
