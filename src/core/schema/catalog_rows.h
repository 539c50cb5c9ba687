// Rows of the catalogue's tables written in their writer's order of columns, the INSERT text composed
// once for each set of names from the declaration.
#pragma once

#include "core/db/database.h"
#include "core/db/ordered_insert.h"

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

// The INSERT of `table` for the columns named, in their order; nothing when a name is not a declared
// column.
std::optional<InsertText> composeInsert(const Dialect &dialect, const schema::Table &table,
                                        const QStringList &columns);

} // namespace zepo
