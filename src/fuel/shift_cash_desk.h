// The attendants' cash handed in to a fuel shift's till: one `pkasa` row per delivery in the
// firm database and its cash row "Vardiya Tahsilat" in the shared one, tied by the delivery's
// `evr` (= kasakayitno). `pkasa` also holds vehicle reservations, whose `vardiye` is "-", and
// `ozet` the bus trips' takings (`kno` from 1): every read and delete here keeps to the shift's.
#pragma once

#include "postings/posting.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::fuel {

// The shift the deliveries are for; `number` is its sales header's `evr` (0 when none).
struct CashDeskShift
{
    QString name, staffCode, staffName;
    QDate date;
    qint64 number = 0;
};

struct CashDeliveryLine
{
    QString slip; // Fiş No
    QString text; // Açıklama
    QString amount; // as typed
};

struct CashDelivery
{
    CashDeskShift shift;
    QList<CashDeliveryLine> rows;
    qint64 corrected = 0; // the `pkasa.kno` of the delivery corrected; 0 for new deliveries
};

// A saved delivery as the desk lists it.
struct ListedDelivery
{
    QString time; // HH:mm
    QString slip, text;
    Money amount;
    qint64 kno = 0;
    QString staffCode, staffName;
};
struct DeliveryListing
{
    QList<ListedDelivery> rows;
    Money total;
    QString error;
};
// The deliveries of the shift `name` on `date`, in the order they were saved.
DeliveryListing ListShiftCashDeliveries(const Database &firm, const QString &name, const QDate &date);

// The shift card `name` with its sales header on `date` (a fuel shift's, not a work order's):
// the number deliveries are saved under. Number 0 when the shift has no header that day; no
// value when there is no such card.
std::optional<CashDeskShift> cashDeskShift(const Database &firm, const QString &name, const QDate &date);

enum class CashDeskOpening {
    Refused, // said why; nothing written
    Declined, // No to the question: the screen empties and goes back to the shift list
    Taken, // the shift already has its sales header that day: deliveries go to it
    Opened,
    Failed, // said so; nothing written
};
struct CashDeskOpened
{
    CashDeskOpening outcome = CashDeskOpening::Refused;
    qint64 number = 0;
};

// The shift chosen with no shift open: a shift that already has its header on `shift.date` is
// taken (from the list only with the shift-close right); otherwise, after the one question (No by
// default), it is opened with its meter header marked "0" and its sales totals at 0.
CashDeskOpened OpenFuelShift(const Session &session, const CashDeskShift &shift, bool fromList);

// Where a refused save sends the screen.
enum CashDeskFocus { CashDeskNoFocus, CashDeskShiftList };

// Saves the rows above 0 as deliveries in one unit; a correction takes the old delivery back
// first. A shift already summed up follows by the amounts saved (less the one corrected).
postings::PostingOutcome SaveShiftCashDelivery(const Session &session, const CashDelivery &delivery,
                                               const QDateTime &now);

// Whether the shift's deliveries may be corrected or deleted: not once the shift is summed up.
bool shiftHasSummary(const Database &firm, const QString &name, const QDate &date);
// A user without the shift-close right corrects only on the closed last shift's own day.
bool CanCorrectShiftCashDelivery(const Session &session, const CashDeskShift &shift);

// Deletes the saved delivery `kno` with its cash row after the question (No by default); refused
// silently on a summed-up shift and, without the delete right, outside the open shift's day.
bool DeleteShiftCashDelivery(const Session &session, const CashDeskShift &shift, qint64 kno);

} // namespace zepo::fuel
