// The ledger grid of one vehicle: a vehicle's rows under one of the ten filters, read into the
// grid's rows with the running balance, the totals and the fuel figures worked out over the
// listed rows alone, and the reload after a save or a delete.
#pragma once

#include "core/money.h"
#include "ui/grid_model.h"
#include "vehicles/ledger/vehicle_ledger.h"

#include <optional>

namespace zepo::vehicles {

// The columns of the ledger grid by number; 9 to 16 are hidden and read by the row commands.
enum class VehicleLedgerColumn : int {
    Date = 0,
    Slip = 1, // fis
    Operation = 2, // islem
    Description = 3, // ack
    Quantity = 4, // miktar as stored
    Price = 5, // fiyat as stored
    Income = 6,
    Expense = 7,
    Balance = 8, // running
    Posting = 9, // kno
    Amount = 10, // tutar
    PostingCopy = 11, // mno
    Note = 12, // b1
    Id = 13, // the row's id, what the delete finds it by
    AccountCode = 14, // hesap_kod
    AccountPosting = 15, // hesap_kno
    Payment = 16, // odeme
    Km = 17, // s1
    KmDifference = 18, // "Fark KM"
    FuelPer100 = 19, // "Yakıt %", litres per 100 km
};
constexpr int vehicleLedgerColumnCount = 20;
// The grid's columns with their headings, default widths and keys of "Arac_Hareket".
QList<GridColumn> vehicleLedgerColumns(int decimals);
inline const QString vehicleLedgerWidthsSection = QStringLiteral("Arac_Hareket");

struct VehicleLedgerHeader
{
    qint64 no = 0; // the card's `no`, the rows' `ano`
    QString code, plate, responsible; // kod, plaka, marka
};

struct VehicleLedgerTotals
{
    Money income, expense;
    Money remaining() const { return income - expense; }
};

struct VehicleLedger
{
    std::optional<VehicleLedgerHeader> header; // none: no card by that code or number
    QList<GridRow> rows;
    std::optional<VehicleLedgerTotals> totals; // none when nothing is listed
    QString error;
};

// The card whose `kod` is `code` and its rows under `filter`.
VehicleLedger ListVehicleMovements(const Database &firm, const QString &code, VehicleLedgerFilter filter,
                                   int decimals);
// The card of that number and its rows, as they stand.
VehicleLedger ListVehicleMovementsOf(const Database &firm, qint64 vehicleNo, VehicleLedgerFilter filter,
                                     int decimals);
// The vehicle's card totals summed again, then the card of that number listed by its code.
VehicleLedger ReloadVehicleLedger(const Session &session, qint64 vehicleNo, VehicleLedgerFilter filter);

struct ListedVehicleMovement;
// The movement of a listed row as the delete takes it.
ListedVehicleMovement listedMovement(const GridRow &row, const VehicleLedgerHeader &header);

// Fills the income, expense and running balance columns and the fuel figures of rows as listed
// (columns 0 to 5 and 9 to 17 filled), in their order, and returns their totals.
VehicleLedgerTotals runVehicleLedger(QList<GridRow> &rows, int decimals);

} // namespace zepo::vehicles
