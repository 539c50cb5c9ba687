// Zepo: business management for small firms.
#include "all_screens.h"
#include "core/memory_policy.h"
#include "core/resources.h"
#include "core/routines.h"
#include "shell/shell.h"
#include "ui/lock_wait_boxes.h"
#include "ui/qt_dialogs.h"
#include "ui/turkish.h"
#include "ui/widget_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zepo::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zepo"));
    QApplication::setOrganizationName(QStringLiteral("Zepo"));
    zepo::useTurkish();
    zepo::ApplyRegionalSettings();
    zepo::Dialogs::install(std::make_unique<zepo::QtDialogs>());
    zepo::LockWaitUser::install(zepo::boxesLockWaitUser());
    zepo::installWidgetServices();
    // Missing templates only show their own message when a report asks for them.
    zepo::installResources();
    zepo::registerAllScreens();
    if (!zepo::shell::start())
        return 1;
    return QApplication::exec();
}
