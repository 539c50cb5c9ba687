// Storing and deleting the rows of the day sheet: the checks of every grid row come first, then
// the rows and the crew of the day go in as one transaction.
#pragma once

#include "ops/daily/operation_day.h"

namespace zepo::ops {

enum class DayMode { Viewing, New, Correction };

// Where the cursor goes after a refused save; row -1 when it stays.
struct GridCursor
{
    int row = -1;
    int column = -1;
};

struct SaveResult
{
    bool saved = false;
    GridCursor cursor;
};

// The grid rows of new or correction mode (cleaned in place) and the crew of the day. In correction
// mode the first row is the operation being corrected.
SaveResult SaveOperationRows(const Session &session, const QDate &day, QList<OperationDayRow> &rows,
                             DayMode mode, const CrewDay &crew);

// The picked row, after its question. True when the grid row is to be removed.
bool DeleteOperationRow(const Session &session, const QDate &day, const OperationDayRow &row, DayMode mode,
                        bool onlyRow);

} // namespace zepo::ops
