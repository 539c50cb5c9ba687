#include "core/backup/care_target.h"

namespace zepo {

CareTarget careTargetOf(const Session &s)
{
    return {s.masterConnection, s.firmConnection, s.sharedConnection,
            s.firmCode,         s.backupFolder,   s.supportLogin};
}

} // namespace zepo
