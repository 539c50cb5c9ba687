// How long the program's own reads wait for a table another session holds, where no user asked for
// them: a timer's poll, a refresh. Nobody waits on such a read, so it waits at most a short bound of its
// own, tells nobody of the table held and is tried again at its next tick: no box comes from a timer.
#pragma once

#include "core/db/database.h"

namespace zepo {

// The short bound of a background read: a fraction of a second, or the session's own bound where
// Kilit_Bekleme gives a shorter one.
int backgroundWaitMilliseconds();

// Bounds the waits of `db` to backgroundWaitMilliseconds() for its own life. A statement whose wait
// ends fails with its reason and is told to nobody; the statements after it fail at once.
class BackgroundRead
{
public:
    explicit BackgroundRead(const Database &db);

private:
    BoundedLockWait m_bound;
};

} // namespace zepo
