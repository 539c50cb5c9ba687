#include "support.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace zepo;

TEST(ScreenRegistry, ShowFindUnload)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    int made = 0;
    r.registerScreen(QStringLiteral("Form7"), [&made](Session &) {
        ++made;
        return new QWidget;
    });
    EXPECT_EQ(r.show(QStringLiteral("FormYok")), nullptr);
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    QWidget *w = r.show(QStringLiteral("Form7"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Form7"));
    EXPECT_EQ(r.show(QStringLiteral("Form7")), w); // shown again, not made again
    EXPECT_EQ(made, 1);
    r.unload(QStringLiteral("Form7"));
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    r.unload(QStringLiteral("Form7"));
    r.show(QStringLiteral("Form7"))->close(); // closing deletes and forgets it
    QCoreApplication::processEvents();
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    EXPECT_EQ(made, 2);
    r.clear();
}
