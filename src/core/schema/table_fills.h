// Small helpers of the table declarations and of the firm upgrade's data fills. Each fill
// statement stands alone: a failure is passed over so the rest of the upgrade still runs.
#pragma once

#include "core/schema/schema.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zepo {
class Database;
}

namespace zepo::schema {

Table makeTable(const QString &name, Home home, const QList<Column> &columns);

// Runs one fill statement with bound values, ignoring its failure.
void runFill(const Database &db, const QString &sql, const QVariantList &params = {});
// Sets each of `columns` of `table` to `value` in the rows where it is NULL.
void fillNulls(const Database &db, const QString &table, const QStringList &columns, const QVariant &value);

// The values the fills write.
QVariant zeroAmount();
QVariant emptyText();
// Midnight of `day` for a datetime column.
QVariant midnight(const QDate &day);

} // namespace zepo::schema
