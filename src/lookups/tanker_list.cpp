#include "lookups/tanker_list.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace zepo::lookups {

TankerRows tankerListRows(const Database &firm)
{
    TankerRows out;
    const Rows rows = firm.rows(QStringLiteral(
        "SELECT plaka, depo, hacim, dolum, satis, kalan, kno FROM ttanit ORDER BY plaka, kno"));
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        out.rows << TankerListRow {r.value(0).toString(),
                                   r.value(1).toString(),
                                   r.value(2).isNull() ? QString() : ToMoney(r.value(2)).toPlainString(),
                                   tankerQuantityText(ToMoney(r.value(3))),
                                   tankerQuantityText(ToMoney(r.value(4))),
                                   tankerQuantityText(ToMoney(r.value(5))),
                                   ToMoney(r.value(6)).toPlainString()};
    }
    return out;
}

QString tankerQuantityText(Money quantity)
{
    const QString text = quantity.format(0);
    return text == QLatin1String("0") || text == QLatin1String("-0") ? QString() : text;
}

namespace {

QHash<QString, QPointer<QTimer>> &pickTimers()
{
    static QHash<QString, QPointer<QTimer>> timers;
    return timers;
}

} // namespace

void setTankerPickTimer(const QString &callerTag, QTimer *timer)
{
    pickTimers().insert(callerTag, timer);
}

bool startTankerPickTimer(const QString &callerTag)
{
    const QPointer<QTimer> timer = pickTimers().value(callerTag);
    if (!timer) {
        pickTimers().remove(callerTag);
        return false;
    }
    timer->start();
    return true;
}

} // namespace zepo::lookups
