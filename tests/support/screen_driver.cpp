#include "screen_driver.h"

#include <QDir>

#include "core/handoffs.h"
#include "core/ledger_correction.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace zepo::test {

void activateScreen(QWidget *screen)
{
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
}

void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!w->hasFocus())
        w->setFocus();
    QTest::keyClick(w, key, modifiers);
}

void typeText(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void expireTimer(QTimer *timer)
{
    ASSERT_TRUE(timer);
    ASSERT_TRUE(timer->isActive()) << qPrintable(timer->objectName());
    if (timer->isSingleShot())
        timer->stop();
    // The signal is the timer's own: called by name, as its expiry calls it.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

bool StandInList::pick(const QString &code)
{
    const bool taken = ScreenRegistry::instance().answer(this, code);
    close();
    return taken;
}

QWidget *AnsweringCaller::open(const QString &list, const QString &callerTag, const ScreenArgs &arguments)
{
    if (!callerTag.isEmpty())
        handoffs().callerTag = callerTag;
    return ScreenRegistry::instance().show(list, arguments,
                                           replyTo<QString>(this, [this](const QString &code) {
                                               answers << code;
                                               if (onAnswer)
                                                   onAnswer(code);
                                           }));
}

void registerStandInList(const QString &name)
{
    ScreenRegistry::instance().registerScreen(name, [](Session &) { return new StandInList; });
}

StandInList *standInList(const QString &name)
{
    return dynamic_cast<StandInList *>(ScreenRegistry::instance().find(name));
}

ProcessStateScope::ProcessStateScope()
{
    reset();
}

ProcessStateScope::~ProcessStateScope()
{
    reset();
}

void ProcessStateScope::reset()
{
    ScreenRegistry::instance().clear();
    settleEvents();
    resetLoginState();
    ledgerCorrection().reset();
    ScreenRegistry::instance().setSession(&session());
}

NoticeWatch::NoticeWatch(const QString &name)
    : m_name(name)
{
    qApp->installEventFilter(this);
}

NoticeWatch::~NoticeWatch()
{
    qApp->removeEventFilter(this);
}

bool NoticeWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->objectName() == m_name)
        for (const QLabel *label : watched->findChildren<QLabel *>())
            shown << label->text();
    return false;
}

void shootScreen(QWidget *screen, const QString &file)
{
    if (qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        return;
    settleEvents();
    screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
}

} // namespace zepo::test
