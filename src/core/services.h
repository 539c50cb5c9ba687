// What the program asks of the world outside its data: the clock, waiting, other programs and
// documents, the report preview, the wait window and the end of the program. One object, so a
// test replaces what it needs in one place (tests/support's ServicesScope).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace zepo::reports {
class ReportDocument;
enum class Destination;
} // namespace zepo::reports

namespace zepo {

// How a wait for another's work ended.
enum class WaitEnd { Done, GaveUp, TimedOut };

struct Services
{
    std::function<QDateTime()> now;
    // Pauses while the windows stay painted; typing waits with it.
    std::function<void(int milliseconds)> wait;
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    std::function<bool(const QUrl &url)> openUrl;
    // Opens a saved file (a workbook copy, a PDF) with the desktop's program for it.
    std::function<bool(const QString &path)> openDocument;
    // Opens a file as openDocument does, and later, on this thread, tells `ended` whether the
    // desktop's opener said it opened it (its exit code): an opener that starts may still find no
    // program for the file. False, with `ended` never told, when the opener did not start.
    std::function<bool(const QString &path, const std::function<void(bool opened)> &ended)> openDocumentThen;
    // Asks the user for an existing file with the open-file dialog; empty when cancelled.
    std::function<QString(const QString &title, const QString &startFolder, const QString &filter)>
        chooseFile;
    // Shows a rendered report in the preview window or prints it.
    std::function<bool(const reports::ReportDocument &document, reports::Destination destination)>
        presentReport;
    // Shows (true) or takes away (false) the wait window around long database work; `text` says
    // what is being done.
    std::function<void(bool shown, const QString &text)> waitWindow;
    // Waits until `done` says so, asked again every moment, `milliseconds` at most, the windows
    // painted and answering meanwhile; a window says `text` (what is waited for) with a way to give
    // up. `done` is asked once before anything is shown.
    std::function<WaitEnd(const QString &text, const std::function<bool()> &done, int milliseconds)>
        waitUntil;
    // Ends the program once the current event is handled.
    std::function<void()> endProgram;
};

// The services in force; the widget library installs its preview and wait window at start.
Services &services();
// The widget-free services of a real run: the system clock, QProcess, the desktop; no preview.
Services realServices();

// The clock of the program.
inline QDateTime now()
{
    return services().now();
}
inline QDate today()
{
    return services().now().date();
}

} // namespace zepo
