#include "core/services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QProcess>
#include <QThread>

namespace zepo {

Services realServices()
{
    Services s;
    s.now = [] { return QDateTime::currentDateTime(); };
    s.wait = [](int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(10);
        }
    };
    s.startProgram = [](const QString &program, const QStringList &arguments) {
        return !program.isEmpty() && QProcess::startDetached(program, arguments);
    };
    s.openUrl = [](const QUrl &url) { return url.isValid() && QDesktopServices::openUrl(url); };
    s.openDocument = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    s.chooseFile = [](const QString &, const QString &, const QString &) {
        qWarning("no file dialog is installed");
        return QString();
    };
    s.presentReport = [](const reports::ReportDocument &, reports::Destination) {
        qWarning("no report preview is installed");
        return false;
    };
    s.waitWindow = [](bool) {};
    s.endProgram = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return s;
}

Services &services()
{
    static Services s = realServices();
    return s;
}

} // namespace zepo
