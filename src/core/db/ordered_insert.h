// Rows written many times with the same columns: the INSERT text composed once for each set of
// column names, found again by a hash of the names rather than by a map sorted for every row.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QPair>

namespace zepo {

namespace schema {
struct Table;
}

// A row's columns in the order the writer names them.
using ColumnValues = QList<QPair<QString, QVariant>>;

// insertRow for a row given in its writer's order.
ExecResult insertInOrder(const Database &db, const QString &table, const ColumnValues &row,
                         Fit fit = Fit::Exact);

// The INSERT of `table` for the columns named, in their order, with the declared width of each
// text column (0 for the others); nothing when a name is not a declared column.
struct InsertText
{
    QString table;
    QStringList columns; // as the writer names them
    QString sql;
    QList<int> widths;
};
std::optional<InsertText> composeInsert(const Dialect &dialect, const schema::Table &table,
                                        const QStringList &columns);
// The hash an InsertText is kept under.
size_t insertKey(const QString &table, const QStringList &columns);
// Texts longer than their columns cut to the declared widths.
void cutTexts(QVariantList *values, const QList<int> &widths);

} // namespace zepo
