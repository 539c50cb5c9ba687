// A fuel shift's account: what it sold by the meters and the detail rows, what of that did not
// come in as cash, the cash due and the cash delivered. The account screen, its print and
// workbook, the close and the summaries all start from it. Only the shift's own rows count:
// headers `satana` "A"/"K" (not work orders), detail rows of the seven shift kinds (not
// warehouse rows), deliveries under the shift's name (not reservations), summaries `kno` 0.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// The fifteen figures, in the order the close stores them in `ozet` under these names.
enum class AccountFigure {
    ast, // fuel sales
    myst, // lube-oil and market sales
    mst, // other sales and income
    vgp, // collections from credit customers
    tp1,
    tv, // credit sales
    mas, // expenses
    per, // staff payments
    nvo, // cash paid to accounts
    kkst, // card collections
    ceksen, // cheque and note collections
    tp2,
    kog, // cash due
    kop, // cash delivered
    tp3, // delivered - due
};
inline constexpr int accountFigureCount = 15;

struct ShiftAccount
{
    std::array<Money, accountFigureCount> figures {};
    Money &operator[](AccountFigure f) { return figures[size_t(f)]; }
    Money operator[](AccountFigure f) const { return figures[size_t(f)]; }
};
// The `ozet` column names in figure order.
QStringList accountFigureColumns();

struct FuelSaleLine
{
    QString code, name;
    Money litres; // by the meters
    Money creditLitres;
    Money amount; // by the meters
    Money price; // amount / litres, four places
    Money cashLitres() const { return litres - creditLitres; }
};

struct ItemSaleLine
{
    QString code, name;
    Money quantity, amount;
    Money price() const { return amount / quantity; }
};

struct ShiftStaffLine
{
    QString code, name;
    Money share; // the difference booked to each at the close
};

struct ComputedShiftAccount
{
    bool found = false; // a meter header was found; nothing else is filled otherwise
    QString name;
    QDate date;
    qint64 meterNumber = 0; // totana.evr; 0 when the shift has no meter rows
    qint64 totalsNumber = 0; // satana.evr; 0 when none
    Money promotionsGiven, promotionsPaid; // totana.kno, totana.belge
    QList<FuelSaleLine> fuel;
    QList<ItemSaleLine> items;
    QList<ShiftStaffLine> staff;
    QString staffCodes; // ozet.prl
    Money creditPriceDifference;
    ShiftAccount account;
    bool last = false; // the newest meter header: it may be re-opened or cancelled
    bool complete = false; // meter rows and cash delivered: it may be printed and closed
    QStringList notices; // what the user is told, in order
    QString noticeTitle; // of the first notice, when it has one
    QString error; // a read failed; nothing computed
};

// The account of shift `shiftNumber` (0: the newest meter header and sales totals). `shiftName`
// picks the deliveries, the detail rows and the staff of a shift without its own list.
ComputedShiftAccount ComputeShiftAccount(const Session &session, const QString &shiftName,
                                         qint64 shiftNumber);

// The first `count` codes of a dash-joined staff list; the last takes the rest of the text.
QStringList splitStaffCodes(const QString &list, int count);

// The number of the shift `name`'s first meter header on `date`; 0 when there is none.
qint64 shiftNumberOn(const Database &firm, const QString &name, const QDate &date);

enum class PromotionSave { Saved, NoShift, Failed };
// Stores the promotions given and paid in the meter header of the shift `name` on `date`.
PromotionSave SaveShiftPromotions(const Database &firm, const QString &name, const QDate &date, Money given,
                                  Money paid, QString *error = nullptr);

} // namespace zepo::fuel
