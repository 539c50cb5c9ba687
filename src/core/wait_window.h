// The shared wait window around long database work.
#pragma once

namespace zepo {

// Shows Form900 as the wait window for the life of the object and unloads it at the end;
// nothing is shown when no screen of that name is registered.
class WaitWindow
{
public:
    WaitWindow();
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;
};

} // namespace zepo
