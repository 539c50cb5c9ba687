#include "shell/main_window_hooks.h"

namespace zepo::shell {

namespace {
std::function<void(const Session &)> &messagePoll()
{
    static std::function<void(const Session &)> p;
    return p;
}
} // namespace

NamedHooks<void(Session &)> &mainWindowCommands()
{
    static NamedHooks<void(Session &)> c;
    return c;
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
