// Creating databases and bringing existing ones to the current schema.
#pragma once

#include <QString>

namespace zepo {

// Firm codes name databases: letters, digits and underscore only, not empty.
bool isValidFirmCode(const QString &code);

// Creates the firm database of `db` on `server` (and with `ilk` the master database first),
// then upgrades it. Returns false with the reason when a step of the creation failed.
bool sqldbyarat(const QString &db, const QString &server, bool ilk, QString *error = nullptr);

// Upgrades one firm database, or with the empty text the master database and every firm,
// on the login's server; shows the messages of the all-firms run.
void UpgradeSchema(const QString &firmCode);

} // namespace zepo
