#include "core/child_processes.h"

#include <QProcess>
#include <atomic>
#include <ctime>
#include <mutex>

namespace zepo {

namespace {

constexpr char ownZone[] = ":/etc/localtime";
// Set once this process has put the zone in its environment itself.
std::atomic<bool> zoneNamed {false};

} // namespace

void readLocalZoneOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsSet("TZ")) {
            qputenv("TZ", ownZone);
            tzset();
            zoneNamed = true;
        }
    });
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A program reading TZ itself would take the file's name for a fixed offset, not the region.
    if (zoneNamed && environment.value(QStringLiteral("TZ")) == QLatin1String(ownZone))
        environment.remove(QStringLiteral("TZ"));
    return environment;
}

bool startDetachedProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(childEnvironment());
    return process.startDetached();
}

} // namespace zepo
