#include "vehicles/vehicle_ledger_hooks.h"

namespace zepo::vehicles {

NamedHooks<void(Form502 &)> &vehicleLedgerHooks()
{
    static NamedHooks<void(Form502 &)> hooks;
    return hooks;
}

} // namespace zepo::vehicles
