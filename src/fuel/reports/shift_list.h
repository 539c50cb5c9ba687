// The closed fuel shifts, each with its sales and the till's difference, oldest first.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::fuel {

struct ShiftListRow
{
    QDate date;
    QString shiftName, staff;
    Money sales; // fuel + lube oil + other sales
    Money difference; // paid into the till - owed to it
    qint64 shiftNo = 0;
};

struct ShiftList
{
    QList<ShiftListRow> rows;
    Money salesTotal;
    // The shifts' own difference (tfark), which the cash desk shares out, not the sum of the
    // rows' difference column.
    Money differenceTotal;
};

// Every fuel-shift summary by date, then shift number. Bus-trip takings share the table and
// are left out.
ShiftList LoadShiftList(const Database &firm);

} // namespace zepo::fuel
