#pragma once

#include "core/schema/creation.h"

namespace zepo {

struct Session;

// Upgrades as upgradeSchemaWork does, then shows its messages, each in its box. True when
// everything was updated.
bool UpgradeSchema(const Session &session, const QString &firmCode,
                   const std::function<void()> &workDone = {});

} // namespace zepo
