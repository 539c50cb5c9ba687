// Screens opened by name; areas register theirs at start-up (each area's screens.cpp).
#pragma once

#include "core/screen_args.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zepo {

struct Session;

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
    // Shows the loaded screen, or loads it first, and hands it `arguments` (a screen that is no
    // ScreenArgsReceiver takes none); nullptr for a name nobody registered.
    QWidget *show(const QString &name, const ScreenArgs &arguments = {});
    // The loaded screen, or nullptr.
    QWidget *find(const QString &name) const;
    // Closes and deletes the loaded screen; nothing when it is not loaded.
    void unload(const QString &name);
    void unloadAll();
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
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_loaded;
    Host m_host;
    Session *m_session = nullptr;
};

// Closes the screen, with its document-area frame when it has one, once the running key
// handler is over (so it is not left running in a deleted screen).
void closeScreenLater(QWidget *screen);

} // namespace zepo
