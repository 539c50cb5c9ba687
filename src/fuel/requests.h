// What callers ask of the fuel station's screens they show.
#pragma once

#include <QString>

namespace zepo {

// The shift account Form30 opened on one closed shift (the shift list's choice).
struct ShiftAccountRequest
{
    qint64 shiftNo = 0;
    QString shiftName;
    bool operator==(const ShiftAccountRequest &) const = default;
};

} // namespace zepo
