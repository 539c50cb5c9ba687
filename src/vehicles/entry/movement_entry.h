// What the movement entry panel works out as the user types: the fuel and income figures, the
// expected litres, the km boxes, and the vehicle's recent trips a movement can be booked against.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::vehicles {

// Which fuel box the typed amount works out (`fuelAmountMode`).
enum class FuelAmountMode {
    None = 0,
    Quantity = 1, // a price and no quantity: quantity = amount / price
    Price = 2, // a quantity and no price: price = amount / quantity
};
// Taken when the fuel amount gets the focus.
FuelAmountMode fuelAmountMode(Money quantity, Money price);

struct FuelFigures
{
    Money quantity, price, amount;
};
// The fuel amount typed: the box of the mode is worked out from it; the others stay.
FuelFigures fuelAmountTyped(FuelFigures figures, FuelAmountMode mode);
// Enter in the fuel price: quantity × price.
Money fuelAmount(Money quantity, Money price);

// The income panel: the amount follows quantity × price; an amount typed over a quantity sets
// the price (four places), which sets the amount again.
Money incomeAmount(Money quantity, Money price);
std::optional<Money> incomePrice(Money amount, Money quantity);

// What the vehicle should have taken for `distance` km at `litresPer100`.
Money expectedLitres(Money litresPer100, Money distance);

// "KM Ömrü" and "Mevcut KM": a text without a point regrouped as whole km while it is typed
// ("15000" -> "15,000"); leaving the box makes it whole ("150.7" -> "151").
QString kmWhileTyping(const QString &text);
QString kmOnLeaving(const QString &text);
// The km a box of that kind holds.
Money kmValue(const QString &text);

// A trip or an income row of the vehicle a movement can be booked against, with the fuel and the
// advances already booked against it.
struct TripForMovement
{
    QDate date;
    QString route; // ack
    qint64 posting = 0; // kno
    Money fuel, advance;
};
struct TripsForMovement
{
    QList<TripForMovement> rows;
    QString error;
};
// The vehicle's "NAKLİYE" rows and its "GELİR" rows of no work order, dated after `date` − 30
// days, by date and posting.
TripsForMovement ListTripsForMovement(const Database &firm, qint64 vehicleNo, const QDate &date);

// The questions asked before a trip is taken for a movement of `kind`, in order.
QStringList tripPickQuestions(const QString &kind, const TripForMovement &trip);

// The trip check of "Sefer Seç": a number above 0 must name an income or freight row of any
// vehicle. Empty: fine, or the read's error.
struct TripCheck
{
    bool found = true;
    QString error;
};
TripCheck checkMovementTrip(const Database &firm, Money trip);

// The highest km of the plate's rows dated before `date` (the check of "Mevcut KM"), or on or
// before it (F2 there); 0 when there is none.
Money plateReadingBefore(const Database &firm, const QString &plate, const QDate &date, bool thatDayToo,
                         QString *error = nullptr);

// The code typed in "Hs.Kodu": the name of the stock card for the kind "STOK", of the account
// for "VADELİ", of the bank for "BANKA/POS", the cash box itself for "NAKİT"; the rules run in
// that order and the first that finds its row names it. Nothing found: nullopt.
std::optional<QString> paymentSideName(const Database &firm, const Database &shared, const QString &kind,
                                       const QString &payment, const QString &code, QString *error = nullptr);
// The same for the fuel panel's "Hs Kodu": an account of that code first, whatever the payment.
std::optional<QString> fuelSideName(const Database &firm, const Database &shared, const QString &payment,
                                    const QString &code, QString *error = nullptr);
// A bank card picked from the list: its code and name.
struct BankCard
{
    QString code, name;
};
std::optional<BankCard> bankCard(const Database &shared, const QString &code, QString *error = nullptr);

// The fuel of the firm's own tank: the parameter's stock code, and the card of a code with the
// latest price it moved at (any direction, newest day first).
QString firmFuelStockCode(const Database &firm, QString *error = nullptr);
struct FuelStock
{
    QString code, name;
    std::optional<Money> latestPrice;
};
std::optional<FuelStock> fuelStock(const Database &firm, const QString &code, QString *error = nullptr);

// The card's litres per 100 km.
Money vehicleLitresPer100(const Database &firm, qint64 vehicleNo, QString *error = nullptr);

} // namespace zepo::vehicles
