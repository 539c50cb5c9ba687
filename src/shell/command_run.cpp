#include "shell/command_run.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/services.h"
#include "ui/screen_registry.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

void sayNoTextEditor()
{
    say(u"Metin düzenleyici bulunamadı. ayar.ini dosyasının [Programlar] bölümünde Not_Defteri "
        "ile bu bilgisayardaki bir programın adını verin."_s,
        Icon::Warning, u"Mesaj"_s);
}

// The notes file of the program folder, opened with the desktop's own program for text. An opener
// that starts and then finds no program for text says so as it ends.
bool openNotesWithDesktop()
{
    const QString notes = programFile(u"notlar.txt"_s);
    QFile file(notes);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    return services().openDocumentThen && services().openDocumentThen(notes, [](bool opened) {
        if (!opened)
            sayNoTextEditor();
    });
}

} // namespace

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
        if (!services().startProgram(configuredProgram(u"Not_Defteri"_s), {}) && !openNotesWithDesktop())
            sayNoTextEditor();
        return nullptr;
    case CommandKind::Calculator:
        if (!services().startProgram(configuredProgram(u"Hesap_Makinesi"_s), {})
            && !services().startProgram(configuredProgram(u"Hesap_Makinesi_2"_s), {}))
            say(u"Hesap makinesi bulunamadı. ayar.ini dosyasının [Programlar] bölümünde Hesap_Makinesi "
                "ile bu bilgisayardaki bir programın adını verin."_s,
                Icon::Warning, u"Mesaj"_s);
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
