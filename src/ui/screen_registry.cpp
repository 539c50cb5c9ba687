#include "ui/screen_registry.h"

#include "core/login_state.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zepo {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry r;
    return r;
}

void ScreenRegistry::registerScreen(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool ScreenRegistry::isRegistered(const QString &name) const
{
    return m_factories.contains(name);
}

QWidget *ScreenRegistry::show(const QString &name, const ScreenArgs &arguments)
{
    if (QWidget *loaded = find(name)) {
        if (auto *receiver = dynamic_cast<ScreenArgsReceiver *>(loaded))
            receiver->applyArguments(arguments);
        // An open screen comes to the front as the active one of the document area, after it
        // has its request, so its activation sees it.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(loaded->parentWidget())) {
            frame->show();
            frame->raise();
            if (QMdiArea *area = frame->mdiArea())
                area->setActiveSubWindow(frame);
        } else if (QWidget *parent = loaded->parentWidget(); parent && !parent->isWindow()) {
            parent->show();
        }
        loaded->show();
        loaded->raise();
        loaded->activateWindow();
        return loaded;
    }
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget *screen = (*it)(m_session ? *m_session : session());
    if (!screen)
        return nullptr;
    if (screen->objectName().isEmpty())
        screen->setObjectName(name);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    m_loaded.insert(name, screen);
    connect(screen, &QObject::destroyed, this, [this, name] { emit screenClosed(name); });
    if (auto *receiver = dynamic_cast<ScreenArgsReceiver *>(screen))
        receiver->applyArguments(arguments);
    if (m_host)
        m_host(screen);
    else
        screen->show();
    return screen;
}

QWidget *ScreenRegistry::find(const QString &name) const
{
    const auto it = m_loaded.constFind(name);
    return it == m_loaded.constEnd() ? nullptr : it->data();
}

void ScreenRegistry::unload(const QString &name)
{
    QPointer<QWidget> screen = m_loaded.take(name);
    if (!screen)
        return;
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->close();
    QWidget *frame = screen->parentWidget();
    delete screen.data();
    if (frame && frame->inherits("QMdiSubWindow"))
        frame->deleteLater();
}

void ScreenRegistry::unloadAll()
{
    const QStringList names = loadedNames();
    for (const QString &name : names)
        unload(name);
}

QStringList ScreenRegistry::loadedNames() const
{
    QStringList names;
    for (auto it = m_loaded.constBegin(); it != m_loaded.constEnd(); ++it) {
        if (it.value())
            names << it.key();
    }
    return names;
}

void ScreenRegistry::setHost(Host host)
{
    m_host = std::move(host);
}

void ScreenRegistry::setSession(Session *session)
{
    m_session = session;
}

void ScreenRegistry::clear()
{
    unloadAll();
    m_factories.clear();
    m_host = nullptr;
    m_session = nullptr;
}

void closeScreenLater(QWidget *screen)
{
    QMetaObject::invokeMethod(
        screen,
        [screen] {
            QWidget *frame = screen->parentWidget();
            if (frame && frame->inherits("QMdiSubWindow"))
                frame->close();
            else
                screen->close();
        },
        Qt::QueuedConnection);
}

} // namespace zepo
