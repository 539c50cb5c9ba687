#include "core/wait_window.h"

#include "core/screen_registry.h"

namespace zepo {

WaitWindow::WaitWindow()
{
    if (QWidget *screen = ScreenRegistry::instance().show(QStringLiteral("Form900")))
        screen->repaint();
}

WaitWindow::~WaitWindow()
{
    ScreenRegistry::instance().unload(QStringLiteral("Form900"));
}

} // namespace zepo
