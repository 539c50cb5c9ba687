// What the stock area takes from the login: connections, rights, formats, the user and the day.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>

namespace zepo::stock {

struct StockSession
{
    Database firm; // firmConnection: stok, evrakstok, stok_altkod, parametre, user_log
    Database shared; // sharedConnection: the counters row kno (the firm's own database when alone)
    bool firmLocked = false;
    bool rightDelete = false;
    int amountDecimals = 2;
    int priceDecimals = 4;
    QString firmBranch = QStringLiteral("-");
    QDate closedPeriodDate;
    QString userCode; // currentUserCode, for the action log
    QDate today;
};

} // namespace zepo::stock
