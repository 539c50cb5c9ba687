// What the till takes from the login: connections, rights, formats, the cashier and the day.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::pos {

struct PosSession
{
    Database firm; // stok, stok_altkod, barkod, barozet, parametre
    Database shared; // musteri, bankatanit (the firm's own database when alone)
    bool firmLocked = false;
    bool rightDelete = false;
    bool rightShiftClose = false;
    bool rightMeterAndTill = false;
    bool pointOfSale = false; // the till is the workstation's only screen
    int amountDecimals = 2;
    int cashierNumber = 0;
    QDate today;
};

// The login's values as of now, today by the program's clock.
PosSession posSessionOf(const Session &session);

} // namespace zepo::pos
