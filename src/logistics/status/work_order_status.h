// The work-order status list and the invoicing panel's figures: what each work order has carried,
// has to carry, has not finalised and has invoiced, the trips behind each figure, the finalised
// trips still to invoice, the panel's totals and the correction of a listed trip's amounts.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "logistics/invoicing/trip_invoicing.h"
#include "lookups/work_order_list.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::logistics {

// The status box's entries, in their order.
QStringList workOrderStatusFilters(); // "TÜM LİSTE", "TAMAMLANAN  İŞ EMİRLERİ", "BEKLEYEN İŞ EMİRLERİ"

// The work orders of the period, oldest first, by customer (a title of the customer box, or
// "TÜM FİRMALAR") and filter (an index of workOrderStatusFilters()), with their totals.
lookups::WorkOrders WorkOrderStatus(const Database &firm, const Database &shared, const QDate &from,
                                    const QDate &to, const QString &customer, int filter);

// The status grid's count columns.
enum StatusColumn {
    CarriedColumn = 6,
    ToCarryColumn = 7,
    NotFinalColumn = 8,
    NotInvoicedColumn = 9,
    InvoicedColumn = 10,
};

// The trips behind a count column of work order `number`, one line each ("1- date  container
// plate"); empty for any other column. *error when the read failed.
QString TripDetails(const Database &firm, Money number, int column, QString *error = nullptr);

// The status grid's rows as the print's table `hrkrpt` takes them, the totals row included: each
// row its grid texts from column 0 to 12.
QList<QVariantMap> workOrderStatusPrintRows(const QList<QStringList> &gridRows, const QString &period);

// A finalised trip of a work order not invoiced yet, as the invoicing panel lists it.
struct InvoiceableTrip
{
    qint64 number = 0; // kno
    QDate date;
    QString route, container, plate;
    Money price;
    std::array<Money, 13> charges;
    Money withholdingRatio; // vda of the plate's vehicle card; 0 without one
    QString vehicleNo; // no of that card; empty without one
    QString customerCode; // c_kod
};
QList<InvoiceableTrip> InvoiceableTrips(const Database &firm, Money workOrder, QString *error = nullptr);

struct PanelTotals
{
    Money base, vat, withholding, total;
    std::optional<Money> inCurrency; // the total at the rate, when the rate is above 0
};
// Over the marked trips: freight and charges, 20 % VAT, the freight's withholding.
PanelTotals InvoicePanelTotals(const QList<InvoiceableTrip> &marked, Money rate);

// The day whose rate an invoice of `invoiceDate` takes: the day before, Friday for a Monday.
QDate InvoiceRateDate(const QDate &invoiceDate);

// What a correction writes with.
struct TripCorrectionWork
{
    Database firm, shared, master;
    int amountDecimals = 2;
};
TripCorrectionWork tripCorrectionWork(const Session &session);

struct TripCorrectionResult
{
    enum class Kind {
        Nothing, // a column that keeps no amount: the cell shows what was typed, nothing written
        Refused, // `message`; nothing written
        Failed, // the database failed: `message`; nothing written
        Corrected,
    };
    Kind kind = Kind::Nothing;
    QString message, title;
    Money amount; // the new amount, as the cell then shows it
};

// The trip's freight (grid column 4) or charge (5 to 17) set to `typed` with its ledger rows in
// one unit over both databases; `old` is the amount the cell showed. `view` carries what a
// charge posted anew needs.
TripCorrectionResult CorrectTripAmount(const TripCorrectionWork &work, qint64 trip, int column, Money old,
                                       const QString &typed, TripChargeView view);

} // namespace zepo::logistics
