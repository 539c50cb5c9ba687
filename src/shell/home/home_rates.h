// Today's dollar and euro rates on the home screen, with their direction against the last day before.
#pragma once

#include "core/money.h"
#include "core/rates/exchange_rates.h"

#include <QDate>

namespace zepo {
class Database;
}

namespace zepo::shell {

// Whether the home screen shows rates: off when `Doviz_alma` of ayar.ini is not 0.
bool ratesShownOnHome();

// Down is painted red, Up green; Same and Unknown leave the label's colour as it was.
enum class RateTrend { Unknown, Down, Up, Same };

struct RateTrends
{
    RateTrend usd = RateTrend::Unknown;
    RateTrend eur = RateTrend::Unknown;
};

// Today's rates against the latest `doviz` row before today (master database); Unknown for
// both when neither rate is above 0 or there is no earlier row.
RateTrends rateTrends(const Database &master, const QDate &today, Money usdToday, Money eurToday);

// Today's rates as the home screen shows them at every activation: the day's `doviz` row, else
// the central bank's file, asked once a day only, so that an activation does not wait for a bank
// that is out of reach each time.
class HomeRates
{
public:
    DayRates today(const Database &master, const QDate &day);

private:
    QDate m_fetchedFor;
    DayRates m_fetched;
};

} // namespace zepo::shell
