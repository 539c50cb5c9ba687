// Screens opened by name; areas register theirs at start-up.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zepo {

struct Session;

class ScreenRegistry
{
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
    // Shows the loaded screen, or loads it first; nullptr for a name nobody registered.
    QWidget *show(const QString &name);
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

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_loaded;
    Host m_host;
    Session *m_session = nullptr;
};

} // namespace zepo
