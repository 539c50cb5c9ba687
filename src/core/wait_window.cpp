#include "core/wait_window.h"

#include "core/services.h"

namespace zepo {

WaitWindow::WaitWindow(const QString &text)
{
    services().waitWindow(true, text);
}

WaitWindow::~WaitWindow()
{
    services().waitWindow(false, {});
}

} // namespace zepo
