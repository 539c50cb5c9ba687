#include "shell/home/home_rates.h"

#include "core/db/database.h"
#include "core/ini.h"
#include "core/paths.h"

namespace zepo::shell {

using namespace Qt::StringLiterals;

namespace {

RateTrend trend(Money today, Money before)
{
    if (today < before)
        return RateTrend::Down;
    if (today > before)
        return RateTrend::Up;
    return RateTrend::Same;
}

} // namespace

bool ratesShownOnHome()
{
    return ToMoney(ReadIniValue(u"Ayar"_s, u"Doviz_alma"_s, settingsIni())).isZero();
}

RateTrends rateTrends(const Database &master, const QDate &today, Money usdToday, Money eurToday)
{
    if (usdToday <= Money() && eurToday <= Money())
        return {};
    const QList<Row> rows = master.rows(
        u"SELECT dolar, euro FROM doviz WHERE tarih < ? ORDER BY tarih DESC LIMIT 1"_s, {today});
    if (rows.isEmpty())
        return {};
    return {trend(usdToday, ToMoney(rows[0][0])), trend(eurToday, ToMoney(rows[0][1]))};
}

DayRates HomeRates::today(const Database &master, const QDate &day)
{
    if (const std::optional<DayRates> stored = LoadDayRates(master, day))
        return *stored;
    if (m_fetchedFor != day) {
        QString usd = u"$"_s, eur = u"€"_s;
        m_fetched = {GetExchangeRate(master, day, usd), GetExchangeRate(master, day, eur)};
        m_fetchedFor = day;
    }
    return m_fetched;
}

} // namespace zepo::shell
