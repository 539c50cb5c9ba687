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
        ScreenRegistry &registry = ScreenRegistry::instance();
        QWidget *screen = registry.find(name);
        // One standing already says the next step only: brought to the front again, it would take
        // the keys.
        if (auto *standing = dynamic_cast<ScreenArgsReceiver *>(screen)) {
            standing->applyArguments(WaitNotice {text});
            screen->repaint();
        } else if ((screen = registry.show(name, WaitNotice {text}))) {
            // The work holds the event loop from here on: the window is painted whole now, over a
            // question answered a moment ago too, which would otherwise stay in sight. Every widget
            // is marked, as a repaint of the window alone passes over the document area's frames.
            QWidget *window = screen->window();
            for (QWidget *w : window->findChildren<QWidget *>())
                w->update();
            window->repaint();
        }
    };
}

} // namespace zepo
