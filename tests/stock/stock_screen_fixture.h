// The stock screens on a fresh firm database, made by the registry on the test's session.
#pragma once

#include "core/handoffs.h"
#include "screen_driver.h"
#include "stock_fixture.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zepo::test {

class StockScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services->now = [] { return QDateTime(QDate(2024, 5, 17), QTime(10, 0)); };
        Session &s = session();
        s.rightNewRecord = 1;
        s.rightCardEdit = 1;
        s.rightDelete = 1;
        s.currentUserCode = QStringLiteral("ali");
        s.screenScale = 1;
    }

    // Shown by the registry as the active window.
    template<class T> T *open(const QString &name)
    {
        auto *screen = static_cast<T *>(ScreenRegistry::instance().show(name));
        activate(screen);
        return screen;
    }
    template<class T = QWidget> T *box(QWidget *screen, const char *name)
    {
        return boxOf<T>(screen, QString::fromLatin1(name));
    }
    static void activate(QWidget *screen) { activateScreen(screen); }
    static void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { pressKey(w, k, m); }
    static void type(QWidget *w, const QString &text) { typeText(w, text); }
    static QString focused() { return focusedName(); }
    static void settle() { settleEvents(); }
    // Typed into the current cell of an entry grid, then Enter.
    static void cell(QWidget *grid, const QString &text)
    {
        ASSERT_EQ(QApplication::focusWidget(), grid);
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    static void keysInto(QWidget *box, const QString &text, Qt::Key then = Qt::Key_Return)
    {
        box->setFocus();
        type(box, text);
        key(box, then);
        settle();
    }

    ProcessStateScope state;
    StockDatabases db {false};
    ServicesScope services;
    DialogsScope dialogs;
};

} // namespace zepo::test
