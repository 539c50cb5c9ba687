// Running a command of the dispatcher: the gate, the preset and the screen shown.
#pragma once

#include "shell/command_dispatch.h"

class QWidget;

namespace zepo::shell {

// Runs a command: tests the gate (a gate that does not hold does nothing, silently), unloads the
// screen when the preset asks for a fresh one and shows it through the registry with the
// preset's request. Returns the screen shown, or nullptr (nothing shown, or not a screen
// command).
// ExitProgram and Hook commands are passed to `other`.
QWidget *runCommand(const Session &session, const Command &command,
                    const std::function<void(const Command &)> &other = {});

} // namespace zepo::shell
