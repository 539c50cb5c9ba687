#include "core/backup/care_target.h"

#include "core/login_state.h"

namespace zepo {

CareTarget careTargetOf(const Session &s)
{
    return {s.masterConnection, s.firmConnection, s.sharedConnection,
            s.firmCode,         s.backupFolder,   s.supportLogin};
}

} // namespace zepo
