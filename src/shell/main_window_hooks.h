// Commands of the main window that other parts of the program provide: the menu items of
// database care, messages and the program update, and the message poll of Timer3.
#pragma once

#include "core/named_hooks.h"

#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::shell {

// The handler of a menu item or picture by the item's name ("msjat", "yedekal", "dbak",
// "tyedek", "geriyukle", "cshrkknt", "ckhrkk", "ph"), run on the main window's session.
NamedHooks<void(Session &)> &mainWindowCommands();

// What the main window does every 20 seconds (the user messages); nothing by default.
void setMessagePoll(std::function<void(const Session &)> poll);
void pollMessages(const Session &session);

} // namespace zepo::shell
