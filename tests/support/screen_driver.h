// Driving a screen as its user does, by keys: find a box by its name, give it the focus, press
// keys, type text with Turkish letters; and a scope that starts and ends a test with the whole
// process state at rest (session, hand-offs, an open correction, the screen registry).
#pragma once

#include "core/login_state.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zepo::test {

// The child of `screen` named `name`; a failure of the test when there is none.
template<class T = QWidget> T *boxOf(QWidget *screen, const QString &name)
{
    T *w = screen->findChild<T *>(name);
    EXPECT_TRUE(w) << qPrintable(name);
    return w;
}

// Shows the screen as the active window, so keys reach the focused box.
void activateScreen(QWidget *screen);
// Puts the keyboard focus in `w` (when it has not got it) and presses `key` there.
void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` into `w` key by key, Turkish letters too (QTest's key clicks know only ASCII).
void typeText(QWidget *w, const QString &text);
// The object name of the focused box; empty when nothing has the focus.
QString focusedName();
// Queued calls, closes and deletions happen.
void settleEvents();
// Saves the screen's window as `file` in the folder ZEPO_SHOTS names, when it names one.
void shootScreen(QWidget *screen, const QString &file);
// The running timer runs out now instead of after its interval, so no test waits in real time:
// a single-shot timer stops first, as it would.
void expireTimer(QTimer *timer);

// A list screen of the registry that the test picks for: it keeps the requests it was shown
// with and answers its caller as a real list does (ScreenRegistry::answer, then it closes).
class StandInList : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override { requests << arguments; }
    // Answers `code` and closes; whether a caller was waiting for it.
    bool pick(const QString &code);
    QList<ScreenArgs> requests;
};

// A caller screen that opens lists with a reply and keeps what they answer.
class AnsweringCaller : public QWidget
{
public:
    // Sets `callerTag` (when given) and shows the list, asking for its answer.
    QWidget *open(const QString &list, const QString &callerTag = {}, const ScreenArgs &arguments = {});
    QStringList answers;
    std::function<void(const QString &)> onAnswer;
};

// Runs the statement import of a quick grid screen (its file box Text6, column boxes Combo2 to
// Combo4, run button Command2) on the sheet at `path`, dates, texts and amounts in columns A to
// C, answering Yes to its three questions.
template<class Screen> void importStatement(Screen *screen, DialogsScope &dialogs, const QString &path)
{
    screen->Text6->setText(path);
    screen->Combo2->setCurrentText(QStringLiteral("A"));
    screen->Combo3->setCurrentText(QStringLiteral("B"));
    screen->Combo4->setCurrentText(QStringLiteral("C"));
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command2->click();
}

// Registers a StandInList under `name` and returns the one shown under it, when shown.
void registerStandInList(const QString &name);
StandInList *standInList(const QString &name);

// The texts of the labels of each wait notice named `name` shown while the watch lives.
class NoticeWatch : public QObject
{
public:
    explicit NoticeWatch(const QString &name);
    ~NoticeWatch() override;
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_name;
};

// Everything a screen test can leave behind in the process, reset when the scope begins and
// again when it ends: the session and the hand-offs, an open ledger correction, and the screen
// registry (its screens closed, its registrations gone; screens are made on `session()`).
class ProcessStateScope
{
public:
    ProcessStateScope();
    ~ProcessStateScope();
    ProcessStateScope(const ProcessStateScope &) = delete;
    ProcessStateScope &operator=(const ProcessStateScope &) = delete;

private:
    static void reset();
};

} // namespace zepo::test
