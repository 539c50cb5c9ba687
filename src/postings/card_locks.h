// Card rows taken for the caller's unit in one order, table by table and code by code, so that
// two units touching the same cards wait for each other instead of deadlocking.
#pragma once

#include "core/db/database.h"

#include <QString>
#include <QVariantList>

namespace zepo::postings {

// Takes the cards of one table in code order. SQLite has no row locks: its writers already take
// turns for the whole database.
QString lockCards(const Database &db, const QString &table, const QString &key, QVariantList codes);

} // namespace zepo::postings
