#include "shell/command_run.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/screen_registry.h"

using namespace Qt::StringLiterals;

namespace zepo::shell {

QWidget *runCommand(const Session &session, const Command &command,
                    const std::function<void(const Command &)> &other)
{
    if (!gateHolds(session, command.gate))
        return nullptr;
    switch (command.kind) {
    case CommandKind::ModuleMissing:
        say(u"Modül Yüklü Değil."_s, Icon::Information, u"Mesaj"_s);
        return nullptr;
    case CommandKind::TextEditor:
        services().startProgram(configuredProgram(u"Not_Defteri"_s), {});
        return nullptr;
    case CommandKind::Calculator:
        if (!services().startProgram(configuredProgram(u"Hesap_Makinesi"_s), {}))
            services().startProgram(configuredProgram(u"Hesap_Makinesi_2"_s), {});
        return nullptr;
    case CommandKind::WebPage:
        services().openUrl(configuredPage(command.screen));
        return nullptr;
    case CommandKind::ExitProgram:
    case CommandKind::Hook:
        if (other)
            other(command);
        return nullptr;
    case CommandKind::Screen:
        break;
    }
    const Preset &p = command.preset;
    ScreenRegistry &registry = ScreenRegistry::instance();
    // A screen that refuses to go keeps what it shows: it only comes to the front.
    if (p.unloadFirst && !registry.unload(command.screen)) {
        QWidget *kept = registry.find(command.screen);
        bringScreenToFront(kept);
        return kept;
    }
    return registry.show(command.screen, p.args);
}

} // namespace zepo::shell
