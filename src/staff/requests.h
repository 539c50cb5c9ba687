// What callers ask of the staff screens they show.
#pragma once

#include <QString>

namespace zepo {

// The staff card Form22: the card to show (the timesheet's F2); a code of no card leaves the
// screen empty.
struct StaffCardRequest
{
    QString staffCode;
    bool operator==(const StaffCardRequest &) const = default;
};

} // namespace zepo
