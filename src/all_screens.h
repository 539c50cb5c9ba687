// Every area's screens, registered by name: the program and the tests that walk every screen
// call this one list.
#pragma once

namespace zepo {
void registerAllScreens();
}
