#include "stock/stock_session.h"

#include "core/login_state.h"
#include "core/services.h"

namespace zepo::stock {

StockSession stockSessionOf(const Session &s)
{
    StockSession out;
    out.firm = s.firmConnection;
    out.shared = s.sharedConnection;
    out.firmLocked = s.firmLocked == 1;
    out.rightNewRecord = s.rightNewRecord == 1;
    out.rightCardEdit = s.rightCardEdit == 1;
    out.rightDelete = s.rightDelete == 1;
    out.rightEdit = s.rightEdit == 1;
    out.rightMovements = s.rightMovements == 1;
    out.amountDecimals = s.amountDecimals;
    out.priceDecimals = s.priceDecimals;
    out.firmBranch = s.firmBranch;
    out.closedPeriodDate = s.closedPeriodDate;
    out.userCode = s.currentUserCode;
    out.today = today();
    return out;
}

} // namespace zepo::stock
