// Container-haulage work orders: rows of `satana` (firm database) beside the fuel station's shift
// sales rows, told apart by their empty `durum`; everything here reads, writes and deletes only
// the work orders. Trips (`arac_nakliye`) find their work order by its number alone.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::logistics {

struct WorkOrder
{
    Money number; // evr
    QDate date; // tarih
    QString direction; // vardiye: "İTHALAT" or "İHRACAT"
    QString customer; // pkod: the account code
    QString route; // pad: a route's name, or empty
    QString description; // belge
    Money containers; // vstutar: ordered, never 0 once saved
    Money pallets; // nvtutar
    Money price; // vgtutar: per trip
    QString factory; // b1
};

enum class WorkOrderMode { New, Correction };
// The mode as the screen's banner and the action log name it: "YENİ KAYIT", "DÜZELTME".
QString workOrderModeText(WorkOrderMode mode);

// Where the screen puts the focus after a refusal.
enum class WorkOrderBox { None, Number, Date, Customer, Containers };

struct WorkOrderResult
{
    enum class Outcome {
        Nothing, // not asked for, or No to a question
        Done,
        Refused, // said so (or, for no containers, silently); nothing written
        Failed, // said so; nothing written
    };
    Outcome outcome = Outcome::Nothing;
    WorkOrderBox focus = WorkOrderBox::None;
    bool done() const { return outcome == Outcome::Done; }
};

// The largest number of the whole table plus 1, shift rows included (1 for an empty table); only
// proposed, not reserved.
Money ProposeWorkOrderNumber(const Database &firm);

// Refuses no containers (silently), a number that is no whole number above 0, no date and a
// customer without an account card, then writes the work order in one transaction: a new one under a
// number no work order has (tested again inside the transaction), with its warehouse totals 0;
// a correction over the stored work order of that number, its warehouse totals untouched.
// The action log's row follows the commit.
WorkOrderResult SaveWorkOrder(const Session &session, const WorkOrder &order, WorkOrderMode mode);

// The first work order of that number.
std::optional<WorkOrder> loadWorkOrder(const Database &firm, Money number);

// The price per trip the route proposes for the customer: that of the customer's latest other
// work order on the route (by date), else the route's own price; none when there is no route of
// that name either.
std::optional<Money> ProposeWorkOrderPrice(const Database &firm, const QString &customer,
                                           const QString &route, Money ownNumber);

// With the right to delete and a number: refused while a trip belongs to the work order, asked
// three times (No by default), then the work orders of that number go, in one transaction.
WorkOrderResult DeleteWorkOrder(const Session &session, const QString &number);

// The title of the account card with that code (shared database); none without a card.
std::optional<QString> customerTitle(const Database &shared, const QString &code);

} // namespace zepo::logistics
