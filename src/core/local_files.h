// The workstation's own small databases in the program folder.
#pragma once

#include "core/db/database.h"

#include <QString>

namespace zepo {

// SIFRE.sqlite: table `bilgi`, one row with further server names (bilgi3, bilgi4) and the
// folder of old data files (bilgi4). Created with its empty row when missing.
Database openLocalServersDatabase();
struct LocalServerNames
{
    QString bilgi3;
    QString bilgi4;
};
LocalServerNames readLocalServerNames();

// The firm opened last: `mad` of the report database's `mliste` row.
QString lastFirmCode();
void rememberLastFirm(const QString &firmCode);

} // namespace zepo
