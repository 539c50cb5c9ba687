// Commands of the main window that other parts of the program provide: the menu items of
// database care, messages and the program update, and the message poll of Timer3.
#pragma once

#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::shell {

// The handler of a menu item or picture by the item's name ("msjat", "yedekal", "dbak",
// "tyedek", "geriyukle", "cshrkknt", "ckhrkk", "ph"), run on the main window's session; an
// empty function removes it.
void registerMainWindowCommand(const QString &name, std::function<void(Session &)> handler);
// Runs the registered handler; false when none is registered.
bool runMainWindowCommand(const QString &name, Session &session);

// What the main window does every 20 seconds (the user messages); nothing by default.
void setMessagePoll(std::function<void(const Session &)> poll);
void pollMessages(const Session &session);

} // namespace zepo::shell
