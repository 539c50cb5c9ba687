#include "ui/timer_tick.h"

#include "core/db/lock_wait.h"
#include "core/dialogs.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace zepo {

bool tickWouldIntrude(std::initializer_list<Database> connections)
{
    if (boxOpen() || QApplication::activeModalWidget())
        return true;
    for (const Database &db : connections)
        if (db.isOpen() && db.transactionDepth() > 0)
            return true;
    return false;
}

bool runTimerTick(std::initializer_list<Database> connections, const std::function<void()> &tick)
{
    if (tickWouldIntrude(connections))
        return false;
    std::vector<std::unique_ptr<BackgroundRead>> bounded;
    std::vector<Database> seen;
    for (const Database &db : connections) {
        if (!db.isOpen())
            continue;
        bool again = false;
        for (const Database &other : seen)
            again = again || other.sameConnection(db);
        if (again)
            continue;
        seen.push_back(db);
        bounded.push_back(std::make_unique<BackgroundRead>(db));
    }
    tick();
    return true;
}

} // namespace zepo
