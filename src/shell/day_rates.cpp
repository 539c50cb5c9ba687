#include "shell/day_rates.h"

namespace zepo::shell {

DayRates readDayRates(const Database &master, const QDate &day)
{
    QSqlQuery q = master.query(QStringLiteral("select dolar, euro from doviz where tarih >= ? and tarih < ?"),
                               {day, day.addDays(1)});
    if (!q.next())
        return {};
    return {ToMoney(q.value(0)), ToMoney(q.value(1))};
}

} // namespace zepo::shell
