#include "core/services.h"

#include "core/child_processes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace zepo {

namespace {

// The wall clock without a look at the time zone on every call (the C library checks the zone
// file each time; the action log reads the clock for every posting). The zone's offset is
// looked up again each quarter hour, the finest step at which a zone changes its offset.
QDateTime wallClock()
{
    struct Offset
    {
        qint64 quarter = -1;
        int seconds = 0;
    };
    static thread_local Offset offset;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    const qint64 quarter = utc / (15 * 60 * 1000);
    if (quarter != offset.quarter) {
        offset.seconds = QDateTime::fromMSecsSinceEpoch(utc, Qt::LocalTime).offsetFromUtc();
        offset.quarter = quarter;
    }
    return QDateTime::fromMSecsSinceEpoch(utc, Qt::OffsetFromUTC, offset.seconds);
}

// Opens `url` with the desktop's program for it. The desktop's opener is started here rather than
// through Qt's desktop services, which hand it this process's own environment.
bool openWithDesktop(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qWarning("xdg-open is not installed");
        return false;
    }
    return startDetachedProgram(opener, {QString::fromUtf8(url.toEncoded())});
}

// The same, watching the opener to its end: it exits 0 once it handed the file over, and non-zero
// when it found no program for it (xdg-open's 3 and 4). The opener is no child of any window: it
// outlives the program as a detached one does, its channels going nowhere.
bool openWithDesktopThen(const QUrl &url, const std::function<void(bool)> &ended)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!url.isValid() || opener.isEmpty())
        return false;
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    process->setProcessEnvironment(childEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (ended)
                             ended(status == QProcess::NormalExit && code == 0);
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

} // namespace

Services realServices()
{
    Services s;
    s.now = wallClock;
    s.wait = [](int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(10);
        }
    };
    s.startProgram = startDetachedProgram;
    s.openUrl = openWithDesktop;
    s.openDocument = [](const QString &path) { return openWithDesktop(QUrl::fromLocalFile(path)); };
    s.openDocumentThen = [](const QString &path, const std::function<void(bool)> &ended) {
        return openWithDesktopThen(QUrl::fromLocalFile(path), ended);
    };
    s.chooseFile = [](const QString &, const QString &, const QString &) {
        qWarning("no file dialog is installed");
        return QString();
    };
    s.presentReport = [](const reports::ReportDocument &, reports::Destination) {
        qWarning("no report preview is installed");
        return false;
    };
    s.waitWindow = [](bool, const QString &) {};
    // Without windows nobody gives up: the wait asks again until its bound.
    s.waitUntil = [](const QString &, const std::function<bool()> &done, int ms) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            if (done())
                return WaitEnd::Done;
            if (timer.elapsed() >= ms)
                return WaitEnd::TimedOut;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(100);
        }
    };
    // The program ends itself: no window is asked whether it may close (quitting would ask the
    // main window, whose closing question and exit backup belong to the user's own exit).
    s.endProgram = [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    return s;
}

Services &services()
{
    static Services s = realServices();
    return s;
}

} // namespace zepo
