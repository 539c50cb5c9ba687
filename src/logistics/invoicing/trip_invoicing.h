// Sales invoices from a work order's finalised trips: the invoice lines and headers, the trips'
// ledger rows linked to them with their VAT and withholding, in one unit over both databases;
// and the charge a corrected trip newly carries, posted as its first posting would have.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::logistics {

// The invoice's account as the panel shows it.
struct TripInvoiceCustomer
{
    QString code; // Text1
    QString title; // Label10
    QString taxOffice, taxNumber; // Label13, Label14
    QString address, district, city; // Label15 .. Label17
};

// A selected trip as the panel's grid shows it; the log rows quote its cells.
struct SelectedTrip
{
    qint64 number = 0; // the hidden trip number
    int gridRow = 0;
    QString date, routeAndContainer, plate, price; // columns 1 to 4
};

struct TripInvoiceRequest
{
    QList<SelectedTrip> trips; // in grid order
    int gridRows = 0; // the grid's rows with its header; at least the selected trips and one
    TripInvoiceCustomer customer;
    QString currency; // "TL", else the account card's mark
    QString rate; // as typed
    QString series;
    QString firstNumber; // as typed
    QDate invoiceDate, dueDate;
    bool splitWithholding = false; // "Tevkifatlı Faturayı Ayrı Oluştur"
    bool merge = false; // "Seçilen Satırları Tek Faturada Birleştir"
    Money panelTotal; // the panel's invoice total
};

enum class TripInvoiceFocus { None, Series, Rate, Number };

struct TripInvoiceResult
{
    enum class Kind {
        Incomplete, // `message` says what the panel lacks; the cursor goes to `focus`
        Declined, // the question was answered No
        Refused, // `message` under `title`; nothing written
        Failed, // the database failed: `message`; nothing written
        Invoiced,
    };
    Kind kind = Kind::Incomplete;
    TripInvoiceFocus focus = TripInvoiceFocus::None;
    QString message, title;
    QString nextNumber; // the number after the last invoice written
    QList<qint64> keys; // the headers written, in order
    QList<qint64> missing; // trips gone, not finalised or invoiced elsewhere meanwhile
    QList<qint64> empty; // trips whose invoice would not be above 0
    // What the screen says of the trips left out; empty when none was.
    QString leftOut() const;
};

struct TripInvoiceWork
{
    Database firm, shared;
    int amountDecimals = 2;
    QString userCode;
    QString stockCode; // the transport income code: the item of a trip without a vehicle card
    QString firmAddress;
    QString firmBranch = QStringLiteral("-"); // where the last sales number is kept
    // Runs inside the unit before each header is written, with its key; an error fails the pass
    // there. Tests break a pass with it.
    std::function<QString(qint64 key)> beforeHeader;
};
TripInvoiceWork tripInvoiceWork(const Session &session);

QString tripInvoiceQuestion(); // "SEÇİLEN KAYITLAR FATURAYA KAYDEDİLECEKTİR! ONAYLIYOR MUSUNUZ"
QString tripInvoiceDoneMessage(); // "Faturalama İşlemi Tamamlandı."

// A trip amount on an invoice of `rate`: divided by it, and above 1 raised to the next whole
// number when a fraction is left.
Money tripLinePrice(Money amount, Money rate);

// The refusals, `confirm` (No stops), then every write in one unit or none; the log rows after
// the commit.
TripInvoiceResult InvoiceWorkOrderTrips(const TripInvoiceWork &work, const TripInvoiceRequest &request,
                                        const std::function<bool(const QString &question)> &confirm);

// The trip as the panel's grids show it when one of its charges goes from 0 to an amount.
struct TripChargeView
{
    QString workOrder; // the work-order grid's "İş No"
    QDate date;
    QString routeAndContainer;
    QString plate;
    QString tripText; // the hidden trip number as the grid holds it
    QString customerCode; // "CariKod"
    QString vehicleNo; // hidden: empty without a vehicle card
    QString title; // the panel's account title
    Money rate = Money::fromInt(1); // the account's currency at the trip's date; 1 for TL
};

// The rate a trip's amounts are posted at for `customer`: 1 unless its card is in "$" or "€",
// then the day's buying rate. 0 with *refusal when that rate is missing.
Money tripChargeRate(const Database &master, const Database &shared, const QString &customer,
                     const QDate &day, QString *refusal, QString *error);

// The customer's and the vehicle's row of charge column `chargeColumn` (5 to 17; any other
// writes nothing) of trip `tripNo`, inside the caller's unit. Returns the error.
QString RepostTripCharges(const Database &firm, const Database &shared, qint64 tripNo, int chargeColumn,
                          Money amount, const TripChargeView &view);

} // namespace zepo::logistics
