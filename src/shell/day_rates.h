// The day's dollar and euro rates the main window keeps in the login state.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>

namespace zepo::shell {

struct DayRates
{
    Money usd;
    Money eur;
};

// The `doviz` row of the day on the master database; 0 and 0 when the day has none.
DayRates readDayRates(const Database &master, const QDate &day);

} // namespace zepo::shell
