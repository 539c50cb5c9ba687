#include "pos/pos_session.h"

#include "core/login_state.h"
#include "core/services.h"

namespace zepo::pos {

PosSession posSessionOf(const Session &session)
{
    PosSession s;
    s.firm = session.firmConnection;
    s.shared = session.sharedConnection.isOpen() ? session.sharedConnection : session.firmConnection;
    s.firmLocked = session.firmLocked == 1;
    s.rightDelete = session.rightDelete == 1;
    s.rightShiftClose = session.rightShiftClose == 1;
    s.rightMeterAndTill = session.rightMeterAndTill == 1;
    s.pointOfSale = session.posTerminalMode == 1;
    s.amountDecimals = session.amountDecimals;
    s.cashierNumber = session.cashierNumber;
    s.today = today();
    return s;
}

} // namespace zepo::pos
