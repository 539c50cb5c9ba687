#include "lookups/picker.h"

#include "core/handoffs.h"
#include "ui/screen_registry.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace zepo::lookups {

ScreenActivation::ScreenActivation(QWidget *screen, std::function<void()> onActive)
    : QObject(screen)
    , m_screen(screen)
    , m_onActive(std::move(onActive))
{
    screen->installEventFilter(this);
    followFrame();
}

bool ScreenActivation::isActive() const
{
    if (m_frame)
        return m_frame->mdiArea() && m_frame->mdiArea()->activeSubWindow() == m_frame;
    return m_screen->isActiveWindow();
}

void ScreenActivation::activate()
{
    if (m_frame && m_frame->mdiArea()) {
        m_frame->mdiArea()->setActiveSubWindow(m_frame);
        return;
    }
    m_screen->raise();
    m_screen->activateWindow();
}

void ScreenActivation::followFrame()
{
    // The registry places a new screen in the document area after making it.
    auto *frame = qobject_cast<QMdiSubWindow *>(m_screen->parentWidget());
    if (frame == m_frame)
        return;
    if (m_frame)
        disconnect(m_frame, nullptr, this, nullptr);
    m_frame = frame;
    if (frame) {
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                        m_onActive();
                });
    }
}

bool ScreenActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen) {
        if (event->type() == QEvent::ParentChange)
            followFrame();
        else if (event->type() == QEvent::WindowActivate && !m_frame)
            m_onActive();
    }
    return QObject::eventFilter(watched, event);
}

PickerCaller::PickerCaller(QWidget *screen, std::function<void()> onActive)
    : QObject(screen)
    , m_activation(new ScreenActivation(screen, onActive))
    , m_onActive(std::move(onActive))
{
    connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, this, &PickerCaller::listClosed);
}

QWidget *PickerCaller::open(const QString &list, const QString &callerTag, const ScreenArgs &arguments)
{
    if (!callerTag.isEmpty())
        handoffs().callerTag = callerTag;
    m_openList = list;
    QWidget *shown = ScreenRegistry::instance().show(list, arguments);
    if (!shown)
        m_openList.clear();
    return shown;
}

void PickerCaller::listClosed(const QString &name)
{
    if (name != m_openList)
        return;
    m_openList.clear();
    // Once the window system has settled which window is active after the close.
    QTimer::singleShot(0, this, [this] {
        if (!m_activation->isActive()) {
            m_activation->activate();
            return;
        }
        // Already active (the document area moved on to it): the keys go back to the box the
        // user left, then the screen takes what came back.
        if (QWidget *box = m_activation->screen()->focusWidget())
            box->setFocus(Qt::OtherFocusReason);
        m_onActive();
    });
}

QString takePicked(QString &mailbox)
{
    return std::exchange(mailbox, QString());
}

} // namespace zepo::lookups
