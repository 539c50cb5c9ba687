// The application shell: start-up, login, main window.
#pragma once

namespace zepo::shell {

// Registers the shell's screens with the screen registry (screens.cpp).
void registerScreens();
// Shows the first window of the program; returns false when nothing could be shown.
bool start();

} // namespace zepo::shell
