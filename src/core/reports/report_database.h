// The report database: a local file whose tables the printing screens empty and refill.
#pragma once

#include "core/db/database.h"
#include "core/schema/schema.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace zepo::reports {

// The report tables (adtel, hrkrpt, ...), as declared.
const QList<schema::Table> &reportTables();
const schema::Table *reportTable(const QString &name);

// A value of `column` as a template prints it: amounts with two places and grouping.
QString reportCellText(const schema::Table &table, const QString &column, const QVariant &value);

// Creates the missing report tables and columns in the report database `db`.
bool ensureReportTables(const Database &db, QString *error = nullptr);

// RAPORLAR.sqlite in the program folder, with every report table and the one row of `mliste`,
// created when missing.
Database openReportDatabase();

// Empties `table` and writes `rows` (column -> value) in the order given, in one transaction;
// dates become dd/MM/yyyy text. A column the table lacks fails the whole fill.
bool fillReportTable(const QString &table, const QList<QVariantMap> &rows, QString *error = nullptr);
// Several tables refilled so in one transaction: a print reads all of them or none.
bool fillReportTables(const QList<std::pair<QString, QList<QVariantMap>>> &tables, QString *error = nullptr);
// The rows of `table` in the order they were written.
QList<QVariantMap> readReportTable(const QString &table, QString *error = nullptr);

} // namespace zepo::reports
