// The held-lock interface the program installs: the dialogs' boxes and the services' wait window.
#pragma once

#include "core/db/lock_wait.h"

#include <memory>

namespace zepo {

std::unique_ptr<LockWaitUser> boxesLockWaitUser();

} // namespace zepo
