#include "shell/firm_screens.h"

#include "core/login_state.h"
#include "ui/screen_registry.h"
#include "shell/Form102.h"
#include "shell/Form1033.h"
#include "shell/Form335.h"
#include "shell/Form900.h"
#include "shell/main_window_hooks.h"
#include "shell/messages.h"

namespace zepo::shell {

void registerFirmScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.registerScreen(QStringLiteral("Form102"), [] { return new Form102; });
    r.registerScreen(QStringLiteral("Form1033"), [] { return new Form1033; });
    r.registerScreen(QStringLiteral("Form335"), [] { return new Form335; });
    r.registerScreen(QStringLiteral("Form900"), [] { return new Form900; });
    registerMainWindowCommand(QStringLiteral("msjat"), OpenMessageComposer);
    setMessagePoll([] {
        const LoginState &s = loginState();
        pollUserMessages(s.masterConnection, s.currentUserCode);
    });
}

} // namespace zepo::shell
