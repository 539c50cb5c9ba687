// Fixture rows written and read by column name.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <string>

namespace zepo::test {

// Inserts one row; fails the running test when the statement fails.
void insertRow(const Database &db, const QString &table, const QVariantMap &row);
// An amount written as text ("-4.25"), ready to bind.
QVariant money(const char *amount);
// `actual`'s columns against `expected`: amounts as amounts, days as days, the rest as text.
void expectRow(const QVariantMap &actual, const QVariantMap &expected, const std::string &what = {});
// The named columns of every row of a report table as text, amounts in their plain form.
QList<QStringList> reportTableTexts(const QString &table, const QStringList &columns);

} // namespace zepo::test
