// The station's tanks: the product each holds, its capacity and the litres in it. Nozzles find
// their tank by its name.
#pragma once

#include "core/money.h"
#include "fuel/station_cards.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// The longest tank name a nozzle can point to.
constexpr int tankNameLength = 20;

// A typed hyphen is entered as "_", as in every card name of the station.
QString enteredTankName(const QString &typed);

struct TankCard
{
    QString name;
    QString productCode, productName;
    Money capacity;
};

// New: a name in use only gives Exists; the tank starts empty under the next tank number.
// Edit (`shownName` the tank loaded): quantities, values, level and number stay; a rename to a
// free name moves the tank's nozzles with it, a name in use gives Exists. A tank without a name is
// not saved.
CardResult SaveTank(const Session &session, const TankCard &tank, CardMode mode,
                    const QString &shownName = {});

enum class TankDirection { In, Out };

// Manual goods in or out: only the tank's quantities move, in one update of its row. Negative
// and decimal quantities are taken as they are.
CardResult ApplyTankInOut(const Session &session, const QString &name, TankDirection direction,
                          Money quantity);

// Asks three times; the tank's row goes, its nozzles keep the name.
CardResult DeleteTank(const Session &session, const QString &name);

// A nozzle drawing from the tank, as the tank lists it.
struct TankNozzle
{
    QString island, pump, number, product;
};

struct TankView
{
    TankCard card;
    qint64 number = 0; // kno
    Money level, left, price, inValue, outValue; // price: the product's sale price 1
    QList<TankNozzle> nozzles;
};

// The tank names in name order.
QStringList tankNames(const Database &firm);
// The tank and the nozzles drawing from it; an empty name when there is no such tank.
TankView loadTank(const Database &firm, const QString &name);

// The price the tank shows: its product's sale price 1 (0 without a card).
Money tankSalePrice(const Database &firm, const QString &productCode);

} // namespace zepo::fuel
