// The work-order list's data: the container-transport work orders of `satana` (firm database)
// of a date range and customer, with their trips (`arac_nakliye`) and invoiced quantities
// (`datalar`) when asked, by status; customer names from `musteri` (shared database).
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::lookups {

// The status box's entries, in their order; the first lists every work order.
QStringList workOrderStatuses();
// The customer box's first entry: every customer.
QString allCustomersText();

// "TÜM FİRMALAR" and the names of the customers that have work orders, in the order of their
// codes; a code without a card gives no entry.
QStringList workOrderCustomers(const Database &firm, const Database &shared, QString *error);

struct WorkOrderQuery
{
    QDate first, last; // whole days
    QString status; // one of workOrderStatuses(); applies with `details` only
    QString customer; // a name of the customer box; allCustomersText() or empty: any
    bool details = false; // "Detayları Göster": the trip and invoice columns
    bool oldestFirst = false; // by date ascending; newest first otherwise
};

struct WorkOrderRow
{
    QString no; // the work-order number (`evr`)
    QDate date;
    QString customer;
    QString customerCode; // pkod
    Money containers; // ordered
    QString route; // route - loading place
    QString place, routeName; // b1, pad
    Money freight; // per trip
    // With details only:
    Money carried; // trips entered
    Money toCarry; // containers - carried
    Money notFinal; // trips not finalised
    Money notInvoiced; // carried - not final - invoiced
    Money invoiced;
};

struct WorkOrders
{
    QList<WorkOrderRow> rows; // newest first, or oldest first when asked
    WorkOrderRow totals; // containers and the detail columns added up
    QString error;
    bool ok() const { return error.isEmpty(); }
};

WorkOrders workOrderRows(const Database &firm, const Database &shared, const WorkOrderQuery &query);

// The rows of report table `hrkrpt` for "ieliste", from the list's texts, totals row included.
QList<QVariantMap> workOrderPrintRows(const QList<QStringList> &listRows);

} // namespace zepo::lookups
