// Wheel scrolling of grids by the program's own step.
#pragma once

#include <QObject>

class QAbstractItemView;

namespace zepo {

// Event filter: one wheel notch moves a grid's top row by `wheelScrollTopRow`'s step.
class ScrollGridByWheel : public QObject
{
    Q_OBJECT
public:
    explicit ScrollGridByWheel(QAbstractItemView *grid);
    static void install(QAbstractItemView *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_grid;
};

} // namespace zepo
