#include "core/wait_window.h"

#include "core/services.h"

namespace zepo {

WaitWindow::WaitWindow()
{
    services().waitWindow(true);
}

WaitWindow::~WaitWindow()
{
    services().waitWindow(false);
}

} // namespace zepo
