// The logistics warehouse: pallets taken in and sent out against work orders, kept as rows of
// `satdetay` (firm database) beside the fuel station's shift details, told apart by their kind
// ("GİRİŞ" or "ÇIKIŞ"). Every read, write and delete here keeps to those rows, and to the work
// orders among the rows of `satana`. Pallets are not stock: no stock journal row is written.
#pragma once

#include "core/dialogs.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::logistics {

inline const QString warehouseIn = QStringLiteral("GİRİŞ");
inline const QString warehouseOut = QStringLiteral("ÇIKIŞ");

struct WarehouseMovement
{
    Money number; // kno: 0 for a new movement, drawn at save
    QDate date; // tarih
    QString document; // fis
    Money workOrder; // evr
    QString kind; // islem: warehouseIn or warehouseOut
    QString container; // sad
    Money pallets; // miktar
    QString plate; // cekno
    QString driver; // banka
    QString phone; // sube
    QString description; // aciklama
    QString address; // mad
    bool damaged = false; // skod "1"
    // Taken from the work order at save.
    QString customer; // mkod
    QDate workOrderDate; // vadetrh
};

// The stored movement of that number; none when no warehouse row has it.
std::optional<WarehouseMovement> loadWarehouseMovement(const Database &firm, Money number);

// The quantity refused for the work order, with the reason ("UYARI", critical icon), or an empty
// text when it fits: an out no more than the pallets in store, an in no more than the work
// order's pallets still to come. The sums run over the work order's stored movements but the one
// numbered `leaveOut` (0: all of them).
QString CheckPalletQuantity(const Database &firm, Money workOrder, const QString &kind, Money quantity,
                            Money leaveOut = Money());

// Rewrites the work order's pallets in (`mtutar`) and out (`ptutar`) from its movements.
QString UpdateWorkOrderTotals(const Database &firm, Money workOrder);

enum class WarehouseBox { None, WorkOrder, Kind, Pallets };

struct WarehouseResult
{
    enum class Outcome { Nothing, Done, Refused, Failed };
    Outcome outcome = Outcome::Nothing;
    WarehouseBox focus = WarehouseBox::None;
    Money number; // the movement saved
    bool done() const { return outcome == Outcome::Done; }
};

// Refuses silently a work order of 0 or one that is not stored, and an empty kind; refuses a
// quantity CheckPalletQuantity refuses, counting the stored rows but the one saved. Then, in one
// transaction: a new movement takes the largest number of the table + 1, an edited one overwrites
// its stored row, and the totals of its work order (and of the one it left) follow.
WarehouseResult SaveWarehouseMovement(const Database &firm, WarehouseMovement movement);

// Asks (No by default), then removes the movement and rewrites its work order's totals in one
// transaction.
WarehouseResult DeleteWarehouseMovement(const Database &firm, Money number);

// The listing types of the movements list.
enum class WarehouseListing { All, Ins, Outs };
inline const QStringList warehouseListingNames {
    QStringLiteral("TÜM HAREKETLER"), QStringLiteral("DEPO GİRİŞLERİ"), QStringLiteral("DEPO ÇIKIŞLARI")};

struct WarehouseLine
{
    QDate date;
    QString document;
    Money workOrder;
    QDate workOrderDate;
    QString container, plate, driver, description, customerTitle, kind;
    Money pallets;
    Money number;
    bool in() const { return kind == warehouseIn; }
};

struct WarehouseLines
{
    QList<WarehouseLine> lines;
    QString counts; // "GİRİŞ SY:3   ÇIKIŞ SY:"
    QString error;
};

WarehouseLines ListWarehouseMovements(const Database &firm, const Database &shared, const QDate &from,
                                      const QDate &to, WarehouseListing listing);

// The three views of the status list.
enum class WarehouseStatusListing { InStore, ByCustomer, ToCome };
inline const QStringList warehouseStatusNames {QStringLiteral("DEPODAKİ MALLAR"),
                                               QStringLiteral("FİRMA BAZINDA DEPO"),
                                               QStringLiteral("DEPOYA GELECEK OLANLAR ")};

struct WarehouseStatusLine
{
    QString number, date; // "-" on the per-customer listing
    QString customerTitle;
    Money containers, pallets;
    QString description;
    Money in, out;
    QString carrierTitle;
    Money inStore() const { return in - out; }
    Money toCome() const { return pallets - in; }
};

struct WarehouseStatus
{
    QList<WarehouseStatusLine> lines;
    QString error;
};

WarehouseStatus ListWarehouseStatus(const Database &firm, const Database &shared,
                                    WarehouseStatusListing listing);

// The report rows of the printed lists, from the lists' texts as shown: movements (columns as
// the movements list) and status (columns as the status list).
QList<QVariantMap> warehouseMovementPrintRows(const QList<QStringList> &shown, const QDate &from,
                                              const QDate &to);
QList<QVariantMap> warehouseStatusPrintRows(const QList<QStringList> &shown, const QString &listing);

} // namespace zepo::logistics
