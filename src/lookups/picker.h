// The caller's side of picking from a list.
//
// A screen that takes values from lists keeps one PickerCaller and reads its mailboxes in the
// handler, which runs each time the screen becomes the active screen again: when a list it
// opened has closed, and whenever the user comes back to it (a value picked in a list that the
// tree opened waits for the next screen that reads it). The handler tests the mailboxes it uses
// in its own order and takes the first that is set:
//
//   m_picker = new PickerCaller(this, [this] {
//       if (const QString code = takePicked(handoffs().pickedAccountCode); !code.isEmpty())
//           loadAccount(code);
//   });
//   // F4 in the code box:
//   handoffs().pickedAccountCode.clear();
//   m_picker->open(u"Form185"_s, u"KD"_s);
//   // a list with a mode: m_picker->open(u"Form187"_s, {}, StockListPreset {1});
//
// Nothing is set: the screen keeps its fields as they are.
#pragma once

#include "core/screen_args.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace zepo::lookups {

// Runs `onActive` each time `screen` becomes the active screen: its window is activated or, in
// the main window's document area, its sub-window.
class ScreenActivation : public QObject
{
    Q_OBJECT
public:
    ScreenActivation(QWidget *screen, std::function<void()> onActive);

    QWidget *screen() const { return m_screen; }
    bool isActive() const;
    // Makes the screen the active one (its handler runs when it was not).
    void activate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followFrame();

    QWidget *m_screen;
    std::function<void()> m_onActive;
    QPointer<QMdiSubWindow> m_frame;
};

class PickerCaller : public QObject
{
    Q_OBJECT
public:
    PickerCaller(QWidget *screen, std::function<void()> onActive);

    // Sets `callerTag` (when given) and shows the list by its registered name with `arguments`.
    // When that list closes, the screen becomes active again and its handler runs. nullptr
    // when no list has that name.
    QWidget *open(const QString &list, const QString &callerTag = {}, const ScreenArgs &arguments = {});

private:
    void listClosed(const QString &name);

    ScreenActivation *m_activation;
    std::function<void()> m_onActive;
    QString m_openList;
};

// The value waiting in `mailbox`, which is emptied; empty when nothing was waiting.
QString takePicked(QString &mailbox);

} // namespace zepo::lookups
