// Zepo: business management for small firms.
#include "core/routines.h"
#include "shell/shell.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zepo"));
    QApplication::setOrganizationName(QStringLiteral("Zepo"));
    zepo::ApplyRegionalSettings();
    zepo::shell::registerScreens();
    if (!zepo::shell::start())
        return 1;
    return QApplication::exec();
}
