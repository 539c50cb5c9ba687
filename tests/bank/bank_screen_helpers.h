// What the bank screen tests share: a screen shown active, a grab for looking at it, a column
// of a grid.
#pragma once

#include "screen_driver.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

namespace zepo::test {

template<class T> T *openScreen(const QString &name)
{
    auto *screen = qobject_cast<T *>(ScreenRegistry::instance().show(name));
    EXPECT_TRUE(screen);
    activateScreen(screen);
    return screen;
}

// Saved into the folder ZEPO_SHOTS names, when it is set.
inline void shot(QWidget *screen, const char *name)
{
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

// The data rows' texts of column `col`.
inline QStringList column(Grid *grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->text(r, col);
    return out;
}

} // namespace zepo::test
