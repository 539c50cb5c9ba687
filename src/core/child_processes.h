// The environment of this process and of the programs it starts. The process sets something
// for itself (the local zone); a program it starts gets the environment as this one found it.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zepo {

// Names the local time zone once for the process. With TZ unset, the C library looks at its zone
// file again for every local time worked out, which a list pays for each date of each row, and the
// PostgreSQL driver for each time stamp it reads. Named as that same file, it is read once.
void readLocalZoneOnce();

// The environment for a program started from this one: the one this process was started with.
// Every program the program starts gets it.
QProcessEnvironment childEnvironment();

// Starts `program` on its own, with that environment; false when it could not be started.
bool startDetachedProgram(const QString &program, const QStringList &arguments);

} // namespace zepo
