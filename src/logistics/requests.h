// What callers ask of the logistics screens.
#pragma once

namespace zepo {

// The transport screen Form512 opened for route definitions: its route boxes are locked and its
// frame Frame3 hidden.
struct RouteDefinitionPreset
{
    bool operator==(const RouteDefinitionPreset &) const = default;
};

} // namespace zepo
