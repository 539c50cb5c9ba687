// A screen opened as the navigation tree's node opens it, and a picture of it for the eye; for
// the test programs that link the shell.
#pragma once

#include "core/login_state.h"
#include "screen_driver.h"
#include "shell/command_run.h"

#include <QDir>

#include <algorithm>

namespace zepo::test {

// The screen of the tree's node `key`, shown as the active window; a failure of the test when the
// node opens none of type T.
template<class T> T *openTreeNode(const QString &key)
{
    const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                      [&](const shell::Command &c) { return c.key == key; });
    EXPECT_NE(command, shell::treeCommands().cend()) << qPrintable(key);
    if (command == shell::treeCommands().cend())
        return nullptr;
    auto *screen = qobject_cast<T *>(shell::runCommand(session(), *command));
    EXPECT_TRUE(screen) << qPrintable(key);
    if (screen)
        activateScreen(screen);
    return screen;
}

} // namespace zepo::test
