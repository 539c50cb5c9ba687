#include "shell/main_window_hooks.h"

#include <QHash>

namespace zepo::shell {

namespace {
QHash<QString, std::function<void()>> &commands()
{
    static QHash<QString, std::function<void()>> c;
    return c;
}
std::function<void()> &messagePoll()
{
    static std::function<void()> p;
    return p;
}
} // namespace

void registerMainWindowCommand(const QString &name, std::function<void()> handler)
{
    if (handler)
        commands().insert(name, std::move(handler));
    else
        commands().remove(name);
}

bool runMainWindowCommand(const QString &name)
{
    const auto it = commands().constFind(name);
    if (it == commands().constEnd())
        return false;
    (*it)();
    return true;
}

void setMessagePoll(std::function<void()> poll)
{
    messagePoll() = std::move(poll);
}

void pollMessages()
{
    if (messagePoll())
        messagePoll()();
}

} // namespace zepo::shell
