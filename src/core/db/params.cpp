#include "core/db/params.h"

#include <QDateTime>
#include <QLocale>

namespace zepo {

QVariant moneyParam(Money amount)
{
    return QVariant::fromValue(amount);
}

QVariant dayParam(const QDate &day)
{
    if (!day.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    // Bound as its text alone; a fixed offset spares a time-zone lookup per value.
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

QString DayRange::condition(const QString &column)
{
    return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
}

QVariantList DayRange::params() const
{
    // The bounds as plain days: on SQLite a day's text sorts before every time of that day,
    // so a column holding dates alone is caught as well as one holding times.
    return {from, dayAfterTo};
}

DayRange dayRange(const QDate &from, const QDate &to)
{
    return {from, to.addDays(1)};
}

DayRange dayRange(const QDate &day)
{
    return dayRange(day, day);
}

QString upperTr(const QString &text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

} // namespace zepo
