// What the stock area takes from the login: connections, rights, formats, the user and the day.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::stock {

struct StockSession
{
    Database firm; // firmConnection: stok, evrakstok, stok_altkod, parametre, user_log
    Database shared; // sharedConnection: the counters row kno (the firm's own database when alone)
    bool firmLocked = false;
    bool rightNewRecord = false;
    bool rightCardEdit = false;
    bool rightDelete = false;
    bool rightEdit = false;
    bool rightMovements = false;
    int amountDecimals = 2;
    int priceDecimals = 4;
    QString firmBranch = QStringLiteral("-");
    QDate closedPeriodDate;
    QString userCode; // currentUserCode, for the action log
    QDate today;
};

// The login's values as of now, today by the program's clock.
StockSession stockSessionOf(const Session &session);

} // namespace zepo::stock
