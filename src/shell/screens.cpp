// The shell's screens in the screen registry, one line each, and the main window's commands that
// the shell itself provides.
#include "shell/shell.h"

#include "core/backup/backups.h"
#include "core/backup/ledger_checks.h"
#include "core/backup/maintenance.h"
#include "core/login_state.h"
#include "core/update/program_update.h"
#include "shell/Form102.h"
#include "shell/Form1033.h"
#include "shell/Form20.h"
#include "shell/Form304.h"
#include "shell/Form315.h"
#include "shell/Form317.h"
#include "shell/Form330.h"
#include "shell/Form335.h"
#include "shell/Form900.h"
#include "shell/MDIForm1.h"
#include "shell/animasyon.h"
#include "shell/files/Form33.h"
#include "shell/main_window_hooks.h"
#include "shell/messages.h"
#include "ui/screen_registry.h"

namespace zepo::shell {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form20>(QStringLiteral("Form20"));
    r.registerScreen(QStringLiteral("MDIForm1"), [](Session &s) {
        auto *window = new MDIForm1(s);
        window->load();
        return window;
    });
    r.add<Form102>(QStringLiteral("Form102"));
    r.add<Form1033>(QStringLiteral("Form1033"));
    r.add<Form304>(QStringLiteral("Form304"));
    r.add<Form315>(QStringLiteral("Form315"));
    r.add<Form317>(QStringLiteral("Form317"));
    r.add<Form33>(QStringLiteral("Form33"));
    r.add<Form330>(QStringLiteral("Form330"));
    r.add<Form335>(QStringLiteral("Form335"));
    r.add<Form900>(QStringLiteral("Form900"));
    r.add<animasyon>(QStringLiteral("animasyon"));

    mainWindowCommands().set(QStringLiteral("msjat"), [](Session &) { OpenMessageComposer(); });
    mainWindowCommands().set(QStringLiteral("yedekal"), BackupFirmDatabase);
    mainWindowCommands().set(QStringLiteral("tyedek"), BackupAllDatabases);
    mainWindowCommands().set(QStringLiteral("geriyukle"), [](Session &) { ShowRestoreNotice(); });
    mainWindowCommands().set(QStringLiteral("dbak"), MaintainFirmDatabase);
    mainWindowCommands().set(QStringLiteral("cshrkknt"), CheckLedgerStockLinks);
    mainWindowCommands().set(QStringLiteral("ckhrkk"), CheckLedgerCashLinks);
    mainWindowCommands().set(QStringLiteral("ph"),
                             [](Session &) { DownloadProgramUpdate(animasyonProgress()); });
    setMessagePoll([](const Session &s) { pollUserMessages(s.masterConnection, s.currentUserCode); });
}

} // namespace zepo::shell
