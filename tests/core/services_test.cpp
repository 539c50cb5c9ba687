// The program's own services as a real run has them.
#include "core/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zepo;

TEST(RealServices, EndingTheProgramAsksNoWindowWhetherItMayClose)
{
    // A window that would refuse, as the main window does after its closing question's No.
    struct Refusing : QWidget
    {
        int asked = 0;
        void closeEvent(QCloseEvent *event) override
        {
            ++asked;
            event->ignore();
        }
    } window;
    window.show();
    realServices().endProgram();
    // The bound of a run that does not end: queued after the end, so it comes only if that failed.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    QApplication::exec();
    EXPECT_EQ(window.asked, 0);
    EXPECT_TRUE(window.isVisible());
}
