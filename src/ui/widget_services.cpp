#include "ui/widget_services.h"

#include "core/services.h"
#include "ui/report_preview.h"
#include "ui/screen_registry.h"

#include <QWidget>

namespace zepo {

void installWidgetServices()
{
    services().presentReport = previewOrPrintReport;
    services().waitWindow = [](bool shown) {
        const QString name = QStringLiteral("Form900");
        if (!shown) {
            ScreenRegistry::instance().unload(name);
            return;
        }
        if (QWidget *screen = ScreenRegistry::instance().show(name))
            screen->repaint();
    };
}

} // namespace zepo
