// The station's pumps and their nozzles. `pompaana` keeps route stops and ticket offices
// beside the pumps; a pump is a row of kind "0", and everything here keeps to those rows.
#pragma once

#include "fuel/station_cards.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// The kind (`kod`) a pump's row is written with.
inline QString pumpKind()
{
    return QStringLiteral("0");
}

// A nozzle as its grid row holds it.
struct Nozzle
{
    QString number; // tad; a row without one is not saved
    QString productName, productCode;
    QString tank, tankCode;
    QString priceNumber; // which sale price applies; empty or 0 is "1"
    QString tbn, cpu; // the automation's numbers
    qint64 evr = 0; // the nozzle's own number, 0 before it is stored
};

struct PumpCard
{
    QString name, island;
    QList<Nozzle> nozzles; // grid rows in order, the first is row 1
    qint64 number = 0; // kno
};

// The price number as stored: a whole number, "1" for empty or 0.
QString storedPriceNumber(const QString &typed);

// New: a name in use is said ("Bu İsimle Pompa Mevcut!") and nothing is written. The pump's
// number and a nozzle number for each grid row and the header are drawn in both modes; a new
// nozzle's number is the old counter plus its grid row. Edit: a nozzle found by its number on
// the pump keeps its own number and meter total; nozzles left out of the grid stay stored.
// Nothing at all for an empty name, an empty grid, or a single row without nozzle, product or
// tank. One transaction.
CardResult SavePump(const Session &session, const PumpCard &pump, CardMode mode);

// Asks three times; the pump and its nozzles of this name and island go.
CardResult DeletePump(const Session &session, const QString &name, const QString &island);

// Pump names in name order.
QStringList pumpNames(const Database &firm);
// The pump and its nozzles (none for a pump numbered 0); an empty name when there is no pump.
PumpCard loadPump(const Database &firm, const QString &name);

} // namespace zepo::fuel
