#include "core/backup/care_target.h"

#include "core/login_state.h"

namespace zepo {

CareTarget careTargetOfLogin()
{
    const LoginState &s = loginState();
    return {s.masterConnection, s.firmConnection, s.sharedConnection,
            s.firmCode,         s.backupFolder,   s.supportLogin};
}

} // namespace zepo
