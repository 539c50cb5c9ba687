// The ledger of one vehicle (`arachareket`, firm database): its movement kinds, the ten filters
// of its listing and what the entry panel offers.
#pragma once

#include "core/db/database.h"
#include "core/vehicle_income.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
struct Session;
}

namespace zepo::vehicles {

// The text in `islem` of each kind of movement. The income kinds are those of
// vehicleIncomeOperations(); every other kind is an expense.
struct VehicleMovementKind
{
    static inline const QString Advance = QStringLiteral("AVANS"); // paid to the driver
    static inline const QString Toll = QStringLiteral("HGS");
    static inline const QString Maintenance = QStringLiteral("BAKIM");
    static inline const QString Expense = QStringLiteral("MASRAF");
    static inline const QString Fine = QStringLiteral("CEZALAR");
    static inline const QString PeriodicJob = QStringLiteral("PERİYODİK İŞLEM");
    static inline const QString Document = QStringLiteral("EVRAK-POLİÇE");
    static inline const QString Stock = QStringLiteral("STOK");
    static inline const QString Fuel = QStringLiteral("YAKIT");
    static inline const QString Income = QStringLiteral("GELİR");
    static inline const QString Freight = QStringLiteral("NAKLİYE");
    static inline const QString WorkingDay = QStringLiteral("ÇALIŞMA");
    // The fuel line of a trip voucher.
    static inline const QString VoucherFuel = QStringLiteral("Yakıt");
};

// A fuel row for the km comparison: the ledger's own and a trip voucher's.
inline bool isFuelOperation(const QString &operation)
{
    return operation == VehicleMovementKind::Fuel || operation == VehicleMovementKind::VoucherFuel;
}

// "İşlemler": which rows are listed, in the order of the choices.
enum class VehicleLedgerFilter {
    All, // "Tüm İşlemler"
    Incomes, // "Gelirler"
    Fuel, // "Yakıt", by date and km
    Maintenance, // "Bakım"
    Expense, // "Masraf"
    Stock, // "Stok"
    Fines, // "Cezalar"
    PeriodicJobs, // "Periyodik İşlem"
    Tolls, // "Hgs"
    Documents, // "Evrak-Poliçe"
};
const QStringList &vehicleLedgerFilterItems();

// What the entry panel offers: the cash boxes ("MERKEZ" first) after rows without a box were
// put into "MERKEZ", and "-" with the drivers by name.
struct VehicleLedgerChoices
{
    QStringList cashBoxes;
    QStringList drivers;
    QString error;
};
VehicleLedgerChoices vehicleLedgerChoices(const Session &session);

} // namespace zepo::vehicles
