#include "ui/scroll_grid_by_wheel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

using namespace zepo;

TEST(Wheel, FilterMovesTheGrid)
{
    // Also when the first column holds keys the user does not see.
    for (const bool firstHidden : {false, true}) {
        SCOPED_TRACE(firstHidden);
        QStandardItemModel model(200, 2);
        QTableView view;
        view.setModel(&model);
        view.setColumnHidden(0, firstHidden);
        view.resize(300, 200);
        view.show();
        ScrollGridByWheel::install(&view);
        const QPointF pos(10, 10);
        QWheelEvent down(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &down);
        EXPECT_GE(view.indexAt(QPoint(1, 1)).row(), 10);
    }
}
