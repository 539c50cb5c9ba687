#include "ui/scroll_grid_by_wheel.h"

#include "core/routines.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QWheelEvent>

namespace zepo {

ScrollGridByWheel::ScrollGridByWheel(QAbstractItemView *grid)
    : QObject(grid)
    , m_grid(grid)
{
}

void ScrollGridByWheel::install(QAbstractItemView *grid)
{
    grid->viewport()->installEventFilter(new ScrollGridByWheel(grid));
}

bool ScrollGridByWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !m_grid->model())
        return QObject::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    const int rotation = wheel->angleDelta().y();
    if (rotation == 0)
        return false;
    // The heading is row 0 of the grids' vocabulary; model row r is grid row r + 1.
    int headingHeight = 0;
    if (auto *table = qobject_cast<QTableView *>(m_grid))
        headingHeight = table->horizontalHeader()->isVisible()
            ? table->horizontalHeader()->height()
            : table->verticalHeader()->defaultSectionSize();
    if (headingHeight <= 0)
        headingHeight = m_grid->sizeHintForRow(0);
    const int rows = m_grid->model()->rowCount() + 1;
    const QModelIndex top = m_grid->indexAt(QPoint(1, 1));
    const int topRow = (top.isValid() ? top.row() : 0) + 1;
    const int newTop = wheelScrollTopRow(topRow, rows, m_grid->height(), headingHeight, rotation);
    const int modelRow = std::max(0, newTop - 1);
    // Through a column on view: scrollTo ignores an index in a hidden column.
    if (modelRow < m_grid->model()->rowCount())
        m_grid->scrollTo(m_grid->model()->index(modelRow, top.isValid() ? top.column() : 0),
                         QAbstractItemView::PositionAtTop);
    return true;
}

} // namespace zepo
