// What a bus-trip voucher works out from what is typed: the stop remainders, the trip's cash in
// and out, income, expense and remainder, the defaults a route brings, the start odometer reading
// and the fuel use. Pure; the reads that feed it are at the end.
#pragma once

#include "ops/vouchers/bus_trip_voucher.h"

namespace zepo::logistics {
struct Route;
}

namespace zepo::ops {

struct VoucherTotals
{
    Money cashIn, cashOut, income, expense;
};

// The figures as the screen shows them and the save and the posting take them: cash with the
// amount decimals, income, expense and remainder whole.
struct VoucherFigures
{
    Money cashIn, cashOut, vehicleCash, income, expense, remainder;
    QString cashInText, cashOutText, vehicleCashText; // formatted; the first two stored in the header
};

// A stop's outbound or return remainder: cash + card + online + cargo - commission.
Money stopRemainder(const TicketOfficeTakings &office, bool returnLeg);
// Both remainders of the stop worked out again.
void recalcStopRemainders(TicketOfficeTakings &office);

VoucherTotals RecalcVoucherTotals(const BusTripVoucher &voucher, Money fuelCostEstimate);
VoucherFigures shownFigures(const VoucherTotals &totals, int amountDecimals);

// The labels of the figures.
QString cashInCaption(const VoucherFigures &f);
QString cashOutCaption(const VoucherFigures &f);
QString vehicleCashCaption(const VoucherFigures &f);
QString incomeCaption(const VoucherFigures &f);
QString expenseCaption(const VoucherFigures &f);
QString remainderCaption(const VoucherFigures &f);

// The last fuel row of the vehicle ledger ("YAKIT"), for the fuel cost estimate.
struct LastFuelRow
{
    Money amount; // tutar
    Money litres; // b1
};

// What a route chosen on a new or edited voucher brings. The takings grid is rebuilt from the
// route's stops; the estimate changes only when the vehicle has a fuel row.
struct RouteApplied
{
    QString infoLine;
    QString restStopLabel;
    Money fuelCostEstimate;
    // The captions of the slots' cash boxes; none: kept ("Kaptan 2", "Kaptan 3").
    std::array<std::optional<QString>, 5> cashCaptions;
};
RouteApplied ApplyRouteToVoucher(BusTripVoucher &voucher, const logistics::Route &route,
                                 const QStringList &stops, const std::optional<LastFuelRow> &lastFuel,
                                 Money fuelCostEstimate);
// The information line of a route, without the fuel part (a loaded voucher's).
QString tripInfoLine(const logistics::Route &route);
QString restStopLabel(const QString &count);

// A fuel reading of the vehicle ledger.
struct FuelReading
{
    Money km; // s1
    QString slip; // fis
    QDate date;
};
// The trip's start reading: None when the plate has no reading, Kept when none of the seven
// highest could be taken (the label keeps what it showed).
struct StartKm
{
    enum class Kind { None, Kept, Found };
    Kind kind = Kind::None;
    Money km;
};
// `readings` ascending by km: fuel rows of the plate dated up to two days after the trip, with a
// positive reading and not of this voucher's own posting.
StartKm FindTripStartKm(const QList<FuelReading> &readings, qint64 voucherNumber, const QDate &voucherDate);
// Litres per 100 km over the fuel lines from the start reading; none when it cannot be worked out.
std::optional<Money> RecalcFuelPercent(const QList<VoucherLine> &lines, Money startKm);
// Whether the totals' fuel check runs RecalcFuelPercent for the current line.
bool fuelCheckDue(const VoucherLine &line, Money startKm);
QString fuelPercentCaption(const std::optional<Money> &percent);

// The F1 message for a fuel line; empty when there is nothing to say.
QString fuelLineMessage(const VoucherLine &line, const std::optional<FuelReading> &last, Money highest);

// Reads for the above.
QList<FuelReading> tripFuelReadings(const Database &firm, const QString &plate, qint64 voucherNumber,
                                    const QDate &voucherDate);
std::optional<LastFuelRow> lastFuelRow(const Database &firm, const QString &plate);
// The last fuel row of the plate on or before the date, and the highest of those readings.
std::optional<FuelReading> lastFuelReading(const Database &firm, const QString &plate,
                                           const QDate &onOrBefore, Money *highest);

} // namespace zepo::ops
