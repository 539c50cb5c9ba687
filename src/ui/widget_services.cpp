#include "ui/widget_services.h"

#include "core/services.h"
#include "core/wait_window.h"
#include "ui/report_preview.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace zepo {

void installWidgetServices()
{
    services().presentReport = previewOrPrintReport;
    services().chooseFile = [](const QString &title, const QString &startFolder, const QString &filter) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
    };
    services().waitWindow = [](bool shown, const QString &text) {
        const QString name = QStringLiteral("Form900");
        if (!shown) {
            ScreenRegistry::instance().unload(name);
            return;
        }
        if (QWidget *screen = ScreenRegistry::instance().show(name, WaitNotice {text}))
            screen->repaint();
    };
}

} // namespace zepo
