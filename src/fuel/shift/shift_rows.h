// A shift's stored detail rows as the entry grid shows them: one `satdetay` row per grid row,
// its visible cells by the kind shown and its hidden cells holding what a correction, delete
// or print reads back. Only rows of the seven shift kinds are read: warehouse movements share
// the table.
#pragma once

#include "core/money.h"
#include "fuel/shift/shift_kinds.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::fuel {

// One stored detail row, the columns the grid shows or keeps.
struct StoredShiftRow
{
    qint64 kno = 0;
    QString kind; // islem
    QString voucher, code, name, plate, nozzle, stockCode, stockName, note, paymentKind;
    Money quantity, price, amount;
    QString chequeNo, chequeNote, firstDebtor, bank, branch, payPlace;
    QDate dueDate;
};

// A shift's sales header: who is responsible, and its number.
struct ShiftHeader
{
    QString name, staffCode, staffName;
    qint64 number = 0;
};

struct LoadedShiftRows
{
    // The first fuel-shift header of that name and day; none when there is no such shift,
    // and then the rows are those stored under number 0.
    std::optional<ShiftHeader> header;
    QList<QStringList> rows; // shiftGridColumnCount cells each
    Money total;
    QString error; // the read failed; nothing loaded
};

// The rows of the named shift on `day` of `kind` (every shift kind under All), by number.
LoadedShiftRows LoadShiftRows(const Database &firm, const QDate &day, const QString &name,
                              ShiftDetailKind kind, int amountDecimals);

// "islem IN (?, ...)" over `kind` (every shift kind under All), its values added to `params`.
QString kindCondition(ShiftDetailKind kind, QVariantList *params);

// Whole quantities with `amountDecimals` places, others with 2.
QString quantityText(Money quantity, int amountDecimals);

enum class CellUse { Listing, Correction };
// The grid cells of `row` laid out for `kind`. A correction shows the quantity with
// `amountDecimals` places always and leaves the sale's bank cell empty.
QStringList shiftRowCells(const StoredShiftRow &row, ShiftDetailKind kind, int amountDecimals,
                          CellUse use = CellUse::Listing);

// The stored row `kno` of a shift kind; none when there is no such row.
std::optional<StoredShiftRow> readShiftRow(const Database &firm, qint64 kno, QString *error = nullptr);

} // namespace zepo::fuel
