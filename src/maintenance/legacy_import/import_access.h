// The one-time transfer of the old single-file edition's firms into firm databases.
#pragma once

#include "maintenance/legacy_import/legacy_source.h"

#include <functional>
#include <memory>

namespace zepo {
struct Session;
}

namespace zepo::maintenance {

struct LegacyImportOptions
{
    // The reader of the old files; mdbtools when none is given.
    std::function<std::unique_ptr<LegacySource>()> source;
};

// "SQL CONVERT": for the support login on an unlocked firm. Asked three times; then the firm
// list of firma.mdb in the folder of bilgi4 is checked whole before anything is written, and each
// firm is made (master row and database, but for firm "1") and filled from its four files in one
// transaction. A failure takes back what was made for that firm, stops and says why; the closing
// message comes only after every firm. True when every firm was transferred.
bool ImportAccessData(Session &session, const LegacyImportOptions &options = {});

// Registers "ImportAccessData" among the hub's hooks.
void registerLegacyImportHooks(const LegacyImportOptions &options = {});

} // namespace zepo::maintenance
