#include "stock/list_return.h"

#include "ui/screen_registry.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zepo::stock {

ListReturn::ListReturn(QWidget *screen, const QString &listName, std::function<void()> taken)
    : QObject(screen)
    , m_screen(screen)
    , m_listName(listName)
    , m_taken(std::move(taken))
{
    screen->installEventFilter(this);
    connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, this, &ListReturn::listClosed);
}

bool ListReturn::open()
{
    m_awaiting = ScreenRegistry::instance().show(m_listName) != nullptr;
    return m_awaiting;
}

bool ListReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && event->type() == QEvent::Close)
        m_closed = true;
    return false;
}

void ListReturn::listClosed(const QString &name)
{
    if (name != m_listName || !m_awaiting || m_closed)
        return;
    m_awaiting = false;
    m_taken();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(m_screen->parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    else
        m_screen->activateWindow();
}

} // namespace zepo::stock
