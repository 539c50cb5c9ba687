#include "ops/vouchers/voucher_figures.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "logistics/routes.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;
using Col = TicketOfficeTakings::Column;

Money stopRemainder(const TicketOfficeTakings &o, bool returnLeg)
{
    const int shift = returnLeg ? Col::ReturnCash - Col::Cash : 0;
    return o.at(Col::Cash + shift) + o.at(Col::Card + shift) + o.at(Col::Online + shift)
        + o.at(Col::Cargo + shift) - o.at(Col::Commission + shift);
}

void recalcStopRemainders(TicketOfficeTakings &office)
{
    office.values[Col::Remainder] = stopRemainder(office, false);
    office.values[Col::ReturnRemainder] = stopRemainder(office, true);
}

VoucherTotals RecalcVoucherTotals(const BusTripVoucher &v, Money fuelCostEstimate)
{
    VoucherTotals t;
    t.cashIn = t.income = v.fares;
    t.cashOut = v.outgoings + v.meals + v.restStops + v.tolls;
    t.expense = t.cashOut + fuelCostEstimate;
    for (const TicketOfficeTakings &o : v.offices) {
        const Money commission = o.at(Col::Commission) + o.at(Col::ReturnCommission);
        t.cashIn += o.at(Col::Cash) + o.at(Col::Cargo) + o.at(Col::ReturnCash) + o.at(Col::ReturnCargo);
        t.cashOut += commission;
        t.income += o.at(Col::Remainder) + o.at(Col::ReturnRemainder) + commission;
        t.expense += commission;
    }
    namespace K = VoucherLineKind;
    for (const VoucherLine &l : v.lines) {
        if (l.kind == K::accountCollection || l.kind == K::staffCollection) {
            t.cashIn += l.amount;
        } else if (l.kind == K::accountPayment || l.kind == K::staffPayment) {
            t.cashOut += l.amount;
        } else if (l.kind == K::fuel || l.kind == K::expense || l.kind == K::maintenance) {
            t.cashOut += l.paid;
            t.expense += l.amount;
        }
    }
    for (const VoucherCrewSlot &s : v.crew) {
        if (s.name.isEmpty())
            continue;
        t.expense += s.fee;
        if (s.cash)
            t.cashOut += s.fee;
    }
    return t;
}

VoucherFigures shownFigures(const VoucherTotals &t, int amountDecimals)
{
    VoucherFigures f;
    f.cashIn = t.cashIn.rounded(amountDecimals);
    f.cashOut = t.cashOut.rounded(amountDecimals);
    f.vehicleCash = (t.cashIn - t.cashOut).rounded(amountDecimals);
    f.income = t.income.rounded(0);
    f.expense = t.expense.rounded(0);
    f.remainder = (t.income - t.expense).rounded(0);
    f.cashInText = t.cashIn.format(amountDecimals);
    f.cashOutText = t.cashOut.format(amountDecimals);
    f.vehicleCashText = (t.cashIn - t.cashOut).format(amountDecimals);
    return f;
}

QString cashInCaption(const VoucherFigures &f)
{
    return u"Giren Nakit :"_s + f.cashInText;
}

QString cashOutCaption(const VoucherFigures &f)
{
    return u"Çıkan Nakit :"_s + f.cashOutText;
}

QString vehicleCashCaption(const VoucherFigures &f)
{
    return u"Araç Nakiti :"_s + f.vehicleCashText;
}

QString incomeCaption(const VoucherFigures &f)
{
    return u"Gelir : "_s + f.income.format(0);
}

QString expenseCaption(const VoucherFigures &f)
{
    return u"Gider : "_s + f.expense.format(0);
}

QString remainderCaption(const VoucherFigures &f)
{
    return u"Kalan : "_s + f.remainder.format(0);
}

QString tripInfoLine(const logistics::Route &r)
{
    return u"Sefer Bilgileri/   Km:"_s + r.kilometres.toPlainString() + u"   Şöför:"_s
        + r.captainFee.toPlainString() + u"   Muavin:"_s + r.assistantFee.toPlainString() + u"   Host:"_s
        + r.hostFee.toPlainString() + u"   Hgs-Ogs:"_s + r.toll.toPlainString() + u"   Mola:"_s
        + r.breakCost.toPlainString();
}

QString restStopLabel(const QString &count)
{
    return count + u" Adet"_s;
}

RouteApplied ApplyRouteToVoucher(BusTripVoucher &v, const logistics::Route &route, const QStringList &stops,
                                 const std::optional<LastFuelRow> &lastFuel, Money fuelCostEstimate)
{
    RouteApplied out;
    out.infoLine = tripInfoLine(route);
    for (int s : {0, 1, 2})
        v.crew[s].fee = route.captainFee;
    v.crew[3].fee = route.assistantFee;
    v.crew[4].fee = route.hostFee;
    out.cashCaptions[0] = route.captainFee.toPlainString();
    out.cashCaptions[3] = route.assistantFee.toPlainString();
    out.cashCaptions[4] = route.hostFee.toPlainString();
    v.meals = route.meals;
    v.restStops = route.breakCost;
    v.restStopCount = route.breaks;
    out.restStopLabel = restStopLabel(route.breaks);
    v.offices.clear();
    for (const QString &stop : stops)
        v.offices << TicketOfficeTakings {stop, {}};
    out.fuelCostEstimate = fuelCostEstimate;
    if (!lastFuel)
        return out;
    if (lastFuel->litres * route.kilometres > Money())
        out.fuelCostEstimate = (lastFuel->amount * route.kilometres / lastFuel->litres).rounded(4);
    if (lastFuel->litres > Money())
        out.infoLine += u"   Yakıt Gideri :"_s + out.fuelCostEstimate.toPlainString();
    return out;
}

StartKm FindTripStartKm(const QList<FuelReading> &readings, qint64 voucherNumber, const QDate &voucherDate)
{
    if (readings.isEmpty())
        return {};
    StartKm out;
    out.kind = StartKm::Kind::Kept;
    for (int i = int(readings.size()) - 1, looked = 0; i >= 0 && looked < 7; --i, ++looked) {
        const FuelReading &r = readings.at(i);
        const bool own = ToMoney(r.slip.mid(4)) == Money::fromInt(voucherNumber);
        if (r.date > voucherDate || own)
            continue;
        out.kind = StartKm::Kind::Found;
        out.km = r.km;
        break;
    }
    return out;
}

std::optional<Money> RecalcFuelPercent(const QList<VoucherLine> &lines, Money startKm)
{
    Money litres, highest;
    for (const VoucherLine &l : lines) {
        if (l.kind == VoucherLineKind::fuel)
            litres += l.quantity;
        highest = std::max(highest, l.km);
    }
    if (highest.isZero() || litres.isZero() || highest == startKm)
        return std::nullopt;
    return (litres * Money::fromInt(100) / (highest - startKm)).rounded(2);
}

bool fuelCheckDue(const VoucherLine &line, Money startKm)
{
    return startKm > Money() && startKm < line.km && line.kind == VoucherLineKind::fuel && line.km > Money()
        && line.quantity > Money();
}

QString fuelPercentCaption(const std::optional<Money> &percent)
{
    return percent ? u"Yakıt %"_s + percent->format(2) : u"Yakıt %"_s;
}

QString fuelLineMessage(const VoucherLine &line, const std::optional<FuelReading> &last, Money highest)
{
    if (!last || line.km == last->km)
        return {};
    const Money use = line.quantity * Money::fromInt(100) / (line.km - last->km);
    return formatShortDate(last->date) + u" - "_s + last->slip + u" KM:"_s + last->km.toPlainString()
        + u"\nYakıt Yüzdesi % "_s + use.format(2) + u"\nEn Yüksek KM : "_s + highest.format(0);
}

QList<FuelReading> tripFuelReadings(const Database &firm, const QString &plate, qint64 voucherNumber,
                                    const QDate &voucherDate)
{
    const Rows rows
        = firm.rows(u"SELECT s1, fis, tarih FROM arachareket WHERE plaka = ? AND fis <> ? AND tarih < ? "
                    u"AND s1 > 0 AND islem IN ('Yakıt', 'YAKIT') ORDER BY s1, id"_s,
                    {plate, u"SFR-"_s + QString::number(voucherNumber), dayParam(voucherDate.addDays(3))});
    QList<FuelReading> out;
    for (const Row &r : rows)
        out << FuelReading {ToMoney(r.at(0)), r.at(1).toString(), dateOf(r.at(2))};
    return out;
}

std::optional<LastFuelRow> lastFuelRow(const Database &firm, const QString &plate)
{
    const Rows rows = firm.rows(u"SELECT tutar, b1 FROM arachareket WHERE plaka = ? AND islem = 'YAKIT' "
                                u"ORDER BY tarih DESC, kno DESC, id DESC LIMIT 1"_s,
                                {plate});
    if (rows.isEmpty())
        return std::nullopt;
    return LastFuelRow {ToMoney(rows.first().at(0)), ToMoney(rows.first().at(1))};
}

std::optional<FuelReading> lastFuelReading(const Database &firm, const QString &plate,
                                           const QDate &onOrBefore, Money *highest)
{
    const QString where = u" FROM arachareket WHERE plaka = ? AND islem = 'Yakıt' AND tarih < ? AND s1 > 0"_s;
    const QVariantList params {plate, dayParam(onOrBefore.addDays(1))};
    const Rows rows = firm.rows(u"SELECT s1, fis, tarih"_s + where + u" ORDER BY id DESC LIMIT 1"_s, params);
    if (rows.isEmpty())
        return std::nullopt;
    if (highest)
        *highest = ToMoney(firm.scalar(u"SELECT MAX(s1)"_s + where, params).value);
    return FuelReading {ToMoney(rows.first().at(0)), rows.first().at(1).toString(),
                        dateOf(rows.first().at(2))};
}

} // namespace zepo::ops
