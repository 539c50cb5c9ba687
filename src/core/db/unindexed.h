// Planner hints of the reports that read most rows of a big table.
#pragma once

#include "core/db/dialect.h"

#include <QString>

namespace zepo {

// The column as it is, but no reason for the planner to walk an index: a report over most rows
// of a big table reads them faster in one scan than by an index and a lookup per row.
QString unindexed(const Dialect &dialect, const QString &column);

} // namespace zepo
