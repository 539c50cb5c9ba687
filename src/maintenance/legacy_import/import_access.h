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
// list of firma.mdb in the folder of bilgi4 is checked whole before anything is written. Each firm
// but "1" gets its database, filled from its four files in one transaction, and then its master
// row; firm "1", whose database is there already, comes last. A database left without its master
// row by a run stopped from outside is dropped and made again after a question. A failure takes
// back what was made for that firm, stops and says why; the closing message comes only after every
// firm. True when every firm was transferred.
bool ImportAccessData(Session &session, const LegacyImportOptions &options = {});

// Registers "ImportAccessData" among the hub's hooks.
void registerLegacyImportHooks(const LegacyImportOptions &options = {});

} // namespace zepo::maintenance
