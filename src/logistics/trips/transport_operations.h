// The save of a day's transport operations: the trips of the grid written under one block of
// posting numbers, and every trip marked "OK" posted to the customer, income, staff, supplier,
// expense and vehicle ledgers, all in one transaction.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::logistics {

// The columns of the operation grid.
enum TripColumn {
    WorkOrderColumn = 0, // "İş No"
    CustomerNameColumn = 1, // "Firma"
    RouteColumn = 2, // "Güzergah"
    ContainerColumn = 3, // "Konteyner No"
    PlateColumn = 4, // "Plaka"
    DriverColumn = 5, // "Şöför"
    PriceColumn = 6, // "Fiyat"
    EquipmentColumn = 7, // "Ekipman Yeri"
    FactoryColumn = 8, // "Fabrika"
    FinaliseColumn = 9, // "Kesinleştir": "OK" posts the trip
    SupplierCodeColumn = 10, // "Kr.Kodu": the owner of a hired truck
    SupplierNameColumn = 11, // "Kr.Cari"
    HireColumn = 12, // "Kr.Tutar"
    FirstChargeColumn = 13, // "Bekleme" ... "Mesai" (13 to 25)
    AdvanceColumn = 26, // "Avans"
    TollColumn = 27, // "Hgs"
    HireWaitingColumn = 28, // "Kira Bekleme"
    ResponsibleColumn = 29, // "Sorumlu"
    VehicleNoColumn = 30, // hidden: the vehicle's number, found from the plate
    CustomerCodeColumn = 31, // hidden: the customer's account code
    StoredTripColumn = 32, // hidden: the trip number of a stored trip
    TripColumnCount = 33,
};

// The heading of a shown column (0 to 29); empty for the hidden ones.
QString tripColumnHeading(int column);

// The price, the hire, the charges, the advance, the toll and the hire's waiting.
bool isTripAmountColumn(int column);
// An amount cell read as an amount box reads a typed amount ("12,5" is 12.5); 0 when it does
// not read.
Money readTripAmount(const QString &cell);

// One grid line as typed.
struct TripLine
{
    std::array<QString, TripColumnCount> cells;

    QString &operator[](int column) { return cells[std::size_t(column)]; }
    const QString &operator[](int column) const { return cells[std::size_t(column)]; }
};

enum class TransportSaveMode {
    View, // nothing is saved
    New, // "YENİ KAYIT": every line a new trip
    Correction, // "DÜZELTME BÖLÜMÜ": line 1 overwrites the stored trip of its number
};

struct TransportSaveResult
{
    enum class Outcome { Nothing, Saved, Refused, Failed };
    Outcome outcome = Outcome::Nothing;
    QString message, title;
    Icon icon = Icon::None;
    int line = 0; // 1-based; 0 when the cursor stays
    int column = -1;
    qint64 firstTrip = 0; // the number block's base M

    bool saved() const { return outcome == Outcome::Saved; }
};

struct TransportSaveWork
{
    Database firm, shared;
    Database master; // the day's rates
    int amountDecimals = 2;
    QString userCode;
    QString stockCode, expenseCode; // transportStockCode, transportExpenseCode
    // Tests break a booking at an owner with it.
    std::function<QString(const QString &owner)> beforeOwner;
};
TransportSaveWork transportSaveWork(const Session &session);

// Checks the lines whose work order and customer name are filled, and the amounts of every line
// with a work order, in order (the first refusal names its line and column and writes nothing),
// then writes and posts them in one transaction.
TransportSaveResult SaveTransportOperations(const TransportSaveWork &work, QList<TripLine> lines,
                                            const QDate &date, TransportSaveMode mode);

} // namespace zepo::logistics
