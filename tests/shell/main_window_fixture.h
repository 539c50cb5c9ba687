// Shared pieces of the main-window tests: screens that stand in for the real ones, and a
// master database with the few tables the main window reads.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "login_fixture.h"
#include "ui/screen_registry.h"

#include <QLabel>
#include <QList>

namespace zepo::test {

// A screen standing in for one not written yet: it keeps every request it was shown with.
class StandInScreen : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override { received << arguments; }
    QList<ScreenArgs> received;
};

inline void registerStandIns(const QStringList &names)
{
    for (const QString &name : names)
        ScreenRegistry::instance().registerScreen(name, [](Session &) { return new StandInScreen; });
}

// menu, firma and doviz of the master database, parametre and personelhareket of a firm, as
// declared, without rows.
inline void createMainWindowTables(const Database &db)
{
    for (const char *table : {"menu", "firma", "doviz", "parametre", "personelhareket"})
        createTestTable(db, QString::fromLatin1(table), {});
}

} // namespace zepo::test
