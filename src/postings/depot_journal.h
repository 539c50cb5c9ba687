// The warehouse lines (`depohareket`): one row per line of a warehouse slip, an invoice or a
// count, and the quantity of an item in a warehouse summed from them.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo::stock {

// Seen from the warehouse: a line into it ("Ç", the central stock gives) or out of it ("G").
enum class DepotDirection { In, Out };

// The line code in `belge`: the direction letter, three numbers and the warehouse code, joined
// by "-"; the fourth field is the posting number that finds the line again.
namespace DepotLineCode {
QString letter(DepotDirection direction);
// A slip line: "Ç-K-K-K-warehouse" or "G-K-K-K-warehouse".
QString slipLine(DepotDirection direction, qint64 postingNo, const QString &warehouseCode);
// A count line: "Ç-K-r-K-warehouse" or "G-K-r-K-warehouse", r its row in the count list.
QString countLine(DepotDirection direction, qint64 postingNo, int row, const QString &warehouseCode);

struct Parts
{
    DepotDirection direction = DepotDirection::In;
    qint64 postingNo = 0; // the fourth field; 0 when it is no number
    QString warehouseCode; // the fifth field
    bool ok = false; // a known letter and five fields
};
Parts split(const QString &code);
} // namespace DepotLineCode

// One warehouse line. Texts the line only describes are cut to their columns.
struct DepotRow
{
    QString warehouseCode; // bankakodu
    QString warehouseName; // bankaadi
    QString stockCode; // sube
    QDateTime date; // tarih; a day is its midnight
    QString documentNo; // evrakno
    QString description; // aciklama
    QString code; // belge, a DepotLineCode
    Money quantity; // bakiye, never negative
    Money price; // kom
    Money amountIn; // yatan
    Money amountOut; // cekilen
    Money carried; // hgecen
    Money transfer; // the kind's position
    qint64 postingNo = 0; // kno
    qint64 mirrorNo = 0; // ogunu: kayitno of the line's central-stock mirror row
    // tutarf: the amount formatted with amountDecimals unless the writer gives its own text.
    std::optional<QString> amountText;

    bool operator==(const DepotRow &) const = default;
};

// The one writer of `depohareket`. It runs inside the caller's transaction on the firm
// connection; every call returns the error, empty on success.
class DepotJournal
{
public:
    DepotJournal(const Database &firm, int amountDecimals);

    [[nodiscard]] QString add(const DepotRow &row);

    // A line as its removal found it.
    struct Removed
    {
        QString warehouseCode;
        QString stockCode;
        qint64 postingNo = 0;
        qint64 mirrorNo = 0;
    };
    // Deletes the lines whose columns equal `key` (column -> value: a line by its number,
    // warehouse and item; a warehouse's lines by its code); *removed gets them.
    [[nodiscard]] QString remove(const QVariantMap &key, QList<Removed> *removed = nullptr);
    // Every line of every warehouse (a new period starting from its opening lines).
    [[nodiscard]] QString emptyAll();

private:
    QString ready() const;

    Database m_db;
    int m_amountDecimals;
};

// The quantity of an item in a warehouse: its "Ç" lines less its "G" lines, all dates, or up
// to and with `upTo` when it is valid. One query; nullopt with *error when it failed.
std::optional<Money> DepotOnHand(const Database &firm, const QString &warehouseCode, const QString &stockCode,
                                 const QDate &upTo = {}, QString *error = nullptr);

} // namespace zepo::stock
