// A closed shift whose detail rows change afterwards: its summary row is made again from the
// shift's account, and the staff's share of the difference booked again over the same staff.
#pragma once

#include <QString>
#include <functional>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

struct RestateHooks
{
    // Runs once the old share rows are gone, before the new ones; an error fails the unit there.
    std::function<QString()> afterOldShares;
};

// Inside the caller's unit, after the detail rows and the shift's totals are written: the
// summary row of shift `shiftNo` takes the account's figures (the cash delivered and the meters'
// fuel as stored), the difference and the share; when the difference was shared, the old share
// rows of this shift are taken off their cards and replaced under new staff numbers.
// *closed: whether the shift has a summary row; without one nothing is written.
QString restateShiftSummary(const Session &session, const Database &firm, const Database &shared,
                            qint64 shiftNo, bool *closed = nullptr, const RestateHooks &hooks = {});

} // namespace zepo::fuel
