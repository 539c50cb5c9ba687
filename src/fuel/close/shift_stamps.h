// The marks a fuel shift's close leaves on what it posts, by which the shift's postings are
// found again and taken back. The shift's number alone is not enough: `evrakstok.isk` is also a
// line discount, `kasa.personelkayno` a staff payment's number and `cekler.ack` a note, so each
// removal pairs the number with a mark only the shift's own postings carry.
#pragma once

#include "core/money.h"
#include "core/posting_no.h"
#include "postings/card_movements.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::fuel {

inline const QString shiftLedgerMark = QStringLiteral("VRD"); // evraklar.nevi1, with s2
inline const QString shiftStaffMark = QStringLiteral("VR"); // personelhareket.mtar, with fis
inline const QString cashFuelSaleMark = QStringLiteral("PEŞİN SATIŞ"); // evrakstok.ilgilikisi
inline const QString cashSaleAccount = QStringLiteral("P");

// The shift's number as the text columns hold it.
inline QString stampText(qint64 shiftNo)
{
    return QString::number(shiftNo);
}

// The numbers a detail row was posted under, kept in its `belge`: "kind-ledger-cheque-bank-
// expense-staff", 0 for none.
struct ShiftRowPostingRef
{
    int kind = 0;
    qint64 ledger = 0, cheque = 0, bank = 0, expense = 0, staff = 0;

    QString text() const;
    static ShiftRowPostingRef parse(const QString &text);
};

// Whether shift `shiftNo` has its summary row, i.e. is closed.
bool shiftHasSummary(const Database &firm, qint64 shiftNo, QString *error);

// The staff member's share of shift `shiftNo`'s difference, as posting number `number`: a
// credit when the share is above zero. The close and a later restatement book it alike.
struct ShareHolder
{
    QString code, name, group;
};
postings::StaffRow shiftShareRow(qint64 shiftNo, const QString &shiftName, const QDate &date,
                                 const ShareHolder &holder, Money share, qint64 number, int decimals);

// What a close wrote for one shift.
struct ShiftStamp
{
    qint64 number = 0;
    QString name;
    QList<ShiftRowPostingRef> rows; // the detail rows' references
};

// The references of the shift's detail rows, read before they change.
QList<ShiftRowPostingRef> shiftPostingRefs(const Database &firm, qint64 shiftNo, QString *error);

// Inside the caller's unit: every posting the close of `stamp` wrote, and its summary row, taken
// back with the cards summed again; with a summary row gone, the shift's litres back in the tanks.
// *wasClosed: whether the shift had its summary row.
QString removeShiftPostings(const Database &firm, const Database &shared, const ShiftStamp &stamp,
                            int amountDecimals, bool *wasClosed = nullptr);

} // namespace zepo::fuel
