#include "shell/main_window_hooks.h"

#include <QHash>

namespace zepo::shell {

namespace {
QHash<QString, std::function<void(Session &)>> &commands()
{
    static QHash<QString, std::function<void(Session &)>> c;
    return c;
}
std::function<void(const Session &)> &messagePoll()
{
    static std::function<void(const Session &)> p;
    return p;
}
} // namespace

void registerMainWindowCommand(const QString &name, std::function<void(Session &)> handler)
{
    if (handler)
        commands().insert(name, std::move(handler));
    else
        commands().remove(name);
}

bool runMainWindowCommand(const QString &name, Session &session)
{
    const auto it = commands().constFind(name);
    if (it == commands().constEnd())
        return false;
    (*it)(session);
    return true;
}

void setMessagePoll(std::function<void(const Session &)> poll)
{
    messagePoll() = std::move(poll);
}

void pollMessages(const Session &session)
{
    if (messagePoll())
        messagePoll()(session);
}

} // namespace zepo::shell
