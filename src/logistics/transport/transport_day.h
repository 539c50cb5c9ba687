// What the transport operation screen reads and changes beside its save: the trips of a day with
// the names behind their codes, the work order a line is filled from, a typed price against the
// work order's, the delete of an unposted trip and the removal of a trip's invoice link, and
// the lines read from a workbook.
#pragma once

#include "logistics/trips/transport_operations.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::logistics {

// The grid of trips of earlier days still not finalised: date and work order, then the main
// grid's columns 1 to 8.
inline constexpr int unfinishedColumnCount = 11;

struct TransportDay
{
    QStringList overbooked; // work orders with more trips than containers, each once
    QList<TripLine> trips; // the day's, by trip number
    QList<QStringList> unfinished; // earlier unfinished trips, by date
    QString error;
};

// The trips of `date` (only those not finalised with `onlyUnfinished`), each with its customer
// name and code from its work order and its supplier's name.
TransportDay LoadTransportDay(const Database &firm, const Database &shared, const QDate &date,
                              bool onlyUnfinished);
QString overbookingMessage(const QString &workOrder);
// One stored trip as the day's grid shows it (not marked finalised: it is to be corrected).
std::optional<TripLine> LoadTransportTrip(const Database &firm, const Database &shared, Money number);

// The cards a typed or picked line looks up.
struct TripVehicle
{
    QString plate; // plaka
    QString no; // no
};
std::optional<TripVehicle> tripVehicleByPlate(const Database &firm, const QString &plate);
std::optional<TripVehicle> tripVehicleByNo(const Database &firm, Money no);
// The staff card's name, found by its name or by its code.
std::optional<QString> staffNameByName(const Database &shared, const QString &name);
std::optional<QString> staffNameByCode(const Database &shared, const QString &code);

// What a work order puts into a line.
struct WorkOrderFill
{
    QString number; // evr
    QString route; // pad
    QString price; // vgtutar
    std::optional<QString> factory; // b1; none when never written
    std::optional<QString> customerTitle, customerCode; // none without an account card
    std::optional<QString> advance, toll; // the route's amik and cek; none without the route
};

std::optional<WorkOrderFill> FillFromWorkOrder(const Database &firm, const Database &shared, Money number);
// Writes the fill into the line: work order, route, price, factory (`keepFactory`: only when
// the work order has one), customer, and the route's advance and toll.
void applyWorkOrderFill(TripLine &line, const WorkOrderFill &fill, bool keepFactory);

struct WorkOrderLookup
{
    std::optional<WorkOrderFill> fill;
    QString message; // said when no work order was found
    QString error;
};

// A number: that work order. A text: the newest work order whose customer's title begins with
// it (its "%" and "_" match themselves). Nothing for an empty key or 0.
WorkOrderLookup LookupWorkOrderForRow(const Database &firm, const Database &shared, const QString &key);

// The refusal text when the work order's price is set and differs from the typed one.
std::optional<QString> CheckWorkOrderPrice(const Database &firm, const QString &workOrder,
                                           const QString &typedPrice);

// F7: refused for a finalised trip; asked three times; the stored trip (none for a line never
// saved) deleted and the log written. True when the line is to leave the grid.
bool DeleteTransportTrip(const Session &session, const TripLine &line);

// F8: asked once; the trip's invoice links set to 0, logged, said. True when done.
bool UnlinkTripInvoice(const Session &session, const TripLine &line);

// The container number as F1 tests it.
void sayContainerCheck(const QString &number);

struct ImportedTrips
{
    QList<TripLine> lines;
    int count = 0; // rows read
};

// Reads sheet 1 of the workbook from row 2 while column B or I holds text, each row completed
// from its work order, its vehicle and its supplier's card; the price, the hire and the charges
// are a number cell's number or a text read as a typed amount. Asks three times first; nothing
// for a No, an empty path, a file that cannot be read or an amount that does not read.
std::optional<ImportedTrips> ImportTripsFromWorkbook(const Database &firm, const Database &shared,
                                                     const QString &path);
QString importCountText(int count);

} // namespace zepo::logistics
