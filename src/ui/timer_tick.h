// A timer's tick on a screen is nobody's step: nobody pressed anything and nobody waits for it.
#pragma once

#include "core/db/database.h"

#include <functional>
#include <initializer_list>

namespace zepo {

// Whether a tick would land on a step of the user's that stands: a box or a window that waits is
// open (its own event loop runs the timers), or one of `connections` is inside a transaction.
bool tickWouldIntrude(std::initializer_list<Database> connections);

// Runs `tick` unless tickWouldIntrude; its reads of `connections` wait at most the short bound of
// a background read (core/db/lock_wait.h) and tell nobody: a table held costs a fraction of a
// second, the keys typed meanwhile wait in the window's queue, and the next tick tries again.
// False where the tick was let go.
bool runTimerTick(std::initializer_list<Database> connections, const std::function<void()> &tick);

} // namespace zepo
