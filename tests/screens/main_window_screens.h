// The main window on a fresh firm with every screen registered and every right granted, for the
// tests that drive screens inside it.
#pragma once

#include "all_screens.h"
#include "master_setup.h"
#include "screen_driver.h"
#include "shell/MDIForm1.h"
#include "shell/firm_session.h"
#include "support.h"
#include "ui/widget_services.h"

namespace zepo::test {

class MainWindowScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(master.ok);
        ASSERT_EQ(shell::chooseFirm(session(), QStringLiteral("1")), shell::FirmChoice::Accepted);
        session().grantAllRights();
        registerAllScreens();
        installWidgetServices();
        window = qobject_cast<shell::MDIForm1 *>(ScreenRegistry::instance().show(QStringLiteral("MDIForm1")));
        ASSERT_TRUE(window);
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 768);
        activateScreen(window);
        settleEvents();
    }
    void TearDown() override
    {
        // The main window asks before the program ends: it goes unasked.
        dialogs->answers = {Answer::No};
        ScreenRegistry &registry = ScreenRegistry::instance();
        if (!registry.unloadAll())
            delete registry.find(QStringLiteral("MDIForm1"));
        settleEvents();
    }
    QWidget *open(const QString &name)
    {
        QWidget *screen = ScreenRegistry::instance().show(name);
        settleEvents();
        return screen;
    }
    // A key as the user presses it: to whatever has the keys.
    static void press(Qt::Key key)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << "nothing takes the keys";
        QTest::keyClick(focused, key);
        settleEvents();
    }

    ProgramDir home;
    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    MasterSetup master {MasterSetup::WithFirstFirm};
    shell::MDIForm1 *window = nullptr;
};

} // namespace zepo::test
