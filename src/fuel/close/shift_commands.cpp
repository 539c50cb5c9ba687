#include "fuel/close/shift_commands.h"

#include "core/login_state.h"
#include "fuel/close/Form30.h"
#include "fuel/close/shift_close.h"
#include "fuel/close/shift_reopen.h"

#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

void registerShiftCloseCommands()
{
    NamedHooks<void(Form30 &)> &hooks = shiftAccountCommands();
    hooks.set(u"kayit"_s, [](Form30 &f) {
        const QString name = f.account().name;
        const qint64 number = f.account().meterNumber;
        if (CloseShift(session(), f.account()).booked())
            f.LoadShiftSummary(name, number);
    });
    // The screen keeps the figures it showed: the shift is open again, not changed.
    hooks.set(u"geri"_s, [](Form30 &f) { ReopenShift(session(), f.account()); });
    hooks.set(u"iptal"_s, [](Form30 &f) {
        if (!CancelShift(session(), f.account()))
            return;
        // The main window's own close, so every open screen can still ask about its entries.
        QMetaObject::invokeMethod(f.window(), &QWidget::close, Qt::QueuedConnection);
    });
}

} // namespace zepo::fuel
