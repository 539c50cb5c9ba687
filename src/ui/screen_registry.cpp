#include "ui/screen_registry.h"

#include "core/login_state.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <utility>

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

QStringList ScreenRegistry::registeredNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

QWidget *ScreenRegistry::show(const QString &name, const ScreenArgs &arguments, Reply reply)
{
    const auto wait = [&] {
        auto *callerWidget = qobject_cast<QWidget *>(reply.caller.data());
        if (callerWidget)
            m_returnTo.insert(name, callerWidget);
        else
            m_returnTo.remove(name);
        if (reply)
            m_waiting.insert(name, Waiting {std::move(reply), callerWidget && callerWidget->isVisible()});
        else
            m_waiting.remove(name);
    };
    if (QWidget *loaded = find(name)) {
        wait();
        if (auto *receiver = dynamic_cast<ScreenArgsReceiver *>(loaded))
            receiver->applyArguments(arguments);
        // An open screen comes to the front as the active one of the document area, after it
        // has its request.
        bringScreenToFront(loaded);
        return loaded;
    }
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    wait();
    QWidget *screen = (*it)(m_session ? *m_session : session());
    if (!screen)
        return nullptr;
    if (screen->objectName().isEmpty())
        screen->setObjectName(name);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    m_loaded.insert(name, screen);
    connect(screen, &QObject::destroyed, this, [this, name, screen] {
        m_waiting.remove(name);
        const QPointer<QWidget> back = m_returnTo.take(name);
        emit screenClosed(name);
        // After everything that follows a close (the main window gives its tree the keys).
        if (back && back->isVisible())
            bringScreenToFront(back);
    });
    if (auto *receiver = dynamic_cast<ScreenArgsReceiver *>(screen))
        receiver->applyArguments(arguments);
    if (m_host)
        m_host(screen);
    else
        screen->show();
    return screen;
}

bool ScreenRegistry::answer(QObject *screen, const std::any &value)
{
    const QString name = nameOf(screen);
    if (name.isEmpty())
        return false;
    const Waiting waiting = m_waiting.take(name);
    QObject *caller = waiting.reply.caller;
    if (!waiting.reply || !caller)
        return false;
    // A caller shown when it asked and hidden now has been closed (its deletion may still wait).
    auto *callerWidget = qobject_cast<QWidget *>(caller);
    if (waiting.callerWasShown && callerWidget && !callerWidget->isVisible())
        return false;
    waiting.reply.take(value);
    return true;
}

bool ScreenRegistry::awaitsAnswer(QObject *screen) const
{
    const auto it = m_waiting.constFind(nameOf(screen));
    return it != m_waiting.constEnd() && it->reply && it->reply.caller;
}

QString ScreenRegistry::nameOf(QObject *screen) const
{
    for (auto it = m_loaded.constBegin(); it != m_loaded.constEnd(); ++it)
        if (it.value() == screen)
            return it.key();
    return {};
}

QWidget *ScreenRegistry::find(const QString &name) const
{
    const auto it = m_loaded.constFind(name);
    return it == m_loaded.constEnd() ? nullptr : it->data();
}

bool ScreenRegistry::unload(const QString &name)
{
    // Out of the table while it closes, so its own closing finds it gone.
    QPointer<QWidget> screen = m_loaded.take(name);
    if (!screen)
        return true;
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!screen->close() && screen) {
        screen->setAttribute(Qt::WA_DeleteOnClose);
        m_loaded.insert(name, screen);
        return false;
    }
    discard(screen);
    return true;
}

void ScreenRegistry::discard(QWidget *screen)
{
    if (!screen)
        return;
    QWidget *frame = screen->parentWidget();
    delete screen;
    if (frame && frame->inherits("QMdiSubWindow"))
        frame->deleteLater();
}

bool ScreenRegistry::unloadAll()
{
    bool all = true;
    const QStringList names = loadedNames();
    for (const QString &name : names)
        all = unload(name) && all;
    return all;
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
    // Nothing stays, whatever a screen answers.
    if (!unloadAll()) {
        for (const QPointer<QWidget> &screen : std::exchange(m_loaded, {}))
            discard(screen);
    }
    m_factories.clear();
    m_waiting.clear();
    m_returnTo.clear();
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

namespace zepo {

void bringScreenToFront(QWidget *screen)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        frame->show();
        frame->raise();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    } else if (QWidget *parent = screen->parentWidget(); parent && !parent->isWindow()) {
        parent->show();
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
    // A frame that was the active one already gets no activation: the keys go back to the box
    // the screen left them in all the same.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || (focused != screen && !screen->isAncestorOf(focused))) {
        QWidget *last = screen->focusWidget();
        (last ? last : screen)->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zepo
