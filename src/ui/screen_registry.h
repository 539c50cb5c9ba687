// Screens opened by name; areas register theirs at start-up.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zepo {

class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *()>;
    // Places a new screen (the main window puts it into its document area).
    using Host = std::function<void(QWidget *screen)>;

    static ScreenRegistry &instance();

    void registerScreen(const QString &name, Factory factory);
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
    // Removes every registration (tests).
    void clear();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_loaded;
    Host m_host;
};

} // namespace zepo
