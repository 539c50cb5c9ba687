// Every area's screens registered, as the program starts with them.
#pragma once

namespace zepo {

void registerEveryScreen();

} // namespace zepo
