#include "ui/widget_services.h"

#include "core/services.h"
#include "core/wait_window.h"
#include "ui/report_preview.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace zepo {

namespace {

// The wait for another's work: a window of its own that says what it waits for, stays painted and
// answers while it asks again, and gives up on Esc or its button.
WaitEnd waitInWindow(const QString &text, const std::function<bool()> &done, int milliseconds)
{
    if (done())
        return WaitEnd::Done;
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("BeklemePenceresi"));
    window.setWindowTitle(QStringLiteral("Bekleniyor"));
    window.setModal(true);
    auto *layout = new QVBoxLayout(&window);
    auto *said = new QLabel(text, &window);
    said->setObjectName(QStringLiteral("Label1"));
    said->setWordWrap(true);
    said->setMinimumWidth(420);
    layout->addWidget(said);
    auto *please = new QLabel(QStringLiteral("LÜTFEN BEKLEYİNİZ..."), &window);
    please->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(please);
    auto *giveUp = new QPushButton(QStringLiteral("Beklemekten Vazgeç"), &window);
    giveUp->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(giveUp, 0, Qt::AlignRight);
    QObject::connect(giveUp, &QPushButton::clicked, &window, &QDialog::reject);
    WaitEnd end = WaitEnd::GaveUp;
    QElapsedTimer since;
    since.start();
    QTimer again;
    again.setInterval(250);
    QObject::connect(&again, &QTimer::timeout, &window, [&] {
        if (done())
            end = WaitEnd::Done;
        else if (since.elapsed() >= milliseconds)
            end = WaitEnd::TimedOut;
        else
            return;
        again.stop();
        window.accept();
    });
    again.start();
    giveUp->setFocus();
    window.exec();
    return end;
}

} // namespace

void installWidgetServices()
{
    services().waitUntil = waitInWindow;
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
            // A window of its own, over the login before the main window stands, is painted only
            // once the display has put it up.
            QElapsedTimer shown;
            shown.start();
            while (window->windowHandle() && !window->windowHandle()->isExposed() && shown.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            for (QWidget *w : window->findChildren<QWidget *>())
                w->update();
            window->repaint();
        }
    };
}

} // namespace zepo
