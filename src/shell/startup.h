// The load step of the login window: local settings, the server, the master connection and
// the first-run setup.
#pragma once

#include "core/db/refusals.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::shell {

// The server box as the load step reads and fills it.
struct ServerBox
{
    QStringList items;
    QString text;
    int currentIndex = -1;
};

enum class LoadResult {
    AlreadyLoaded, // the server was chosen earlier in this process: nothing to do
    Connected, // masterConnection is open
    NotConnected, // no master connection; the activation step says so
    Told, // no master connection, and why was told: the activation step says nothing more
    ProgramEnds, // the first-run setup got no host name
};

// The whole load step. `showWait` shows the first-run setup's wait text.
LoadResult runLoadStep(Session &session, ServerBox &box,
                       const std::function<void(const QString &)> &showWait = {});

// Decimals and the database password; `serverPosition` is the server box's selected position.
void LoadLocalSettings(Session &session, int serverPosition);
// The server named by the server-name file of the system folder.
std::optional<QString> ReadServerNameFile();
// Server1 ... Server10 in order, leaving out values shorter than 4 characters.
QStringList configuredServers();
// -1 when this computer hosts `serverName`, otherwise `previous`.
int serverMachineFlag(const QString &serverName, int previous);
// Opens masterConnection on `serverName` (closing the open one).
bool connectMaster(Session &session, const QString &serverName, Refusal *error = nullptr);
// Whether the database server `candidate` answers to the database login with `password`; where
// it answered with a refusal, its reason and what to do in *refusal, where nothing answered, why in
// *silence.
bool probeServer(const QString &candidate, const QString &password, Refusal *refusal = nullptr,
                 QString *silence = nullptr);
// The login window's F2: the tables of the master and every firm updated under the set-up's lock, so
// that two at once, or one beside a first start's set-up, never tell each other's work as failures.
bool updateAllTables(const Session &session);

// Finds or asks for the server, stores it and creates the databases on this computer's one.
LoadResult FirstRunServerSetup(Session &session, ServerBox &box,
                               const std::function<void(const QString &)> &showWait = {});

} // namespace zepo::shell
