// Setting new totalizers on a pump's nozzles after a meter was replaced or reset. The open
// shift's readings start from the old values, so its meter header and rows go with the change.
#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <functional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::fuel {

struct NozzleMeter
{
    qint64 nozzle = 0; // tabanca.evr
    QString total; // the new totalizer as typed
};

// A nozzle of a pump with its totalizer.
struct NozzleTotal
{
    QString nozzle; // tad
    QString product; // ad
    Money total;
    qint64 number = 0; // evr
};
// The nozzles of `pump` in the order they were numbered.
QList<NozzleTotal> pumpNozzleTotals(const Database &firm, const QString &pump, QString *error);

// The notice sent on a change: the firm, both totals, their difference, which way it went and
// who changed them.
QString meterChangeNotice(const QString &firmCode, Money before, Money after, const QString &userCode,
                          int amountDecimals);

// Three questions, No by default; then in one unit every nozzle's totalizer and the open shift's
// meter header and rows removed. After the commit, when the firm sends it, `notify` gets the
// notice (the scenario "Sayaç Değiştirmede Uyarı" by default). `before` is the pump's total when
// the change was started. False when nothing was changed.
bool ChangeMeters(const Session &session, const QList<NozzleMeter> &nozzles, Money before,
                  const std::function<void(const QString &notice)> &notify = {});

} // namespace zepo::fuel
