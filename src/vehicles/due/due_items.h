// What falls due for the firm's vehicles: the card's expiry dates within the next N days or past,
// and, when asked, the open periodic jobs and traffic fines of the ledger.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::vehicles {

// Overdue rows are painted in this colour (RGB 255, 224, 192).
constexpr quint32 dueOverdueColour = 0xFFFFE0C0;

struct DueVehicleItem
{
    QString code, plate;
    QString responsible; // the card's `marka`; "-" for a ledger row
    QString model; // the card's `model`; the ledger row's `ack`
    QString document; // the paper's name, or the ledger row's kind
    QDate due;
    std::optional<Money> amount; // ledger rows only
    qint64 sortKey = 0; // days since 01/01/2000
    qint64 id = 0; // the ledger row's `id`; 0 for a card's paper
    qint64 vehicleNo = 0;
    bool overdue = false; // due strictly before today
    bool concludable() const { return id > 0; }
};

struct DueVehicleList
{
    QList<DueVehicleItem> rows; // by due day
    Money finesTotal;
    QString error; // `arac` could not be read
    QString ledgerError; // the jobs and fines could not be read
};

// `window` is the day window as typed: its leading number counts for the card's papers, the
// whole text read as an amount (0 when it is not one) for the jobs. A paper without any date
// (a card stored before its column existed) is not listed.
DueVehicleList DueVehicleItems(const Database &firm, const QString &window, bool withJobsAndFines,
                               const QDate &today);

// The card's expiry columns in the order they are examined, with the names the list shows.
struct VehiclePaperColumn
{
    QString column, name;
};
const QList<VehiclePaperColumn> &vehiclePaperColumns();

// A periodic job or a fine taken off the list (`durum` 0); the error when it could not be.
QString ConcludeDueItem(const Database &firm, qint64 id);

} // namespace zepo::vehicles
