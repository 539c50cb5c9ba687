// Every movement of one day, of one kind or of all kinds, split into money (or goods) in and out.
// Each kind reads its own table with one dated query:
//   "STOK"        evrakstok: "GİREN" in, any other direction out; amount column 7 (tutari)
//   "ÖDEME"       the ledger's money rows (kayit "2"): a collection (alacak) in, a payment
//                 (borc) out; amount column 4
//   "GELİR-GİDER" masrafhareketi: group "GELİR" in, any other out; amount column 4
//   "PERSONEL"    personelhareket: alacak in, borc out; amount column 3
//   "BANKA"       bankahareket: yatan in, cekilen out; amount column 4
//   "ORTAK"       orthar: alacak in, borc out; amount column 3
//   "HEPSİ"       all six in one layout (kind, account, description, amount), by kind in the
//                 order above; amount column 3
#pragma once

#include "cash/overviews/overview_excel.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::cash {

const QStringList &dailyMovementKinds(); // in the order the kind list shows them
inline const QString allMovementKinds = QStringLiteral("HEPSİ");

struct DailyMovementLayout
{
    QStringList captions;
    QList<int> widths; // twips
    int amountColumn = 3;
};
// The layout of `kind`; an unknown kind has none.
DailyMovementLayout dailyMovementLayout(const QString &kind);

struct DailyMovementRow
{
    QStringList cells; // as shown, the amount formatted in the layout's amount column
    Money amount;
};

struct DailyMovements
{
    QString kind;
    QList<DailyMovementRow> in, out;
    Money totalIn, totalOut;
    QString error;
};

// `firm` holds evrakstok, masrafhareketi and orthar; `shared` the ledger, the staff and the
// bank movements.
DailyMovements FillDailyMovements(const Database &firm, const Database &shared, const QString &kind,
                                  const QDate &day, int amountDecimals);

// "Girişler" then "Çıkışlar", every column of the kind's layout, each totalled on its amount
// column.
OverviewSheet dailyMovementsSheet(const DailyMovements &movements, const QDate &day, int amountDecimals);
// Written only when something came in; false when nothing was shown.
bool ExportDailyMovements(const DailyMovements &movements, const QDate &day, int amountDecimals);

// The rows of the report table "satis": the movements in, then out, each with its side
// (`islem`), its place on that side (`sira`), the kind (`nislem`), the day (`tarih`), the shown
// cells other than the amount joined in `ack` and the amount in `tut`; every row carries the
// two totals as shown (`pmp` in, `tbn` out).
QList<QVariantMap> dailyMovementsPrintRows(const DailyMovements &movements, const QDate &day,
                                           int amountDecimals);
// Prints the view; nothing without the right to print reports or when both sides are empty.
bool PrintDailyMovements(const QString &firmName, int rightReports, const DailyMovements &movements,
                         const QDate &day, int amountDecimals);

} // namespace zepo::cash
