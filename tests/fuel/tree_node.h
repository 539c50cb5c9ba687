// Opening a screen as the main window's tree does, by the node's key.
#pragma once

#include "screen_driver.h"
#include "shell/command_run.h"

#include <algorithm>

namespace zepo::test {

// The screen the tree node `node` opens, shown active; nullptr for an unknown node.
inline QWidget *runTreeNode(const QString &node)
{
    const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                      [&](const shell::Command &c) { return c.key == node; });
    if (command == shell::treeCommands().cend())
        return nullptr;
    QWidget *screen = shell::runCommand(session(), *command);
    if (screen)
        activateScreen(screen);
    return screen;
}

} // namespace zepo::test
