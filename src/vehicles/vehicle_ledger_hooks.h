// Routines of the vehicle ledger screen that the movement entry and the printing provide, plugged in by name;
// an unregistered name does nothing.
#pragma once

#include "core/named_hooks.h"

#include <QString>

namespace zepo::vehicles {

class Form502;

NamedHooks<void(Form502 &)> &vehicleLedgerHooks();

namespace vehicle_ledger_hooks {
inline const QString newMovement = QStringLiteral("OpenNewMovementPanel"); // F5, "yeni"
inline const QString print = QStringLiteral("PrintVehicleLedger"); // F9, "yaz"
} // namespace vehicle_ledger_hooks

} // namespace zepo::vehicles
