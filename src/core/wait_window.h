// The shared wait window around long database work.
#pragma once

#include <QString>

namespace zepo {

// Shows the wait window (Form900, through services().waitWindow) for the life of the object, with
// `text` (what is being done) above its "LÜTFEN BEKLEYİNİZ...".
class WaitWindow
{
public:
    explicit WaitWindow(const QString &text = {});
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;
};

// What the wait window is asked to show while it stands.
struct WaitNotice
{
    QString text;
    bool operator==(const WaitNotice &) const = default;
};

} // namespace zepo
