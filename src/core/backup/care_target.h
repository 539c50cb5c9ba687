// What the database care commands work on: the login's connections and firm values.
#pragma once

#include "core/db/database.h"

#include <QString>

namespace zepo {

struct CareTarget
{
    Database master;
    Database firm;
    Database shared;
    QString firmCode;
    QString backupFolder; // as the firm's parameters store it ("c:\vesko\prg")
    bool supportUser = false; // the hidden support login
};

// Taken from the login state; the one place the care commands read it.
CareTarget careTargetOfLogin();

} // namespace zepo
