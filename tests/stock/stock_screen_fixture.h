// The stock screens on a fresh firm database, made by the registry on the test's session.
#pragma once

#include "core/handoffs.h"
#include "stock_fixture.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QKeyEvent>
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
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.setSession(&s);
    }
    void TearDown() override { ScreenRegistry::instance().clear(); }

    template<class T = QWidget> T *box(QWidget *screen, const char *name)
    {
        T *w = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Shows the screen as the active window, so keys reach the focused box.
    static void activate(QWidget *screen)
    {
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    static void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (!w->hasFocus())
            w->setFocus();
        QTest::keyClick(w, k, m);
    }
    // Typing, Turkish letters too (QTest's key clicks know only ASCII).
    static void type(QWidget *w, const QString &text)
    {
        w->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Queued closes and deletes happen.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    StockDatabases db {false};
    ServicesScope services;
    DialogsScope dialogs;
};

} // namespace zepo::test
