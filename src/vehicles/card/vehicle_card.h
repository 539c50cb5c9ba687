// The vehicle card (`arac`, firm database): the proposed code, the load by code, plate or number,
// the save with its number drawn from the posting counter, the delete and the account reset.
// The card's totals belong to the vehicle ledger (`arachareket`).
#pragma once

#include "core/db/database.h"
#include "core/outcome.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace zepo {
struct Session;
}

namespace zepo::vehicles {

enum class VehicleCardMode { New, Correction };

// Where the cursor goes after a refusal of the save.
enum VehicleBox { NoBox, CodeBox, PlateBox };

// The choices of "Araç Tipi" and of "Tevkifat Oranı", and the ratio a cleared card shows.
QStringList vehicleTypes();
QStringList withholdingRatios();
inline const QString defaultWithholding = QStringLiteral("0.20");
// The papers "Tamamını Ekle" adds to a vehicle's list, in order.
QStringList StandardVehicleDocuments();
// `kaynak` of a vehicle's papers.
inline const QString vehicleDocumentsSource = QStringLiteral("ARAÇ");

// The thirteen expiry dates of a card.
const QStringList &vehicleDateColumns();

// The code after the highest one that begins with a digit, in its width; "001" for the first.
struct ProposedVehicleCode
{
    QString code; // empty when the next number no longer fits the code
    QString error;
};
ProposedVehicleCode ProposeNextVehicleCode(const Database &firm);

// The first card whose `kod`, `plaka` or `no` is the value, by column name; not found when none.
enum class VehicleKey { Code, Plate, Number };
NamedRow LoadVehicleCard(const Database &firm, VehicleKey key, const QVariant &value);
// The row as the boxes show it: the withholding ratio and the last service reading as numbers.
QVariantMap vehicleCardShown(const QVariantMap &row);

// What the lists hand back, as the card takes it: the staff member's name for "Sorumlusu" (the
// staff cards are in the shared database), and whether a code is an expense card for "Gider Kodu".
// Nothing when there is no such card (or the read failed, with *error).
QString responsibleName(const Database &shared, const QString &staffCode, QString *error = nullptr);
bool isExpenseCard(const Database &firm, const QString &code, QString *error = nullptr);

// The card's columns as the boxes hold them (column -> value), stored as the card keeps them:
// texts left empty as "0", amounts that do not read as 0, dates that are none as NoDateValue,
// the last service reading as its number.
QVariantMap normalisedVehicleCard(const QVariantMap &typed);

struct VehicleSave
{
    Outcome outcome; // its focus a VehicleBox
    qint64 no = 0; // the saved card's number
};
// A new card gets its number from the posting counter; a correction changes card `no`. Refused
// with a message for a plate another code has, and in new mode for a code or plate on file; the
// checks are made again after the counter is drawn. Logged after the commit.
VehicleSave SaveVehicleCard(const Session &session, const QVariantMap &typed, VehicleCardMode mode,
                            qint64 no = 0);

// Refused while the vehicle has ledger rows (whatever the user's rights); silent without a card,
// a number or the right to delete. In browse mode after three questions (No by default). The
// card goes with its ledger rows; its papers stay.
Outcome DeleteVehicleCard(const Session &session, qint64 no, bool cardLoaded, bool browsing);

// After its question (No by default): the card's totals 0 and its ledger rows deleted; what
// those movements wrote in other ledgers stays.
Outcome ResetVehicleAccount(const Session &session, qint64 no, const QString &code, const QString &plate);

} // namespace zepo::vehicles
