// A tanker's trips: each fill with what was sold on its trip and what is left of it.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::fuel {

// The choice that lists every tanker.
inline const QString allTankers = QStringLiteral("TÜM ARAÇLAR");

struct TankerTrip
{
    QString plate;
    QDate date;
    QString trip, text; // fis and ack of the fill
    Money filled, sold; // whole litres, as shown
    Money left; // filled - sold, of the whole numbers
    qint64 tanker = 0;
    QString stockCode;
};

// Every fill of the first tanker of `plate` (of every tanker by plate for allTankers) by date
// and trip, with the sales of its trip, tanker and product. An unknown plate lists nothing.
QList<TankerTrip> TankerTrips(const Database &firm, const QString &plate);

// The choices of the report: allTankers, then the plates.
QStringList tankerTripChoices(const Database &firm);

} // namespace zepo::fuel
