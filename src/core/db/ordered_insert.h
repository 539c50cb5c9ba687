// Rows written many times with the same columns: the INSERT text composed once for each set of
// column names (core/schema/catalog_rows.h), found again by a hash of the names rather than by a
// map sorted for every row.
#pragma once

#include "core/db/database.h"

#include <QList>

namespace zepo {

// The INSERT of `table` for the columns named, in their order, with the declared width of each
// text column (0 for the others).
struct InsertText
{
    QString table;
    QStringList columns; // as the writer names them
    QString sql;
    QList<int> widths;
};
// The hash an InsertText is kept under.
size_t insertKey(const QString &table, const QStringList &columns);
// Texts longer than their columns cut to the declared widths.
void cutTexts(QVariantList *values, const QList<int> &widths);

} // namespace zepo
