#include "ui/screen_activation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <utility>

namespace zepo {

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
    if (auto *frame = qobject_cast<QMdiSubWindow *>(m_screen->parentWidget()))
        return frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame;
    return m_screen->isActiveWindow();
}

void ScreenActivation::followFrame()
{
    // The registry places a new screen in the document area after making it.
    auto *frame = qobject_cast<QMdiSubWindow *>(m_screen->parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (area == m_area)
        return;
    disconnect(m_areaWatch);
    m_area = area;
    if (area)
        m_areaWatch = connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
            if (active && active == m_screen->parentWidget())
                m_onActive();
        });
}

bool ScreenActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen) {
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            followFrame();
        else if (event->type() == QEvent::WindowActivate && m_screen->isWindow())
            m_onActive();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zepo
