#include "ui/panel_over.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace zepo {

PanelOver::PanelOver(QWidget *panel, QWidget *ground)
    : QObject(panel)
    , m_panel(panel)
    , m_ground(ground)
{
    // What lies under it does not show through.
    panel->setAutoFillBackground(true);
    panel->installEventFilter(this);
    if (QWidget *screen = panel->parentWidget())
        screen->installEventFilter(this);
}

void PanelOver::place()
{
    QWidget *screen = m_panel->parentWidget();
    if (!screen || m_panel->isHidden())
        return;
    const QSize size = m_panel->sizeHint()
                           .expandedTo(m_panel->minimumSizeHint())
                           .boundedTo(m_panel->maximumSize())
                           .boundedTo(screen->size());
    const QPoint at = m_ground->mapTo(screen, QPoint());
    m_panel->setGeometry(std::clamp(at.x(), 0, screen->width() - size.width()),
                         std::clamp(at.y(), 0, screen->height() - size.height()), size.width(),
                         size.height());
    m_panel->raise();
}

bool PanelOver::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Shown, grown or shrunk by what it shows, or its screen resized.
    if ((watched == m_panel && (type == QEvent::Show || type == QEvent::LayoutRequest))
        || (watched != m_panel && type == QEvent::Resize))
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace zepo
