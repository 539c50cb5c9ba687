// The statement grid of the transactions screen: the kit's Grid over the builder's rows.
#pragma once

#include "accounts/statement/statement.h"
#include "ui/grid_model.h"

#include <QList>

namespace zepo {

// The 23 columns: headings, default widths in twips (hidden ones 0) and the keys of the widths
// kept in the "Cari" section.
QList<GridColumn> statementColumns();

// One grid row per statement row, painted by the colouring ("Renklendir") and the date cells of
// noted rows, and the empty row that always ends the grid.
QList<GridRow> statementGridRows(const Statement &statement, StatementColouring colouring);

} // namespace zepo
