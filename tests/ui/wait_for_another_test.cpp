// The window a wait for another's work stands in: it says what it waits for, ends as soon as the
// other lets go, and the user can give up.
#include "core/services.h"
#include "support.h"
#include "ui/widget_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace zepo;
using namespace Qt::StringLiterals;

TEST(WaitForAnother, SaysWhatItWaitsForEndsWhenDoneAndGivesUpOnEscape)
{
    test::ServicesScope scope;
    installWidgetServices();
    const QString text = u"Sunucuda programın ilk kurulumunu şu anda başka bir iş istasyonu yapıyor."_s;
    bool released = false;
    int asked = 0;
    const auto done = [&] {
        ++asked;
        return released;
    };

    // Done at once: no window.
    released = true;
    EXPECT_EQ(services().waitUntil(text, done, 60000), WaitEnd::Done);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The user gives up with Esc, the window having said what it waits for.
    released = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget *window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        shown = window->findChild<QLabel *>(u"Label1"_s)->text();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(services().waitUntil(text, done, 60000), WaitEnd::GaveUp);
    EXPECT_EQ(shown, text);

    // The other lets go while the window stands: the wait ends by itself.
    asked = 0;
    QTimer::singleShot(0, [&] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        released = true;
    });
    EXPECT_EQ(services().waitUntil(text, done, 60000), WaitEnd::Done);
    EXPECT_GE(asked, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
