// Deleting one movement of a vehicle's ledger with the rows its payment side wrote under the
// same number (stock, cash, bank, account), in one unit over both databases.
#pragma once

#include "core/money.h"
#include "vehicles/posting/vehicle_posting.h"

#include <QString>

namespace zepo::vehicles {

// The row as the ledger grid showed it.
struct ListedVehicleMovement
{
    qint64 id = 0; // 0: no movement row is current
    qint64 vehicleNo = 0;
    QString plate;
    QString dateText, slipNumber, kind, text; // as shown
    Money posting, amount; // kno, tutar
    Money note; // b1 as a number: the km a fuel row recorded
    QString accountCode; // hesap_kod
    Money accountPosting; // hesap_kno
    QString payment; // odeme
};

struct VehicleDeletion
{
    enum class Kind {
        Nothing, // refused without a word, or not confirmed
        Refused, // `message` said, nothing deleted
        Failed, // `message` said, nothing deleted
        Deleted,
    };
    Kind kind = Kind::Nothing;
    QString message;
};

// Asks three times, then deletes. `mayDelete`: the user's right to delete vehicle movements.
VehicleDeletion DeleteVehicleMovement(const VehiclePostingWork &work, const ListedVehicleMovement &row,
                                      bool mayDelete);

} // namespace zepo::vehicles
