// What callers ask of the vehicle screens.
#pragma once

namespace zepo {

// The vehicle card Form500 opened on one vehicle (the due documents' list): its number `no`.
struct VehicleRequest
{
    qint64 vehicleNo = 0;
    bool operator==(const VehicleRequest &) const = default;
};

} // namespace zepo
