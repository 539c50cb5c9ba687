#include "number_check.h"
#include "support.h"
#include "ui/lock_wait_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    zepo::test::watchSqlFailures();
    zepo::test::installFixtureCleanup();
    zepo::test::checkDrawnNumbers();
    // Outside a DialogsScope too, a question nobody scripted fails its test.
    zepo::Dialogs::install(std::make_unique<zepo::test::ScriptedDialogs>());
    zepo::LockWaitUser::install(zepo::boxesLockWaitUser());
    return RUN_ALL_TESTS();
}
