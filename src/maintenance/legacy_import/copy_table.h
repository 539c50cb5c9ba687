// The copy of one old table into the firm database's table, the mapping given as data.
#pragma once

#include "maintenance/legacy_import/legacy_source.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo {
class Database;
}

namespace zepo::maintenance {

enum class ValueRule {
    Copied, // as read, converted to the column's type
    Money, // legacyMoney
    NineCharacterDate, // nineCharacterDate, then as read
    Constant, // `constant`, whatever the file holds
    FirstCharacters, // the first `characters` characters
    DatePart, // the day of `from`
};

// One target column: where its value comes from and how.
struct ColumnMapping
{
    QString column;
    ValueRule rule = ValueRule::Copied;
    int characters = 0;
    QString constant;
    QString from; // the source column when it is not `column`
};

enum class RowRule {
    Appended, // a new row per source row
    EverySourceRow, // the single target row overwritten by each source row: the last one stays
    FirstSourceRow, // the single target row overwritten by the first source row only
};

struct TableMapping
{
    QString source;
    QString target;
    RowRule rows = RowRule::Appended;
    QList<ColumnMapping> columns;
    // A missing table or column skips this table alone; a refused value skips it too.
    bool optional = false;
};

// Builders, so that a mapping reads column by column.
ColumnMapping copied(const QString &column);
ColumnMapping money(const QString &column);
ColumnMapping nineCharacterDate(const QString &column);
ColumnMapping constant(const QString &column, const QString &value);
ColumnMapping first(const QString &column, int characters);
ColumnMapping datePart(const QString &column, const QString &from);
QList<ColumnMapping> copiedAll(const QStringList &columns);

// What a transfer tells at its end.
struct CopyReport
{
    QStringList skipped; // "table: why"
    QMap<QString, int> cut; // "table.column" -> texts cut to the column's width
    // "table.column" -> the old rows (1 = first) whose date could not be read and stays empty
    QMap<QString, QList<int>> unprintedDates;
    qint64 rows = 0;
};

// Where a copy failed: the table, the source row (1 = first, 0 = before any row) and why.
struct CopyFailure
{
    QString table;
    int row = 0;
    QString reason;
    bool failed() const { return !reason.isEmpty(); }
};

// Shown while a table is copied: the table and the rows so far.
using CopyProgress = std::function<void(const QString &table, qint64 rows)>;

// Copies the rows of `mapping.source` into `mapping.target` on `target`, inside the caller's
// transaction; a failure leaves the rows written so far for the caller to roll back. A text longer
// than its column is cut to it and counted in `report`.
CopyFailure CopyLegacyTable(LegacySource &source, const Database &target, const TableMapping &mapping,
                            CopyReport &report, const CopyProgress &progress = {});

// Why the mapping cannot be read from `source` (a missing table or column); empty when it can.
QString legacyTableMissing(LegacySource &source, const TableMapping &mapping);

} // namespace zepo::maintenance
