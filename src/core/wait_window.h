// The shared wait window around long database work.
#pragma once

namespace zepo {

// Shows the wait window (Form900, through services().waitWindow) for the life of the object.
class WaitWindow
{
public:
    WaitWindow();
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;
};

} // namespace zepo
