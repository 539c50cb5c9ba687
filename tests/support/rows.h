// Fixture rows written and read by column name.
#pragma once

#include "core/db/database.h"

#include <QVariantMap>

namespace zepo::test {

// Inserts one row; fails the running test when the statement fails.
void insertRow(const Database &db, const QString &table, const QVariantMap &row);
// An amount written as text ("-4.25"), ready to bind.
QVariant money(const char *amount);

} // namespace zepo::test
