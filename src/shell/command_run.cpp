#include "shell/command_run.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

void setWidgetLocked(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setReadOnly(true);
    else if (w)
        w->setEnabled(false);
}

void applyAfterShow(QWidget *screen, const Preset &p)
{
    if (p.label21) {
        if (auto *label = screen->findChild<QLabel *>(u"Label21"_s))
            label->setText(*p.label21);
    }
    if (p.combo1Index) {
        if (auto *combo = screen->findChild<QComboBox *>(u"Combo1"_s))
            combo->setCurrentIndex(*p.combo1Index);
    }
    if (p.lockRouteFields) {
        for (const QString &name :
             {u"Combo4"_s, u"Combo5"_s, u"Combo10"_s, u"Text1"_s, u"Text4"_s, u"Text5"_s})
            setWidgetLocked(screen->findChild<QWidget *>(name));
        if (auto *frame = screen->findChild<QWidget *>(u"Frame3"_s))
            frame->hide();
    }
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
        launcher().startProgram(configuredProgram(u"Not_Defteri"_s), {});
        return nullptr;
    case CommandKind::Calculator:
        if (!launcher().startProgram(configuredProgram(u"Hesap_Makinesi"_s), {}))
            launcher().startProgram(configuredProgram(u"Hesap_Makinesi_2"_s), {});
        return nullptr;
    case CommandKind::WebPage:
        launcher().openUrl(configuredPage(command.screen));
        return nullptr;
    case CommandKind::ExitProgram:
    case CommandKind::Hook:
        if (other)
            other(command);
        return nullptr;
    case CommandKind::Screen:
        break;
    }
    Handoffs &s = handoffs();
    const Preset &p = command.preset;
    ScreenRegistry &registry = ScreenRegistry::instance();
    if (p.unloadFirst)
        registry.unload(command.screen);
    if (p.documentMode)
        s.documentMode = *p.documentMode;
    if (p.callerTag)
        s.callerTag = *p.callerTag;
    if (p.stockListMode)
        s.stockListMode = *p.stockListMode;
    if (p.accountListMode)
        s.accountListMode = *p.accountListMode;
    QWidget *screen = registry.show(command.screen);
    if (screen)
        applyAfterShow(screen, p);
    return screen;
}

} // namespace zepo::shell
