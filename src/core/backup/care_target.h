// What the database care commands work on: the session's connections and firm values.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"

#include <QString>

namespace zepo {

struct Session;

struct CareTarget
{
    Database master;
    Database firm;
    Database shared;
    QString firmCode;
    QString backupFolder; // as the firm's parameters store it ("c:\vesko\prg")
    bool supportUser = false; // the hidden support login
};

// The one place the care commands read the session.
CareTarget careTargetOf(const Session &session);

} // namespace zepo
