// The vehicle account report: per own vehicle, the period's ledger sums by kind, the remainder,
// the fuel used per 100 km and, when asked, what trips not yet finalised carry; every figure by
// one grouped reading over the period.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::vehicles {

// The nine kind columns in order: "Gelir", "Avans", "Hgs", "Yakıt", "Bakım", "Masraf", "Stok",
// "Cezalar", "Periyodik İşlem".
inline constexpr int vehicleAccountKinds = 9;

struct VehicleAccountRow
{
    qint64 vehicleNo = 0;
    QString plate, makeAndResponsible;
    // Each as shown, with the screen's decimals.
    std::array<Money, vehicleAccountKinds> kinds {};
    Money remainder; // "Kalan": income less the eight costs, before any open trip is added
    std::optional<Money> fuelPer100Km; // none when the readings span no distance
    bool empty() const;
};

struct VehicleAccountReport
{
    QList<VehicleAccountRow> rows;
    std::array<Money, vehicleAccountKinds + 1> totals {}; // the nine kinds and "Kalan"
    QString error;
};

// The own vehicles (`belge` "1") by plate with their figures from `from` to `to`, both included;
// with `withOpenTrips` the charges, advances and tolls of trips without a customer code are added
// to "Gelir", "Avans" and "Hgs" (not to "Kalan"). Empty rows go while more than one row is left.
VehicleAccountReport VehicleAccountTotals(const Database &firm, const QDate &from, const QDate &to,
                                          bool withOpenTrips, int decimals);

// The report rows of "aracrapor" from the list's texts as shown (columns 0 to 12).
QList<QVariantMap> vehicleAccountPrintRows(const QList<QStringList> &shown, const QDate &from,
                                           const QDate &to);

} // namespace zepo::vehicles
