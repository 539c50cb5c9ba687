// Screens opened by name; areas register theirs at start-up (each area's screens.cpp).
#pragma once

#include "core/screen_args.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <any>
#include <functional>

namespace zepo {

struct Session;

// Where a screen's answer goes (a list's pick, a card's or an entry's saved result): to the
// caller that asked with this show, once, and never once that caller is gone or closed.
struct Reply
{
    QPointer<QObject> caller;
    std::function<void(const std::any &answer)> take;
    explicit operator bool() const { return bool(take); }
};

// A reply that takes answers of type T; an answer of another type is not its own and is dropped.
template<class T, class Take> Reply replyTo(QObject *caller, Take take)
{
    return Reply {caller, [take = std::move(take)](const std::any &answer) {
                      if (const T *value = std::any_cast<T>(&answer))
                          take(*value);
                  }};
}

// A screen that takes a request from its caller implements this; the registry hands it the
// arguments of every show, whether the screen is new or was open already.
class ScreenArgsReceiver
{
public:
    virtual ~ScreenArgsReceiver() = default;
    virtual void applyArguments(const ScreenArgs &arguments) = 0;
};

class ScreenRegistry : public QObject
{
    Q_OBJECT
public:
    // Makes a screen on the session it is to work with.
    using Factory = std::function<QWidget *(Session &session)>;
    // Places a new screen (the main window puts it into its document area).
    using Host = std::function<void(QWidget *screen)>;

    static ScreenRegistry &instance();

    void registerScreen(const QString &name, Factory factory);
    // The usual factory: a screen class constructed as T(Session &).
    template<class T> void add(const QString &name)
    {
        registerScreen(name, [](Session &session) { return new T(session); });
    }
    bool isRegistered(const QString &name) const;
    // Every registered name, sorted.
    QStringList registeredNames() const;
    // Shows the loaded screen, or loads it first, and hands it `arguments` (a screen that is no
    // ScreenArgsReceiver takes none); nullptr for a name nobody registered. The screen's answer
    // goes to `reply`: each show replaces the caller waiting before it, so a list shown again
    // by another caller answers only that one.
    QWidget *show(const QString &name, const ScreenArgs &arguments = {}, Reply reply = {});
    // The screen's answer to the caller of its last show; false when nobody waits for it (no
    // reply was asked, it was given already, or the caller has gone or closed).
    bool answer(QObject *screen, const std::any &value);
    // Whether a caller waits for the screen's answer.
    bool awaitsAnswer(QObject *screen) const;
    // The loaded screen, or nullptr.
    QWidget *find(const QString &name) const;
    // Closes and deletes the loaded screen; true when it is gone or was not loaded. A screen that
    // refuses its close (a question answered No) stays loaded and open: false.
    bool unload(const QString &name);
    // Every loaded screen; false when one refused and stays.
    bool unloadAll();
    QStringList loadedNames() const;

    void setHost(Host host);
    // The session screens are made with; the process's session() unless a test sets another.
    void setSession(Session *session);
    // Removes every registration (tests).
    void clear();

signals:
    // A screen the registry loaded is gone (closed or unloaded).
    void screenClosed(const QString &name);

private:
    QString nameOf(QObject *screen) const;
    static void discard(QWidget *screen);
    struct Waiting
    {
        Reply reply;
        bool callerWasShown = false;
    };

    QHash<QString, Factory> m_factories;
    QHash<QString, Waiting> m_waiting;
    // The caller of a screen's last show with a reply, which goes on where it asked once the
    // screen has gone, answered or not.
    QHash<QString, QPointer<QWidget>> m_returnTo;
    QHash<QString, QPointer<QWidget>> m_loaded;
    Host m_host;
    Session *m_session = nullptr;
};

// Closes the screen, with its document-area frame when it has one, once the running key
// handler is over (so it is not left running in a deleted screen).
void closeScreenLater(QWidget *screen);
// Brings the screen (its document-area frame when it has one) to the front as the active one.
void bringScreenToFront(QWidget *screen);

} // namespace zepo
