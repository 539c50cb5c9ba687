#include "core/db/lock_wait.h"

#include <algorithm>

namespace zepo {

int backgroundWaitMilliseconds()
{
    return std::min(250, tableWaitMilliseconds());
}

BackgroundRead::BackgroundRead(const Database &db)
    : m_bound(db, BoundedLockWait::After::Stop, backgroundWaitMilliseconds())
{
}

} // namespace zepo
